#include "ourairportscsv.h"

#include "csvtable.h"
#include "latin1text.h"
#include "ourairportsrow.h"

namespace {

bool openTable(const QString &path, const QStringList &required, CsvTable *table, QString *error)
{
    if (!table->load(path, error))
        return false;
    const QStringList missing = table->missingColumns(required);
    if (!missing.isEmpty()) {
        *error = QStringLiteral("%1 is not in the expected layout: no column %2")
                     .arg(path, missing.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

// Frequency as pilots read it: VORs in MHz, NDBs in kHz.
QString frequencyText(WaypointCategory category, const QString &khz)
{
    bool ok = false;
    const double f = khz.trimmed().toDouble(&ok);
    if (!ok || f <= 0)
        return QString();
    if (category == WaypointCategory::Vor)
        return QString::number(f / 1000.0, 'f', 2);
    return QString::number(f, 'g', 6);
}

} // namespace

bool OurAirportsCsv::loadAirports(const QString &path, QString *error)
{
    m_airports.clear();
    CsvTable table;
    if (!openTable(path, {QStringLiteral("id"), QStringLiteral("ident"), QStringLiteral("type"),
                          QStringLiteral("name"), QStringLiteral("latitude_deg"),
                          QStringLiteral("longitude_deg"), QStringLiteral("iso_country")},
                   &table, error))
        return false;
    for (int r = 0; r < table.rowCount(); ++r) {
        WaypointEntry e;
        auto field = [&](const QString &c) { return table.value(r, table.column(c)); };
        if (OurAirportsRow::toAirport(field, &e))
            m_airports.append(e);
        else
            ++m_skipped;
    }
    if (m_airports.isEmpty()) {
        *error = QStringLiteral("%1 holds no usable airport").arg(path);
        return false;
    }
    return true;
}

bool OurAirportsCsv::loadNavaids(const QString &path, QString *error)
{
    m_navaids.clear();
    CsvTable table;
    if (!openTable(path, {QStringLiteral("id"), QStringLiteral("ident"), QStringLiteral("name"),
                          QStringLiteral("type"), QStringLiteral("latitude_deg"),
                          QStringLiteral("longitude_deg"), QStringLiteral("iso_country")},
                   &table, error))
        return false;
    const int cId = table.column(QStringLiteral("id"));
    const int cIdent = table.column(QStringLiteral("ident"));
    const int cName = table.column(QStringLiteral("name"));
    const int cType = table.column(QStringLiteral("type"));
    const int cFreq = table.column(QStringLiteral("frequency_khz"));
    const int cLat = table.column(QStringLiteral("latitude_deg"));
    const int cLon = table.column(QStringLiteral("longitude_deg"));
    const int cElev = table.column(QStringLiteral("elevation_ft"));
    const int cCountry = table.column(QStringLiteral("iso_country"));
    for (int r = 0; r < table.rowCount(); ++r) {
        const QString type = table.value(r, cType).trimmed().toUpper();
        WaypointEntry e;
        if (type == QLatin1String("VOR") || type == QLatin1String("VOR-DME") || type == QLatin1String("VORTAC"))
            e.category = WaypointCategory::Vor;
        else if (type == QLatin1String("NDB") || type == QLatin1String("NDB-DME"))
            e.category = WaypointCategory::Ndb;
        else {
            ++m_skipped;
            continue;
        }
        bool okId = false, okLat = false, okLon = false;
        const qint64 id = table.value(r, cId).trimmed().toLongLong(&okId);
        e.lat = table.value(r, cLat).trimmed().toDouble(&okLat);
        e.lon = table.value(r, cLon).trimmed().toDouble(&okLon);
        e.icao = Latin1Text::field(table.value(r, cIdent), 16).remove(QLatin1Char(' '));
        if (!okId || id <= 0 || id >= NavaidIdOffset || !okLat || !okLon || e.lat < -90
            || e.lat > 90 || e.lon < -180 || e.lon > 180 || e.icao.isEmpty()) {
            ++m_skipped;
            continue;
        }
        e.id = NavaidIdOffset + id;
        const QString name = Latin1Text::field(table.value(r, cName));
        const QString freq = frequencyText(e.category, table.value(r, cFreq));
        e.name = QStringList{name.isEmpty() ? e.icao : name, freq}.join(QLatin1Char(' ')).trimmed();
        e.elevationFt = table.value(r, cElev).trimmed().toDouble();
        e.country = table.value(r, cCountry).trimmed().toUpper();
        m_navaids.append(e);
    }
    if (m_navaids.isEmpty()) {
        *error = QStringLiteral("%1 holds no VOR or NDB").arg(path);
        return false;
    }
    return true;
}

bool OurAirportsCsv::loadCountries(const QString &path, QString *error)
{
    m_countries.clear();
    CsvTable table;
    if (!openTable(path, {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("continent")},
                   &table, error))
        return false;
    const int cCode = table.column(QStringLiteral("code"));
    const int cName = table.column(QStringLiteral("name"));
    const int cContinent = table.column(QStringLiteral("continent"));
    for (int r = 0; r < table.rowCount(); ++r) {
        CountryInfo c;
        c.code = table.value(r, cCode).trimmed().toUpper();
        c.name = Latin1Text::field(table.value(r, cName));
        c.continent = table.value(r, cContinent).trimmed().toUpper();
        if (!c.code.isEmpty() && !c.name.isEmpty())
            m_countries.insert(c.code, c);
    }
    if (m_countries.isEmpty()) {
        *error = QStringLiteral("%1 holds no country").arg(path);
        return false;
    }
    return true;
}
