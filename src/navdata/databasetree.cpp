#include "databasetree.h"

#include "waypointtable.h"

#include <cstdio>

namespace {

bool isAirport(int kind)
{
    switch (kind) {
    case 1: case 16: case 32: case 33: case 48: case 49:
        return true;
    default:
        return false;
    }
}

bool isNavaid(int kind)
{
    return kind == 2 || kind == 4;
}

DatabaseTreeNode &addChild(DatabaseTreeNode &parent, const QString &text)
{
    parent.children.push_back(DatabaseTreeNode{text, {}});
    return parent.children.back();
}

void addWaypointItem(DatabaseTreeNode &group, const WaypointRecord &r, int index, bool airport)
{
    DatabaseTreeNode &item = addChild(group, r.icao);
    item.children.reserve(airport ? 5 : 4);
    addChild(item, QStringLiteral("icao:") + r.icao);
    addChild(item, QStringLiteral("info:") + r.info);
    if (airport) {
        addChild(item, QStringLiteral("coor:%1 %2").arg(r.lat, 7).arg(r.lon, 7));
        addChild(item, QStringLiteral("elev:%1").arg(r.elevation));
    } else {
        addChild(item, QStringLiteral("coor:%1 %2").arg(r.lat).arg(r.lon));
    }
    addChild(item, QStringLiteral("iiid:%1").arg(index));
}

} // namespace

DatabaseTreeNode buildDatabaseTree(const WaypointTable &table)
{
    DatabaseTreeNode root{QStringLiteral("Database"), {}};
    // Pointers into the tree: each is re-taken after anything is added to
    // the vector that holds its target.
    DatabaseTreeNode *region = nullptr;
    DatabaseTreeNode *airports = nullptr;
    DatabaseTreeNode *navaids = nullptr;

    const int n = table.count();
    for (int i = 0; i < n; ++i) {
        const WaypointRecord &r = table.record(i);
        if (r.icao == QLatin1String("_rgn")) {
            std::printf("+ %s\n", r.info.toLatin1().constData());
            region = &addChild(root, r.info);
            // The countries of the previous region end here.
            airports = nullptr;
            navaids = nullptr;
        } else if (r.icao == QLatin1String("_cnt")) {
            if (!region) {
                airports = nullptr;
                navaids = nullptr;
                continue;
            }
            std::printf("  - %s\n", r.info.toLatin1().constData());
            DatabaseTreeNode &country = addChild(*region, r.info);
            country.children.reserve(2);
            airports = &addChild(country, QStringLiteral("Airport"));
            navaids = &addChild(country, QStringLiteral("Navaid"));
        } else if (isAirport(r.kind)) {
            if (airports)
                addWaypointItem(*airports, r, i, true);
        } else if (isNavaid(r.kind)) {
            if (navaids)
                addWaypointItem(*navaids, r, i, false);
        }
    }
    return root;
}
