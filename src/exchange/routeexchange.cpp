/*
 * Turns the route's table indices into self-contained points for export, and imported points back
 * into table indices. An import runs in two phases: it matches every point and checks the room
 * while changing nothing, then appends the new waypoints and replaces the route. Keeping all
 * refusals in the first phase is what leaves the route and table untouched when one occurs.
 */
#include "routeexchange.h"

#include "geodesy.h"
#include "route.h"
#include "routewaypoint.h"
#include "userwaypointfile.h"
#include "waypointtable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace RouteExchange {

namespace {

QString identifierKey(const QString &text)
{
    // Accented letters are kept as they are, and the length is not limited, so this key is not the
    // same as fplIdentifier.
    QString key;
    for (const QChar c : text.toUpper()) {
        if (c.isLetterOrNumber())
            key += c;
    }
    return key;
}

} // namespace

ExchangeRoute fromRoute(const Route &route, const WaypointTable &waypoints, const QString &name)
{
    ExchangeRoute result;
    result.name = name;
    for (int k = 0; k < route.count(); ++k) {
        // Slots without a record are passed over, so the result can have fewer points than the
        // route and its indices need not agree with k.
        const WaypointRecord *w = routeWaypoint(route, waypoints, k);
        if (!w)
            continue;
        ExchangePoint p;
        p.identifier = w->icao;
        p.name = w->info;
        p.lat = w->lat;
        p.lon = w->lon;
        // The table has no separate mark for an unknown elevation; 0 stands for it, and importInto
        // stores 0 in that case.
        p.hasElevation = w->elevation != 0.0;
        p.elevationFt = w->elevation;
        p.kind = exchangeKindOfBits(w->kind);
        result.points << p;
    }
    return result;
}

bool sameIdentifier(const QString &a, const QString &b)
{
    // Texts without any letter or digit both give an empty key; the test keeps "--" from equalling
    // "//".
    const QString key = identifierKey(a);
    return !key.isEmpty() && key == identifierKey(b);
}

int matchWaypoint(const ExchangePoint &point, const WaypointTable &waypoints)
{
    const QString key = identifierKey(point.identifier);
    if (key.isEmpty())
        return -1;
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 1; i < waypoints.count(); ++i) {
        const WaypointRecord &w = waypoints.record(i);
        if (identifierKey(w.icao) != key)
            continue;
        const double d = HaversineDistance(point.lat, point.lon, w.lat, w.lon);
        // The radius itself still counts. The strict comparison keeps the lower index when two
        // waypoints are equally near.
        if (d <= kMatchRadiusNm && d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

ImportResult importInto(const ExchangeRoute &imported, Route &route, WaypointTable &waypoints)
{
    ImportResult result;
    if (imported.points.size() > Route::kCapacity) {
        result.error = QStringLiteral("The route has %1 points; a route holds at most %2.")
                           .arg(imported.points.size())
                           .arg(Route::kCapacity);
        return result;
    }
    QList<int> indices;
    int newOnes = 0;
    // The kind plays no part in matching. The indices are kept, with -1 for a new point, so that
    // the second phase does not search again.
    for (const ExchangePoint &p : imported.points) {
        const int index = matchWaypoint(p, waypoints);
        indices << index;
        if (index < 0)
            ++newOnes;
    }
    // Index 0 is the empty slot: an empty table first gets a record that
    // no route uses.
    const int needed = newOnes + (waypoints.count() == 0 && newOnes > 0 ? 1 : 0);
    // With an empty table and three new points, needed is 4, as the placeholder takes a place as
    // well.
    if (waypoints.count() + needed > WaypointTable::Capacity) {
        result.error = QStringLiteral("The waypoint table has no room for %1 more waypoints.").arg(newOnes);
        return result;
    }
    // True only for the empty table. The placeholder has to go in first, so that the first new
    // waypoint gets index 1.
    if (needed > newOnes) {
        WaypointRecord region;
        region.id = -1;
        region.icao = QStringLiteral("_rgn");
        region.info = QStringLiteral("User waypoints");
        waypoints.append(region);
    }
    // Until the user waypoint file hands out their ids for good, the new
    // points take the next ids of the user range that the table has.
    int nextId = UserWaypointFile::kFirstId;
    // If the highest id in the table is 900000004, the next is 900000005; if all lie below the
    // user range, it stays at kFirstId.
    for (int i = 0; i < waypoints.count(); ++i)
        nextId = std::max(nextId, waypoints.record(i).id + 1);

    // Entries beyond the imported points stay 0, the empty slot. The size check at the top keeps k
    // within the capacity.
    Route::Entries entries{};
    for (int k = 0; k < imported.points.size(); ++k) {
        const ExchangePoint &p = imported.points.at(k);
        int index = indices.at(k);
        if (index >= 0) {
            result.matched << waypoints.record(index).icao;
        } else {
            WaypointRecord r;
            r.id = nextId++;
            r.icao = p.identifier;
            r.info = p.name.isEmpty() ? p.identifier : p.name;
            // Whole feet, as the user waypoint file also writes elevations without decimals.
            r.elevation = p.hasElevation ? std::round(p.elevationFt) : 0.0;
            r.lat = p.lat;
            r.lon = p.lon;
            r.kind = kindBitsOf(ExchangeKind::User);
            index = waypoints.append(r);
            result.added << index;
            result.addedIdentifiers << r.icao;
        }
        entries[std::size_t(k)] = index;
    }
    // The copy has to come before assign, which overwrites the entries that Undo needs.
    route.takeUndoCopy();
    route.assign(int(imported.points.size()), entries);
    route.markChanged();
    result.ok = true;
    return result;
}

} // namespace RouteExchange
