#include "waypointtable.h"

#include "cdelimrecordset.h"

#include <limits>
#include <utility>

namespace {

const WaypointRecord &emptyRecord()
{
    static const WaypointRecord empty;
    return empty;
}

} // namespace

WaypointTable::WaypointTable()
{
    // The slots are reserved once, so loading never moves the records.
    m_records.reserve(Slots);
    m_lats.reserve(Slots);
    m_lons.reserve(Slots);
}

void WaypointTable::clear()
{
    m_records.clear();
    m_lats.clear();
    m_lons.clear();
    m_cursor = 0;
    loadCurrent();
}

bool WaypointTable::load(const QString &path)
{
    ++m_loads;
    CDelimRecordSet reader;
    if (!reader.open(path))
        return false;
    for (bool more = reader.first(); more && count() < Capacity; more = reader.next()) {
        if (reader.fieldCount() < 7)
            continue;
        WaypointRecord r;
        r.id = reader.fieldInt(0);
        r.icao = reader.fieldText(1);
        r.info = reader.fieldText(2);
        r.elevation = reader.fieldDouble(3);
        r.lat = reader.fieldDouble(4);
        r.lon = reader.fieldDouble(5);
        r.kind = reader.fieldInt(6);
        m_lats.push_back(r.lat);
        m_lons.push_back(r.lon);
        m_records.push_back(std::move(r));
    }
    reader.close();
    return true;
}

int WaypointTable::append(const WaypointRecord &record)
{
    if (count() >= Capacity)
        return -1;
    ++m_loads;
    m_lats.push_back(record.lat);
    m_lons.push_back(record.lon);
    m_records.push_back(record);
    return count() - 1;
}

bool WaypointTable::setId(int index, int id)
{
    if (index < 0 || index >= count())
        return false;
    m_records[static_cast<std::size_t>(index)].id = id;
    if (m_cursor == index)
        loadCurrent();
    return true;
}

const WaypointRecord &WaypointTable::record(int index) const
{
    if (index < 0 || index >= count())
        return emptyRecord();
    return m_records[static_cast<std::size_t>(index)];
}

void WaypointTable::first()
{
    m_cursor = 0;
    loadCurrent();
}

void WaypointTable::next()
{
    ++m_cursor;
    loadCurrent();
}

void WaypointTable::seek(int index)
{
    m_cursor = index;
    loadCurrent();
}

void WaypointTable::loadCurrent()
{
    if (m_cursor < 0 || m_cursor > count())
        m_cursor = count();
    m_current = record(m_cursor);
}

int WaypointTable::findByICAO(const QString &icao)
{
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (m_records[static_cast<std::size_t>(i)].icao == icao) {
            seek(i);
            return i;
        }
    }
    seek(n);
    return -1;
}

int WaypointTable::findByInfo(const QString &text)
{
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (m_records[static_cast<std::size_t>(i)].info.contains(text, Qt::CaseInsensitive)) {
            seek(i);
            return i;
        }
    }
    seek(n);
    return -1;
}

int WaypointTable::nearestWaypoint(double lat, double lon)
{
    // Squared distances order the records as the distances do. Four
    // independent lanes (records i, i+1, i+2, i+3 of each step) keep the
    // comparisons from waiting on each other; each lane keeps its first
    // minimum, and the lowest index among equal lane minima is the first
    // record overall.
    constexpr int Lanes = 4;
    const double *lats = m_lats.data();
    const double *lons = m_lons.data();
    const int n = count();
    double best[Lanes];
    int bestIndex[Lanes];
    for (int k = 0; k < Lanes; ++k) {
        best[k] = std::numeric_limits<double>::infinity();
        bestIndex[k] = 0;
    }
    int i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        for (int k = 0; k < Lanes; ++k) {
            const double dLat = lat - lats[i + k];
            const double dLon = lon - lons[i + k];
            const double d = dLat * dLat + dLon * dLon;
            if (d < best[k]) {
                best[k] = d;
                bestIndex[k] = i + k;
            }
        }
    }
    for (; i < n; ++i) {
        const double dLat = lat - lats[i];
        const double dLon = lon - lons[i];
        const double d = dLat * dLat + dLon * dLon;
        if (d < best[0]) {
            best[0] = d;
            bestIndex[0] = i;
        }
    }
    int result = 0;
    double resultDistance = std::numeric_limits<double>::infinity();
    for (int k = 0; k < Lanes; ++k) {
        if (best[k] < resultDistance || (best[k] == resultDistance && bestIndex[k] < result)) {
            resultDistance = best[k];
            result = bestIndex[k];
        }
    }
    seek(n);
    return result;
}
