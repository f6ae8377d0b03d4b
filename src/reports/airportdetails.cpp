#include "airportdetails.h"

#include <QFile>

namespace {

QString frequencyLine(const QStringList &f)
{
    const QString type = f.value(2).trimmed();
    const QString mhz = f.value(3).trimmed();
    const QString description = f.value(4).trimmed();
    QString line = type.isEmpty() ? mhz : type + QLatin1Char(' ') + mhz;
    if (!description.isEmpty() && description.compare(type, Qt::CaseInsensitive) != 0)
        line += QStringLiteral(" - %1").arg(description);
    return line.trimmed();
}

QString runwayLine(const QStringList &f)
{
    QStringList parts{f.value(2).trimmed()};
    bool lengthOk = false;
    bool widthOk = false;
    const int length = f.value(3).trimmed().toInt(&lengthOk);
    const int width = f.value(4).trimmed().toInt(&widthOk);
    if (lengthOk && length > 0)
        parts << (widthOk && width > 0 ? QStringLiteral("%1 x %2 ft").arg(length).arg(width)
                                       : QStringLiteral("%1 ft").arg(length));
    QString surface = f.value(5).trimmed();
    if (f.value(6).trimmed() == QLatin1String("1"))
        surface += surface.isEmpty() ? QStringLiteral("lighted") : QStringLiteral(", lighted");
    if (f.value(7).trimmed() == QLatin1String("1"))
        surface += surface.isEmpty() ? QStringLiteral("closed") : QStringLiteral(", closed");
    if (!surface.isEmpty())
        parts << surface;
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

} // namespace

bool AirportDetails::isEmpty() const
{
    return kind.isEmpty() && municipality.isEmpty() && iata.isEmpty() && frequencies.isEmpty()
           && runways.isEmpty();
}

AirportDetails readAirportDetails(const QString &path, const QString &icao)
{
    AirportDetails details;
    QFile file(path);
    if (icao.isEmpty() || !file.open(QIODevice::ReadOnly))
        return details;
    const QByteArray prefix = icao.toLatin1() + ',';
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        if (!raw.startsWith(prefix))
            continue;
        const QStringList f = QString::fromLatin1(raw).trimmed().split(QLatin1Char(','));
        const QString record = f.value(1).trimmed();
        if (record == QLatin1String("A") && f.size() >= 5) {
            details.kind = f[2].trimmed();
            details.municipality = f[3].trimmed();
            details.iata = f[4].trimmed();
        } else if (record == QLatin1String("F") && f.size() >= 5) {
            details.frequencies << frequencyLine(f);
        } else if (record == QLatin1String("R") && f.size() >= 8) {
            details.runways << runwayLine(f);
        }
    }
    details.frequencies.removeAll(QString());
    details.runways.removeAll(QString());
    return details;
}
