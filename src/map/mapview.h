#pragma once

#include <array>

// The persistent part of the view: what section ZoomState (and the key
// Spatial/flatWorld) of the settings file hold. Angles in degrees.
struct MapViewState
{
    bool flatWorld = false;  // true: flat (equirectangular) view; false: globe
    double top = 90;         // visible extent (flat view; kept in step on the globe)
    double bottom = -90;
    double left = -180;
    double right = 180;
    double convX = 1;        // globe scale factors (earth radius in half-widths
    double convY = 1;        //  and half-heights of the drawing area)
    double mag = 1;          // magnification level, an integral value, 1 = world
    double mag2 = 1;         // scale factor, normally 2^(mag - 1)
    double centerLon = 0;    // centre of the view
    double centerLat = 0;
};

// A position (degrees) with its unit vector on the sphere (x east at 0 N
// 90 E, y north, z out at 0 N 0 E), worked out once so that projecting it
// again on every paint of a long track costs no trigonometry.
struct GeoVector
{
    double lon = 0;
    double lat = 0;
    double x = 0;
    double y = 0;
    double z = 1;
};

// The visible part of the world on a drawing area of width x height pixels,
// the two projections between positions and pixels, and the operations that
// change the view (recentre, zoom, resize). Pure arithmetic: it draws
// nothing. Pixels are integers, x rightward and y downward from the top-left
// corner of the drawing area.
class MapView
{
public:
    // The deepest magnification: ZoomIn, the box zoom and the rubber band
    // all stop here. Deeper, the extent would soon shrink below what a
    // double can tell apart.
    static constexpr double kMaxMag = 15;

    // The whole world in the globe view on a 1600 x 600 area.
    MapView();

    const MapViewState &State() const { return m_s; }
    // Takes over a saved view as it is (no check of mag against mag2).
    void SetState(const MapViewState &state);

    double Left() const { return m_s.left; }
    double Right() const { return m_s.right; }
    double Top() const { return m_s.top; }
    double Bottom() const { return m_s.bottom; }
    double Mag() const { return m_s.mag; }
    double Mag2() const { return m_s.mag2; }
    double ConvX() const { return m_s.convX; }
    double ConvY() const { return m_s.convY; }
    double CenterLon() const { return m_s.centerLon; }
    double CenterLat() const { return m_s.centerLat; }
    bool FlatWorld() const { return m_s.flatWorld; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Chooses the projection. The caller then calls Resize with the current
    // size so that the extent and scale fit the new projection.
    void SetFlatWorld(bool flat) { m_s.flatWorld = flat; }

    // Set by every recentre and zoom; the owner clears it after a full draw.
    bool ViewChanged() const { return m_viewChanged; }
    void SetViewChanged(bool changed) { m_viewChanged = changed; }

    // Position (degrees, longitude first) to pixel. Flat view: the pixel is
    // always returned, clamped to +-30000; true when the position lies in
    // the extent. Globe view: false for the far hemisphere (pixel then
    // unclamped) and for NaN input; otherwise clamped and true.
    bool GeoToScreen(double lon, double lat, int &x, int &y) const;
    // The same for a prepared position: the same pixel and answer.
    bool GeoToScreen(const GeoVector &v, int &x, int &y) const;
    // The pixel position of GeoToScreen before it is truncated and
    // clamped (so possibly far outside the view), with the same answer.
    bool GeoToScreenExact(double lon, double lat, double &x, double &y) const;
    // The position (degrees) prepared for GeoToScreen; NaN stays NaN.
    static GeoVector Prepare(double lon, double lat);
    // The unit vector of (lon, lat) degrees alone, as GeoVector holds it.
    static void UnitVector(double lon, double lat, double v[3]);
    // Globe view: GeoToScreen for the position whose UnitVector is `v`,
    // the same pixel and answer without the trigonometry. Do not call it
    // in the flat view.
    bool UnitToScreen(const double v[3], int &x, int &y) const;
    // Globe view: the unit vector towards the viewer; a position is on the
    // visible side when the dot product of its UnitVector with it is >= 0.
    void ViewAxis(double axis[3]) const;
    // Pixel to position (degrees). False, outputs untouched, for a pixel
    // outside the globe's disc or when the result would not be finite
    // (damaged view). The flat result is not normalised.
    bool ScreenToGeo(int x, int y, double &lon, double &lat) const;

    // Moves the view so that the pixel becomes its centre. False and no
    // change when the pixel is off the map.
    bool Recentre(int x, int y);
    // Moves the view so that the position (degrees) becomes its centre; on
    // the globe a position on the far side turns the globe to it. False and
    // no change for a position that is not finite.
    bool RecentreOnPixelOf(double lon, double lat);
    // Halves the extent about its centre, doubles the scale factors and
    // increments mag; at kMaxMag it changes nothing. Prints mag.
    void ZoomIn();
    // Undoes one ZoomIn when mag > 1; otherwise changes nothing. Always
    // prints mag.
    void ZoomOut();
    // Magnification 1, the whole world fitted to the area's aspect.
    void ZoomToWorld();
    // The largest magnification (at most kMaxMag) whose view holds the box
    // (degrees), centred on it. A box that does not fit the world view
    // leaves mag at 1; a box with a NaN or infinite edge gives the world.
    void ZoomToBox(double minLat, double maxLat, double minLon, double maxLon);
    // Rubber-band zoom to the box spanned by two pixels (either order):
    // zooms in about its middle while the extent still holds it (at most to
    // kMaxMag). False and no zoom when either pixel is off the map.
    bool ZoomToRectangle(int x1, int y1, int x2, int y2);
    // New size of the drawing area in pixels. Recomputes the scale factors
    // and, in the flat view, the extent about its present centre. A size
    // that is 0 or negative in either direction changes nothing.
    void Resize(int w, int h);

private:
    // ZoomIn without the limit, for the box zooms that go one step past
    // it and back.
    void ZoomInStep();
    void SetCentre(double lon, double lat);
    void HalveExtent();
    void ShiftExtentTo(double lon, double lat);
    bool FlatToScreen(double lon, double lat, int &x, int &y) const;
    bool FlatToScreenExact(double lon, double lat, double &x, double &y) const;
    // Globe: the pixels right of and above the centre of the unit vector
    // `v`, before rounding; true when it faces the viewer.
    bool GlobeOffsets(const double v[3], double &dx, double &dy) const;

    MapViewState m_s;
    int m_width = 1600;
    int m_height = 600;
    bool m_viewChanged = false;
    // Globe rotation rows east, north, out; rebuilt whenever the centre moves.
    std::array<double, 9> m_rot{};
};
