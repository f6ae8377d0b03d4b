// Waypoint and label files: the record set never overflows its slots, the
// tables stay within their capacity and keep only finite positions, and
// the lookups and cursors stay on the table.

#include "cdelimrecordset.h"
#include "fuzzcheck.h"
#include "fuzzfile.h"
#include "labeltable.h"
#include "waypointtable.h"

#include <cmath>
#include <cstring>

namespace {

// Reads every line and returns how many there were.
int readRecordSet(const QString &path)
{
    CDelimRecordSet set;
    FUZZ_CHECK(set.open(path));
    int lines = 0;
    for (bool more = set.first(); more; more = set.next()) {
        ++lines;
        FUZZ_CHECK(set.fieldCount() >= 0 && set.fieldCount() <= CDelimRecordSet::MaxFields);
        for (int i = 0; i < set.fieldCount(); ++i) {
            FUZZ_CHECK(std::strlen(set.field(i)) < CDelimRecordSet::FieldCapacity);
            set.fieldInt(i);
            FUZZ_CHECK(std::isfinite(set.fieldDouble(i)));
        }
    }
    FUZZ_CHECK(set.atEnd());
    return lines;
}

void readWaypoints(const QString &path, int lines)
{
    WaypointTable table;
    FUZZ_CHECK(table.load(path));
    FUZZ_CHECK(table.count() <= lines && table.count() <= WaypointTable::Capacity);
    for (table.first(); !table.atEnd(); table.next()) {
        FUZZ_CHECK(std::isfinite(table.lat()) && std::isfinite(table.lon()));
        FUZZ_CHECK(std::isfinite(table.elevation()));
    }
    FUZZ_CHECK(table.index() == table.count());
    const int nearest = table.nearestWaypoint(51.47, -0.46);
    FUZZ_CHECK(nearest >= 0 && (nearest < table.count() || nearest == 0));
    const int found = table.findByICAO(QStringLiteral("EGLL"));
    FUZZ_CHECK(found == -1 || table.icao() == QLatin1String("EGLL"));
    table.findByInfo(QStringLiteral("heath"));
    FUZZ_CHECK(table.index() >= 0 && table.index() <= table.count());
}

void readLabels(const QString &path, int lines)
{
    LabelTable table;
    FUZZ_CHECK(table.load(path));
    FUZZ_CHECK(table.count() <= lines && table.count() <= LabelTable::Capacity);
    for (table.first(); !table.atEnd(); table.next())
        FUZZ_CHECK(std::isfinite(table.lat()) && std::isfinite(table.lon()));
    FUZZ_CHECK(table.index() == table.count());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzFile::write(QStringLiteral("wpt.csv"), data, size);
    const int lines = readRecordSet(path);
    readWaypoints(path, lines);
    readLabels(path, lines);
    return 0;
}
