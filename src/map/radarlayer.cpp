#include "radarlayer.h"

#include "imagecache.h"
#include "mapview.h"
#include "navpaintcontext.h"
#include "paintablearea.h"
#include "rounding.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

const std::array<RadarSite, 20> &RadarSites()
{
    static const std::array<RadarSite, 20> sites = {{
        {"temp/IDR482.png", -30.78, 121.46},
        {"temp/IDR292.png", -22.23, 114.08},
        {"temp/IDR312.png", -34.95, 117.8},
        {"temp/IDR252.png", -23.81, 133.9},
        {"temp/IDR052.png", -24.88, 113.66},
        {"temp/IDR062.png", -28.8, 114.7},
        {"temp/IDR072.png", -15.51, 128.15},
        {"temp/IDR092.png", -12.28, 136.81},
        {"temp/IDR122.png", -31.93, 115.95},
        {"temp/IDR162.png", -20.38, 118.63},
        {"temp/IDR172.png", -17.95, 122.23},
        {"temp/IDR182.png", -12.68, 141.91},
        {"temp/IDR192.png", -16.88, 145.75},
        {"temp/IDR212.png", -19.25, 146.76},
        {"temp/IDR322.png", -33.68, 121.81},
        {"temp/IDR332.png", -32.13, 133.71},
        {"temp/IDR362.png", -16.66, 139.16},
        {"temp/IDR452.png", -31.71, 128.88},
        {"temp/IDR462.png", -35.3, 138.53},
        {"temp/IDR632.png", -12.41, 130.88},
    }};
    return sites;
}

std::optional<RadarPlacement> PlaceRadarImage(const MapView &view, double lat, double lon,
                                              double span)
{
    if (!view.FlatWorld() || view.Mag() > 12)
        return std::nullopt;
    const double pixelsPerDegree = view.Width() / (view.Right() - view.Left());
    RadarPlacement place;
    int x, y;
    view.GeoToScreen(lon - span / 2, lat + span / 2, x, y);
    place.topLeft = QPoint(x, y);
    place.side = Trunc(pixelsPerDegree * span + 1);
    // Beyond a million pixels the extent itself is damaged.
    if (place.side <= 0 || place.side > (1 << 20))
        return std::nullopt;
    return place;
}

void RadarLayer::Draw(const NavPaintContext &ctx, ImageCache &cache) const
{
    for (const RadarSite &site : RadarSites())
        DrawRadarImage(ctx, cache, QString::fromLatin1(site.image), site.lat, site.lon,
                       kRadarImageSpan);
}

void RadarLayer::DrawRadarImage(const NavPaintContext &ctx, ImageCache &cache,
                                const QString &image, double lat, double lon, double span) const
{
    const std::optional<RadarPlacement> place = PlaceRadarImage(ctx.view, lat, lon, span);
    if (!place)
        return;
    const QRect target(place->topLeft, QSize(place->side, place->side));
    if (!target.intersects(PaintableArea(ctx.painter)))
        return;
    if (place->side <= kMaxCachedRadarSide) {
        ctx.painter.drawImage(place->topLeft, *cache.get(image, target.size()));
        return;
    }
    const QImage *scaled = cache.get(image, QSize(kMaxCachedRadarSide, kMaxCachedRadarSide));
    const bool smooth = ctx.painter.testRenderHint(QPainter::SmoothPixmapTransform);
    ctx.painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    ctx.painter.drawImage(target, *scaled);
    ctx.painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}
