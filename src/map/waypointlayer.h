#pragma once

#include "labeltextcache.h"
#include "symbolsprites.h"
#include "unitvectorcache.h"

#include <vector>

struct NavPaintContext;
class WaypointTable;

// The waypoint layer: every record of the waypoint table as its kind's
// symbol and labels (see WaypointSymbols), in Arial sized by the
// magnification (WaypointFont), starting from a white pen over relief
// shading and a black one otherwise. Leaves the painter with that font
// and the last pen used; the table's cursor is not moved. With a
// decluttering placer the records are drawn largest first, so their
// labels are placed first: large airports, medium airports, VORs, small
// airports, NDBs, then the rest, each kind in table order. The laid-out
// label texts and the globe's unit vectors are kept for the next paint.
class WaypointLayer
{
public:
    WaypointLayer();
    // `labelledElsewhere`: records (table indices) drawn without labels
    // when the labels are placed, because another layer (the route) draws
    // them; out-of-range indices are ignored.
    void Draw(const NavPaintContext &ctx, const WaypointTable &table, const std::vector<int> &labelledElsewhere = {});

private:
    std::vector<char> m_elsewhere;   // by record: labels drawn by another layer
    std::vector<int> m_order;        // the records in the order their labels are placed
    LabelTextCache m_labels;
    UnitVectorCache m_units;
    SymbolSprites m_sprites;
};
