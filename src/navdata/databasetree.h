#pragma once

#include <QString>

#include <vector>

class WaypointTable;

// One item of the waypoint database tree: its text and its children in
// file order.
struct DatabaseTreeNode
{
    QString text;
    std::vector<DatabaseTreeNode> children;
};

// Builds the "Database" branch from `table`, walking it from the first
// record (the table's cursor is not used):
//   "Database" > region ("_rgn" record's info) > country ("_cnt" record's
//   info) > "Airport" and "Navaid" > the waypoint's icao > data items.
// Airports are kinds 1, 16, 32, 33, 48 and 49; navigation aids kinds 2 and
// 4; other kinds get no item. An airport's data items are "icao:<icao>",
// "info:<info>", "coor:<lat> <lon>" (each number %g-style with six
// significant digits, right-aligned to 7 characters), "elev:<elevation>"
// and "iiid:<index>", the index being the record's position in the table;
// a navigation aid's are the same without "elev:" and without the field
// width. A waypoint with no country in the current region gets no item,
// nor does a country before any region. Prints "+ <region>" for each
// region item and "  - <country>" for each country item.
DatabaseTreeNode buildDatabaseTree(const WaypointTable &table);
