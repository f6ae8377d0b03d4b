#include "airportdetailfile.h"

#include "latin1text.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

QString text(const QJsonObject &o, const char *name, int maxLength = 80)
{
    const QJsonValue v = o.value(QLatin1String(name));
    const QString raw = v.isDouble() ? QString::number(v.toDouble(), 'g', 10) : v.toString();
    return Latin1Text::field(raw, maxLength);
}

QString flag(const QJsonObject &o, const char *name)
{
    return o.value(QLatin1String(name)).toBool() ? QStringLiteral("1") : QStringLiteral("0");
}

// "large_airport" -> "large airport".
QString kind(const QString &type)
{
    return QString(type).replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace

bool AirportDetailFile::build(const QString &source, const QString &path, QString *error)
{
    m_airports = m_runways = m_frequencies = 0;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(source, in.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isArray()) {
        *error = QStringLiteral("%1 is not a JSON array of airports").arg(source);
        return false;
    }

    QByteArray out = "# code,A,kind,municipality,IATA | code,F,type,MHz,description | "
                     "code,R,ends,length ft,width ft,surface,lighted,closed\n";
    const QJsonArray airports = doc.array();
    for (const QJsonValue &value : airports) {
        const QJsonObject a = value.toObject();
        const QString type = text(a, "type");
        if (type != QLatin1String("large_airport") && type != QLatin1String("medium_airport")
            && type != QLatin1String("small_airport"))
            continue;
        const QString code = text(a, "identifier", 32);
        if (code.isEmpty())
            continue;
        ++m_airports;
        const QStringList head{code, QStringLiteral("A"), kind(type), text(a, "municipality"), text(a, "iataCode", 8)};
        out += Latin1Text::bytes(head.join(QLatin1Char(','))) + '\n';
        for (const QJsonValue &f : a.value(QLatin1String("frequencies")).toArray()) {
            const QJsonObject o = f.toObject();
            const QString mhz = text(o, "frequency", 12);
            if (mhz.isEmpty())
                continue;
            const QStringList line{code, QStringLiteral("F"), text(o, "type", 24), mhz, text(o, "description")};
            out += Latin1Text::bytes(line.join(QLatin1Char(','))) + '\n';
            ++m_frequencies;
        }
        for (const QJsonValue &r : a.value(QLatin1String("runways")).toArray()) {
            const QJsonObject o = r.toObject();
            QString ends = text(o, "leIdent", 8);
            const QString he = text(o, "heIdent", 8);
            if (!he.isEmpty())
                ends += QLatin1Char('/') + he;
            const QStringList line{code, QStringLiteral("R"), ends, text(o, "length", 8), text(o, "width", 8),
                                   text(o, "surface", 40), flag(o, "lighted"), flag(o, "closed")};
            out += Latin1Text::bytes(line.join(QLatin1Char(','))) + '\n';
            ++m_runways;
        }
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
