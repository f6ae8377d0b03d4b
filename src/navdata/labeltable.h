#pragma once

#include <QString>

#include <vector>

// One data line of a label file (place or street names).
struct LabelRecord
{
    QString text;       // the label (column 0; column 1 is skipped)
    double lat = 0.0;   // decimal degrees, north positive (column 2)
    double lon = 0.0;   // decimal degrees, east positive (column 3)
    int spare = 0;      // column 4, read by nothing
};

// A fixed-capacity table of map labels, most important first, read
// through a cursor. Position count() is the empty slot after the last
// record.
class LabelTable
{
public:
    static constexpr int Capacity = 123991;  // records ever loaded
    static constexpr int Slots = 124001;

    LabelTable();

    LabelTable(const LabelTable &) = delete;
    LabelTable &operator=(const LabelTable &) = delete;

    // Appends the records of the comma-separated file `path`: every line
    // with at least 5 fields becomes a record (further fields ignored);
    // other lines are passed over. Stops silently when the table is full.
    // False, table unchanged, only when the file cannot be opened.
    bool load(const QString &path);
    // How many times load() has run on this table; pictures drawn from the
    // table are stale once it changes.
    int loads() const { return m_loads; }

    // Number of loaded records, 0 to Capacity.
    int count() const { return static_cast<int>(m_records.size()); }

    // Cursor to 0 / one further (the cursor never passes count()).
    void first();
    void next();
    // Cursor at or beyond the last record.
    bool atEnd() const { return m_cursor >= count(); }

    // The record under the cursor (the empty record at count()), valid
    // until the next load, and the cursor's position (the label's rank).
    // A paint walks a hundred thousand of them: nothing is copied.
    const LabelRecord &current() const;
    int index() const { return m_cursor; }
    QString text() const { return current().text; }
    double lat() const { return current().lat; }
    double lon() const { return current().lon; }

private:
    void clampCursor();

    int m_loads = 0;
    std::vector<LabelRecord> m_records;
    int m_cursor = 0;
};
