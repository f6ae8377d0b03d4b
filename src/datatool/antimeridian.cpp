#include "antimeridian.h"

#include <cmath>

namespace {

// Longitudes made continuous: each step of more than 180 degrees is taken
// the short way round, so values may leave -180..180.
GeoLine unwrap(const GeoLine &ring)
{
    GeoLine out = ring;
    for (int i = 1; i < out.size(); ++i) {
        double lon = out[i].lon;
        while (lon - out[i - 1].lon > 180)
            lon -= 360;
        while (lon - out[i - 1].lon < -180)
            lon += 360;
        out[i].lon = lon;
    }
    return out;
}

// One Sutherland-Hodgman step: the part of an open ring on the side
// sign * (lon - edge) >= 0.
GeoLine clipSide(const GeoLine &ring, double edge, double sign)
{
    GeoLine out;
    const int n = int(ring.size());
    for (int i = 0; i < n; ++i) {
        const GeoPoint &a = ring.at(i);
        const GeoPoint &b = ring.at((i + 1) % n);
        const bool aIn = sign * (a.lon - edge) >= 0;
        const bool bIn = sign * (b.lon - edge) >= 0;
        if (aIn)
            out.append(a);
        if (aIn != bIn) {
            const double t = (edge - a.lon) / (b.lon - a.lon);
            out.append({edge, a.lat + t * (b.lat - a.lat)});
        }
    }
    return out;
}

// The pieces of a closed, unwrapped ring that fall within -180..180 when
// shifted by whole turns.
QVector<GeoLine> clipToWorld(const GeoLine &closed)
{
    GeoLine open = closed;
    open.removeLast();
    double minLon = open.first().lon, maxLon = minLon;
    for (const GeoPoint &p : open) {
        minLon = std::min(minLon, p.lon);
        maxLon = std::max(maxLon, p.lon);
    }
    QVector<GeoLine> pieces;
    for (int turn = int(std::floor((minLon + 180) / 360)); turn * 360 - 180 < maxLon; ++turn) {
        GeoLine shifted = open;
        for (GeoPoint &p : shifted)
            p.lon -= turn * 360;
        GeoLine piece = clipSide(clipSide(shifted, -180, 1), 180, -1);
        if (piece.size() >= 3) {
            piece.append(piece.first());
            pieces.append(piece);
        }
    }
    return pieces;
}

// The pieces of one ring; a ring round a pole is first closed at the pole.
QVector<GeoLine> cutRing(const GeoLine &ring)
{
    GeoLine u = unwrap(ring);
    const double turn = u.last().lon - u.first().lon;
    if (std::fabs(turn) > 180) {
        double latSum = 0;
        for (const GeoPoint &p : u)
            latSum += p.lat;
        const double pole = latSum < 0 ? -90 : 90;
        u.append({u.last().lon, pole});
        u.append({u.first().lon, pole});
        u.append(u.first());
    }
    return clipToWorld(u);
}

bool contains(const GeoLine &ring, const GeoPoint &p)
{
    bool inside = false;
    for (int i = 0, j = int(ring.size()) - 1; i < ring.size(); j = i++) {
        const GeoPoint &a = ring.at(i), &b = ring.at(j);
        if ((a.lat > p.lat) != (b.lat > p.lat)
            && p.lon < (b.lon - a.lon) * (p.lat - a.lat) / (b.lat - a.lat) + a.lon)
            inside = !inside;
    }
    return inside;
}

} // namespace

namespace Antimeridian {

bool crosses(const GeoLine &line)
{
    for (int i = 1; i < line.size(); ++i) {
        if (std::fabs(line.at(i).lon - line.at(i - 1).lon) > 180)
            return true;
    }
    return false;
}

QVector<GeoLine> splitLine(const GeoLine &line)
{
    if (!crosses(line))
        return {line};
    QVector<GeoLine> pieces;
    GeoLine piece;
    for (int i = 0; i < line.size(); ++i) {
        const GeoPoint &b = line.at(i);
        if (i > 0 && std::fabs(b.lon - line.at(i - 1).lon) > 180) {
            const GeoPoint &a = line.at(i - 1);
            const double bLon = b.lon > a.lon ? b.lon - 360 : b.lon + 360;
            const double edge = bLon > a.lon ? 180 : -180;
            const double t = (edge - a.lon) / (bLon - a.lon);
            const double lat = a.lat + t * (b.lat - a.lat);
            if (piece.last().lon != edge || piece.last().lat != lat)
                piece.append({edge, lat});
            pieces.append(piece);
            piece = GeoLine{{-edge, lat}};
        }
        if (piece.isEmpty() || piece.last().lon != b.lon || piece.last().lat != b.lat)
            piece.append(b);
    }
    pieces.append(piece);
    return pieces;
}

QVector<GeoPolygon> cutPolygon(const GeoPolygon &polygon)
{
    bool crossing = false;
    for (const GeoLine &ring : polygon.rings)
        crossing = crossing || crosses(ring);
    if (!crossing)
        return {polygon};

    QVector<GeoPolygon> pieces;
    for (const GeoLine &outline : cutRing(polygon.rings.first()))
        pieces.append(GeoPolygon{{outline}});
    for (int h = 1; h < polygon.rings.size(); ++h) {
        for (const GeoLine &hole : cutRing(polygon.rings.at(h))) {
            for (GeoPolygon &piece : pieces) {
                if (contains(piece.rings.first(), hole.first())) {
                    piece.rings.append(hole);
                    break;
                }
            }
        }
    }
    return pieces;
}

} // namespace Antimeridian
