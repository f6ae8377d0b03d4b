#pragma once

#include <QString>
#include <QStringList>

// What the last click in the tree list was on: the "Database" branch
// (regions, countries, airports, navaids) and the "Download" branch (the
// GPS device's trips and waypoints). Written by the click handler, read by
// the tree popup's commands. Texts are whole item texts, prefixes included.
struct TreeSelection
{
    // GpsWaypoint: a waypoint of the "Download" branch's "Waypoint" node,
    // located by its position; the track commands leave it alone.
    enum Kind { Nothing = 0, Track = 1, Database = 2, Airport = 3, Device = 4, Asset = 5, GpsWaypoint = 6 };

    int selectionKind = Nothing;
    QString itemText;
    QString coorText;    // last child text seen holding "coor:"
    QString icaoText;    // last child text seen holding "icao:"; cleared at every click
    QString iiidText;    // last child text seen holding "iiid:"
    QString tripText;    // last child text seen holding "trip:"
    QString deviceText = QStringLiteral("device:90000000");
    bool restart = false; // the next animation tick re-attaches the playback panel

    // Records a click on an item with text `item`, the texts of its first
    // children in order (only the first 11 are looked at) and its parent's
    // text; `hasParent` false for a top-level item, which is recorded but
    // not classified. An item whose parent is "Waypoint" is a GPS waypoint.
    void recordClick(const QString &item, const QStringList &children, bool hasParent, const QString &parent);

    // The airport code of `icaoText`: the text after "icao:", blanks
    // trimmed (codes of more than four characters are kept whole); empty
    // when there is none.
    QString icao() const;
    // The position of `coorText` ("coor:<lat> <lon>", decimal degrees,
    // north and east positive), the two numbers split at white space. False
    // when the text does not hold two numbers in range.
    bool coordinates(double *lat, double *lon) const;
    // The waypoint index of `iiidText` (the text after its first five
    // characters); -1 when it is not a number.
    int waypointIndex() const;
};

// Which entries of the tree popup are enabled for an item whose text is
// `item` and whose parent's text is `parent`. "Locate" and "Plot" always
// are.
struct TreePopupState
{
    bool route = false;    // an airport of the "Database" branch
    bool animate = false;  // a trip, device or asset
    bool edit = false;     // as route or as animate
    bool remove = false;   // as animate

    static TreePopupState forItem(const QString &item, const QString &parent);
};
