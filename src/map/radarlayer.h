#pragma once

#include <QPoint>

#include <array>
#include <optional>

class ImageCache;
class MapView;
class QString;
struct NavPaintContext;

// A weather-radar site: the image the radar script writes (relative to the
// working directory) and the position its image is centred on (degrees).
struct RadarSite
{
    const char *image;
    double lat;
    double lon;
};

// Every radar image covers a square of this many degrees of latitude and
// longitude centred on its site.
constexpr double kRadarImageSpan = 4.608;

// The 20 sites in drawing order.
const std::array<RadarSite, 20> &RadarSites();

// Where a radar image is drawn: its top-left pixel and the side of the
// square it is scaled to, in pixels.
struct RadarPlacement
{
    QPoint topLeft;
    int side = 0;
};

// Placement of an image covering `span` degrees centred on (lat, lon):
// the north-west corner's pixel and Trunc(pixels per degree * span + 1).
// Nothing in the globe view, above magnification 12, or for a side that is
// not positive or over 2^20 pixels (a damaged extent).
std::optional<RadarPlacement> PlaceRadarImage(const MapView &view, double lat, double lon,
                                              double span);

// The weather-radar images of all sites, scaled to the view through the
// map's image cache. A missing or unreadable image shows the cache's blank
// image ("blank.png"), or nothing when that is missing too. Images wholly
// outside the painter's device are not fetched. An image to be scaled beyond
// kMaxCachedRadarSide pixels a side (magnification 8 on a view 1600
// pixels wide) is fetched at that side and the painter scales the part in
// view, so that zooming in never builds images of hundreds of megabytes.
class RadarLayer
{
public:
    static constexpr int kMaxCachedRadarSide = 2048;

    // Every site's image, in the order of RadarSites().
    void Draw(const NavPaintContext &ctx, ImageCache &cache) const;
    // One image (file name relative to the working directory) covering
    // `span` degrees centred on (lat, lon), as placed by PlaceRadarImage.
    void DrawRadarImage(const NavPaintContext &ctx, ImageCache &cache, const QString &image,
                        double lat, double lon, double span) const;
};
