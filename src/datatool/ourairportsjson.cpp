#include "ourairportsjson.h"

#include "latin1text.h"
#include "ourairportsrow.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool readArray(const QString &path, QJsonArray *array, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1 is damaged: %2 at byte %3")
                     .arg(path, parseError.errorString(), QString::number(parseError.offset));
        return false;
    }
    if (!doc.isArray()) {
        *error = QStringLiteral("%1 is not a JSON array").arg(path);
        return false;
    }
    *array = doc.array();
    return true;
}

// Values may be strings (as published) or numbers.
QString member(const QJsonObject &o, const QString &name)
{
    const QJsonValue v = o.value(name);
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

} // namespace

bool OurAirportsJson::load(const QString &folder, QString *error)
{
    m_airports.clear();
    m_countries.clear();
    m_skipped = 0;

    const QDir dir(folder);
    QJsonArray airports;
    QJsonArray countries;
    if (!readArray(dir.filePath(QStringLiteral("airports.json")), &airports, error)
        || !readArray(dir.filePath(QStringLiteral("countries.json")), &countries, error))
        return false;

    for (const QJsonValue &v : countries) {
        const QJsonObject o = v.toObject();
        CountryInfo c;
        c.code = member(o, QStringLiteral("code")).trimmed().toUpper();
        c.name = Latin1Text::field(member(o, QStringLiteral("name")));
        c.continent = member(o, QStringLiteral("continent")).trimmed().toUpper();
        if (!c.code.isEmpty() && !c.name.isEmpty())
            m_countries.insert(c.code, c);
    }

    for (const QJsonValue &v : airports) {
        const QJsonObject o = v.toObject();
        WaypointEntry e;
        if (OurAirportsRow::toAirport([&o](const QString &c) { return member(o, c); }, &e))
            m_airports.append(e);
        else
            ++m_skipped;
    }
    if (m_airports.isEmpty()) {
        *error = QStringLiteral("%1 holds no usable airport")
                     .arg(dir.filePath(QStringLiteral("airports.json")));
        return false;
    }
    return true;
}
