#include "waypointfilebuilder.h"

#include "latin1text.h"

#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace {

bool isAirport(WaypointCategory c)
{
    return c == WaypointCategory::LargeAirport || c == WaypointCategory::MediumAirport
        || c == WaypointCategory::SmallAirport;
}

bool hasIcaoCode(const QString &code)
{
    if (code.size() != 4)
        return false;
    for (QChar c : code) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    return true;
}

QByteArray recordLine(qint64 id, const QString &icao, const QString &info, double elevation,
                      double lat, double lon, int kind)
{
    const QStringList fields = {QString::number(id), icao, info, QString::number(qint64(elevation)),
                                QString::number(lat, 'f', 6), QString::number(lon, 'f', 6),
                                QString::number(kind)};
    return Latin1Text::bytes(fields.join(QLatin1Char(','))) + '\n';
}

} // namespace

WaypointFileBuilder::WaypointFileBuilder(int capacity)
    : m_capacity(capacity)
{
}

void WaypointFileBuilder::addCountries(const CountryTable &countries)
{
    for (auto it = countries.cbegin(); it != countries.cend(); ++it)
        m_countries.insert(it.key(), it.value());
}

void WaypointFileBuilder::addEntries(const QVector<WaypointEntry> &entries)
{
    for (const WaypointEntry &e : entries) {
        if (m_ids.contains(e.id)) {
            ++m_duplicates;
            continue;
        }
        m_ids.insert(e.id);
        m_entries.append(e);
    }
}

int WaypointFileBuilder::kindBits(WaypointCategory category)
{
    switch (category) {
    case WaypointCategory::LargeAirport: return 16;
    case WaypointCategory::MediumAirport: return 1;
    case WaypointCategory::SmallAirport: return 32;
    case WaypointCategory::Vor: return 2;
    case WaypointCategory::Ndb: return 4;
    }
    return 8;
}

QString WaypointFileBuilder::continentName(const QString &code)
{
    static const QMap<QString, QString> names = {
        {QStringLiteral("AF"), QStringLiteral("Africa")},
        {QStringLiteral("AN"), QStringLiteral("Antarctica")},
        {QStringLiteral("AS"), QStringLiteral("Asia")},
        {QStringLiteral("EU"), QStringLiteral("Europe")},
        {QStringLiteral("NA"), QStringLiteral("North America")},
        {QStringLiteral("OC"), QStringLiteral("Oceania")},
        {QStringLiteral("SA"), QStringLiteral("South America")},
    };
    return names.value(code, QStringLiteral("Other"));
}

int WaypointFileBuilder::tier(const WaypointEntry &e) const
{
    switch (e.category) {
    case WaypointCategory::LargeAirport: return 0;
    case WaypointCategory::MediumAirport: return 1;
    case WaypointCategory::Vor: return 2;
    case WaypointCategory::SmallAirport:
        if (e.scheduledService)
            return 3;
        return hasIcaoCode(e.icao) ? 5 : 6;
    case WaypointCategory::Ndb: return 4;
    }
    return 6;
}

QString WaypointFileBuilder::continentOf(const QString &country) const
{
    const auto it = m_countries.constFind(country);
    if (it != m_countries.cend() && !it->continent.isEmpty())
        return it->continent;
    // Unknown country: the continent most of its airports name.
    QMap<QString, int> votes;
    for (const WaypointEntry &e : m_entries) {
        if (e.country == country && !e.continent.isEmpty())
            ++votes[e.continent];
    }
    QString best;
    for (auto v = votes.cbegin(); v != votes.cend(); ++v) {
        if (best.isEmpty() || v.value() > votes.value(best))
            best = v.key();
    }
    return best;
}

bool WaypointFileBuilder::write(const QString &path, QString *error)
{
    m_records = m_headers = m_dropped = 0;
    m_kept.clear();
    if (m_entries.isEmpty()) {
        *error = QStringLiteral("no waypoint to write");
        return false;
    }

    // Region and country names of every country met.
    QHash<QString, QString> regionOf;
    QHash<QString, QString> countryName;
    for (const WaypointEntry &e : m_entries) {
        if (regionOf.contains(e.country))
            continue;
        regionOf.insert(e.country, continentName(continentOf(e.country)));
        const QString name = m_countries.value(e.country).name;
        countryName.insert(e.country, name.isEmpty() ? (e.country.isEmpty() ? QStringLiteral("Unknown") : e.country) : name);
    }

    // The capacity cut, in order of importance; a waypoint costs one record
    // plus the headers it opens.
    QVector<const WaypointEntry *> order;
    order.reserve(m_entries.size());
    for (const WaypointEntry &e : m_entries)
        order.append(&e);
    std::stable_sort(order.begin(), order.end(), [this](const WaypointEntry *a, const WaypointEntry *b) {
        const int ta = tier(*a), tb = tier(*b);
        return ta != tb ? ta < tb : a->id < b->id;
    });
    QSet<QString> regions, countries;
    QVector<const WaypointEntry *> chosen;
    int used = 0;
    for (const WaypointEntry *e : order) {
        const QString region = regionOf.value(e->country);
        const int cost = 1 + (countries.contains(e->country) ? 0 : 1) + (regions.contains(region) ? 0 : 1);
        if (used + cost > m_capacity) {
            ++m_dropped;
            continue;
        }
        used += cost;
        regions.insert(region);
        countries.insert(e->country);
        chosen.append(e);
    }

    // Grouping: region, country, airports before navigation aids, code.
    std::sort(chosen.begin(), chosen.end(), [&](const WaypointEntry *a, const WaypointEntry *b) {
        const QString ra = regionOf.value(a->country), rb = regionOf.value(b->country);
        if (ra != rb)
            return ra < rb;
        const QString ca = countryName.value(a->country), cb = countryName.value(b->country);
        if (ca != cb)
            return ca < cb;
        if (a->country != b->country)
            return a->country < b->country;
        const bool aa = isAirport(a->category), ab = isAirport(b->category);
        if (aa != ab)
            return aa;
        if (a->icao != b->icao)
            return a->icao < b->icao;
        return a->id < b->id;
    });

    QByteArray out;
    out.reserve(chosen.size() * 64);
    out += "# id,icao,info,elevation_ft,lat,lon,kind - airports and navigation aids: OurAirports (public domain)\n";
    QString region, country;
    bool inRegion = false, inCountry = false;
    qint64 headerId = 0;
    for (const WaypointEntry *e : chosen) {
        const QString r = regionOf.value(e->country);
        if (!inRegion || r != region) {
            out += recordLine(--headerId, QStringLiteral("_rgn"), r, 0, 90, 0, 0);
            region = r;
            inRegion = true;
            inCountry = false;
            ++m_headers;
        }
        if (!inCountry || e->country != country) {
            out += recordLine(--headerId, QStringLiteral("_cnt"), countryName.value(e->country), 0, 90, 0, 0);
            country = e->country;
            inCountry = true;
            ++m_headers;
        }
        out += recordLine(e->id, e->icao, e->name, e->elevationFt, e->lat, e->lon, kindBits(e->category));
        ++m_kept[int(e->category)];
    }
    m_records = m_headers + int(chosen.size());

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
