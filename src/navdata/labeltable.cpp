#include "labeltable.h"

#include "cdelimrecordset.h"

#include <utility>

LabelTable::LabelTable()
{
    // The slots are reserved once, so loading never moves the records.
    m_records.reserve(Slots);
}

bool LabelTable::load(const QString &path)
{
    ++m_loads;
    CDelimRecordSet reader;
    if (!reader.open(path))
        return false;
    for (bool more = reader.first(); more && count() < Capacity; more = reader.next()) {
        if (reader.fieldCount() < 5)
            continue;
        LabelRecord r;
        r.text = reader.fieldText(0);
        r.lat = reader.fieldDouble(2);
        r.lon = reader.fieldDouble(3);
        r.spare = reader.fieldInt(4);
        m_records.push_back(std::move(r));
    }
    reader.close();
    return true;
}

void LabelTable::first()
{
    m_cursor = 0;
    clampCursor();
}

void LabelTable::next()
{
    ++m_cursor;
    clampCursor();
}

void LabelTable::clampCursor()
{
    if (m_cursor < 0 || m_cursor > count())
        m_cursor = count();
}

const LabelRecord &LabelTable::current() const
{
    static const LabelRecord empty;
    return m_cursor < count() ? m_records[static_cast<std::size_t>(m_cursor)] : empty;
}
