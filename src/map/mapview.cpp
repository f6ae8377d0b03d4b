#include "mapview.h"

#include "navconstants.h"
#include "rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPixelLimit = 30000;
// Offsets beyond this are far outside any drawing area; the bound only keeps
// the integer sums below from overflowing.
constexpr int kOffsetLimit = 1000000000;
// Zoom loops stop after this many steps whatever mag holds.
constexpr int kMaxZoomSteps = 16;
// Halving an extent more often than this leaves nothing of it.
constexpr int kMaxHalvings = 1100;

int ClampPixel(int v)
{
    return std::clamp(v, -kPixelLimit, kPixelLimit);
}

int Offset(double v)
{
    return std::clamp(Trunc(v), -kOffsetLimit, kOffsetLimit);
}

} // namespace

MapView::MapView()
{
    SetCentre(m_s.centerLon, m_s.centerLat);
}

void MapView::SetState(const MapViewState &state)
{
    m_s = state;
    SetCentre(m_s.centerLon, m_s.centerLat);
}

void MapView::SetCentre(double lon, double lat)
{
    m_s.centerLon = lon;
    m_s.centerLat = lat;
    const double p = lat * kDegToRad;
    const double l = lon * kDegToRad;
    const double sp = std::sin(p), cp = std::cos(p);
    const double sl = std::sin(l), cl = std::cos(l);
    m_rot = {cl, 0, -sl,
             -sp * sl, cp, -sp * cl,
             cp * sl, sp, cp * cl};
}

GeoVector MapView::Prepare(double lon, double lat)
{
    double unit[3];
    UnitVector(lon, lat, unit);
    return {lon, lat, unit[0], unit[1], unit[2]};
}

void MapView::UnitVector(double lon, double lat, double v[3])
{
    const double p = lat * kDegToRad;
    const double l = lon * kDegToRad;
    const double cp = std::cos(p);
    v[0] = cp * std::sin(l);
    v[1] = std::sin(p);
    v[2] = cp * std::cos(l);
}

bool MapView::GeoToScreen(double lon, double lat, int &x, int &y) const
{
    if (m_s.flatWorld)
        return FlatToScreen(lon, lat, x, y);
    double v[3];
    UnitVector(lon, lat, v);
    return UnitToScreen(v, x, y);
}

bool MapView::GeoToScreen(const GeoVector &v, int &x, int &y) const
{
    if (m_s.flatWorld)
        return FlatToScreen(v.lon, v.lat, x, y);
    const double unit[3] = {v.x, v.y, v.z};
    return UnitToScreen(unit, x, y);
}

bool MapView::UnitToScreen(const double v[3], int &x, int &y) const
{
    double dx, dy;
    const bool facing = GlobeOffsets(v, dx, dy);
    x = m_width / 2 + Offset(dx);
    y = m_height / 2 - Offset(dy);
    if (!facing)
        return false;
    x = ClampPixel(x);
    y = ClampPixel(y);
    return true;
}

bool MapView::GlobeOffsets(const double v[3], double &dx, double &dy) const
{
    const double X = v[0], Y = v[1], Z = v[2];
    const double e = m_rot[0] * X + m_rot[1] * Y + m_rot[2] * Z;
    const double n = m_rot[3] * X + m_rot[4] * Y + m_rot[5] * Z;
    const double o = m_rot[6] * X + m_rot[7] * Y + m_rot[8] * Z;
    dx = e * m_s.convX * m_width * 0.5;
    dy = n * m_s.convY * m_height * 0.5;
    return o >= 0;
}

bool MapView::GeoToScreenExact(double lon, double lat, double &x, double &y) const
{
    if (m_s.flatWorld)
        return FlatToScreenExact(lon, lat, x, y);
    double v[3], dx, dy;
    UnitVector(lon, lat, v);
    const bool facing = GlobeOffsets(v, dx, dy);
    x = m_width / 2 + dx;
    y = m_height / 2 - dy;
    return facing;
}

void MapView::ViewAxis(double axis[3]) const
{
    axis[0] = m_rot[6];
    axis[1] = m_rot[7];
    axis[2] = m_rot[8];
}

bool MapView::FlatToScreen(double lon, double lat, int &x, int &y) const
{
    double fx, fy;
    const bool inside = FlatToScreenExact(lon, lat, fx, fy);
    x = ClampPixel(Trunc(fx));
    y = ClampPixel(Trunc(fy));
    return inside;
}

bool MapView::FlatToScreenExact(double lon, double lat, double &x, double &y) const
{
    x = (lon - m_s.left) / (m_s.right - m_s.left) * m_width;
    y = (m_s.top - lat) / (m_s.top - m_s.bottom) * m_height;
    return m_s.left <= lon && lon <= m_s.right && m_s.bottom <= lat && lat <= m_s.top;
}

bool MapView::ScreenToGeo(int x, int y, double &lon, double &lat) const
{
    if (m_s.flatWorld) {
        const double gx = m_s.left + double(x) / m_width * (m_s.right - m_s.left);
        const double gy = m_s.top - double(y) / m_height * (m_s.top - m_s.bottom);
        if (!std::isfinite(gx) || !std::isfinite(gy))
            return false;
        lon = gx;
        lat = gy;
        return true;
    }
    const double n = (m_height / 2 - y) / (m_height * m_s.convY * 0.5);
    const double e = (x - m_width / 2) / (m_width * m_s.convX * 0.5);
    const double r2 = e * e + n * n;
    if (!(r2 <= 1))  // also refuses NaN from a zero scale
        return false;
    const double o = std::sqrt(1 - r2);
    const double X = o * m_rot[6] + n * m_rot[3] + e * m_rot[0];
    const double Y = o * m_rot[7] + n * m_rot[4] + e * m_rot[1];
    const double Z = o * m_rot[8] + n * m_rot[5] + e * m_rot[2];
    double gx = std::atan2(X, Z) * kRadToDeg;
    // Rounding may carry Y a hair past 1 at the rim of the disc.
    const double gy = 90 - std::acos(std::clamp(Y, -1.0, 1.0)) * kRadToDeg;
    if (gx < -180)
        gx += 360;
    else if (gx > 180)
        gx -= 360;
    lon = gx;
    lat = gy;
    return true;
}

void MapView::ShiftExtentTo(double lon, double lat)
{
    const double dx = lon - (m_s.left + m_s.right) / 2;
    const double dy = lat - (m_s.top + m_s.bottom) / 2;
    m_s.left += dx;
    m_s.right += dx;
    m_s.top += dy;
    m_s.bottom += dy;
}

bool MapView::Recentre(int x, int y)
{
    double lon, lat;
    if (!ScreenToGeo(x, y, lon, lat))
        return false;
    ShiftExtentTo(lon, lat);
    SetCentre(lon, lat);
    m_viewChanged = true;
    return true;
}

bool MapView::RecentreOnPixelOf(double lon, double lat)
{
    int x, y;
    if (GeoToScreen(lon, lat, x, y) || m_s.flatWorld)
        return Recentre(x, y);
    // A position on the far side of the globe has no pixel of its own (its
    // projection is the point in front of it): turn the globe to it directly.
    if (!std::isfinite(lon) || !std::isfinite(lat))
        return false;
    ShiftExtentTo(lon, lat);
    SetCentre(lon, lat);
    m_viewChanged = true;
    return true;
}

void MapView::HalveExtent()
{
    const double dx = (m_s.right - m_s.left) / 4;
    const double dy = (m_s.top - m_s.bottom) / 4;
    m_s.left += dx;
    m_s.right -= dx;
    m_s.top -= dy;
    m_s.bottom += dy;
}

void MapView::ZoomIn()
{
    if (m_s.mag >= kMaxMag) {
        std::printf("CGenMapWnd::ZoomIn - mag = %f\n", m_s.mag);
        return;
    }
    ZoomInStep();
}

void MapView::ZoomInStep()
{
    HalveExtent();
    m_s.convX *= 2;
    m_s.convY *= 2;
    m_s.mag += 1;
    m_s.mag2 *= 2;
    m_viewChanged = true;
    std::printf("CGenMapWnd::ZoomIn - mag = %f\n", m_s.mag);
}

void MapView::ZoomOut()
{
    if (m_s.mag > 1) {
        const double dx = (m_s.right - m_s.left) / 2;
        const double dy = (m_s.top - m_s.bottom) / 2;
        m_s.left -= dx;
        m_s.right += dx;
        m_s.top += dy;
        m_s.bottom -= dy;
        m_s.convX *= 0.5;
        m_s.convY *= 0.5;
        m_s.mag2 *= 0.5;
        m_s.mag -= 1;
        m_viewChanged = true;
    }
    std::printf("CGenMapWnd::ZoomOut - mag = %d\n", Trunc(m_s.mag));
}

void MapView::Resize(int w, int h)
{
    // A hidden or collapsed drawing area keeps the last usable size: a zero
    // height would make the extent infinite.
    if (w <= 0 || h <= 0)
        return;
    m_s.convX = m_s.convY = m_s.mag2;
    if (w > h)
        m_s.convX = m_s.mag2 * h / w;
    else
        m_s.convY = m_s.mag2 * w / h;

    if (m_s.flatWorld) {
        const double lon = (m_s.left + m_s.right) / 2;
        const double lat = (m_s.top + m_s.bottom) / 2;
        const double a = double(w) / h;
        if (a > 2) {
            m_s.top = 90;
            m_s.bottom = -90;
            m_s.left = -90 * a;
            m_s.right = 90 * a;
        } else {
            m_s.left = -180;
            m_s.right = 180;
            m_s.top = 180 / a;
            m_s.bottom = -180 / a;
        }
        SetCentre(lon, lat);
        const double halvings = m_s.mag - 1;
        const int n = halvings <= 0 ? 0 : halvings >= kMaxHalvings ? kMaxHalvings : int(halvings);
        for (int i = 0; i < n; ++i)
            HalveExtent();
        ShiftExtentTo(lon, lat);
    }
    m_width = w;
    m_height = h;
}

void MapView::ZoomToWorld()
{
    m_s.mag = 1;
    m_s.mag2 = 1;
    m_s.left = -180;
    m_s.right = 180;
    m_s.top = 90;
    m_s.bottom = -90;
    Resize(m_width, m_height);
    m_viewChanged = true;
}

void MapView::ZoomToBox(double minLat, double maxLat, double minLon, double maxLon)
{
    ZoomToWorld();
    const double cLon = (minLon + maxLon) / 2;
    const double cLat = (minLat + maxLat) / 2;
    if (!std::isfinite(cLon) || !std::isfinite(cLat))
        return;
    RecentreOnPixelOf(cLon, cLat);
    auto fits = [&] {
        int swX, swY, neX, neY;
        GeoToScreen(minLon, minLat, swX, swY);
        GeoToScreen(maxLon, maxLat, neX, neY);
        return swX > 0 && swY < m_height && neX < m_width && neY > 0;
    };
    // ZoomToWorld left mag at 1, so the mag test ends the loop.
    // One step past the deepest magnification, then back.
    while (fits()) {
        ZoomInStep();
        RecentreOnPixelOf(cLon, cLat);
        if (m_s.mag > kMaxMag)
            break;
    }
    ZoomOut();
    RecentreOnPixelOf(cLon, cLat);
}

bool MapView::ZoomToRectangle(int x1, int y1, int x2, int y2)
{
    double lon1, lat1, lon2, lat2;
    if (!ScreenToGeo(x1, y1, lon1, lat1) || !ScreenToGeo(x2, y2, lon2, lat2))
        return false;
    const double west = std::min(lon1, lon2), east = std::max(lon1, lon2);
    const double south = std::min(lat1, lat2), north = std::max(lat1, lat2);
    Recentre((x1 + x2) / 2, (y1 + y2) / 2);
    for (int i = 0; i < kMaxZoomSteps && m_s.left < west && m_s.right > east
                    && m_s.bottom < south && m_s.top > north && m_s.mag < kMaxMag + 1;
         ++i)
        ZoomInStep();
    ZoomOut();
    RecentreOnPixelOf((m_s.left + m_s.right) / 2, (m_s.top + m_s.bottom) / 2);
    return true;
}
