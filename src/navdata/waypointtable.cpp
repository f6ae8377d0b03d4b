#include "waypointtable.h"

#include "cdelimrecordset.h"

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
}

void WaypointTable::clear()
{
    m_records.clear();
    m_gridStale = true;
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
        m_records.push_back(std::move(r));
        m_gridStale = true;
    }
    reader.close();
    return true;
}

int WaypointTable::append(const WaypointRecord &record)
{
    if (count() >= Capacity)
        return -1;
    ++m_loads;
    m_records.push_back(record);
    m_gridStale = true;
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
    if (m_gridStale) {
        m_grid.build(m_records);
        m_gridStale = false;
    }
    const int result = m_grid.nearest(lat, lon);
    seek(count());
    return result;
}
