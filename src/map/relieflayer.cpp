#include "relieflayer.h"

#include "imagecache.h"
#include "mappaintcontext.h"
#include "mapview.h"
#include "printformat.h"
#include "rounding.h"

#include <QDirIterator>
#include <QPainter>
#include <QRect>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Relief is drawn up to this magnification.
constexpr double kMaxReliefMag = 12;

} // namespace

double ReliefTileSize(double mag, const std::array<int, 3> &thresholds)
{
    double q = 90;
    if (mag <= thresholds[0])
        q = 90;
    if (thresholds[0] < mag && mag <= thresholds[1])
        q = 10;
    if (thresholds[1] < mag && mag <= thresholds[2])
        q = 1;
    if (mag > thresholds[2])
        q = 0.25;
    return q;
}

QString ReliefQuarterCode(double s, double lon)
{
    static const char *const kCodes[16] = {"aa", "ab", "ba", "bb", "ac", "ad", "bc", "bd",
                                           "ca", "cb", "da", "db", "cc", "cd", "dc", "dd"};
    const int i = Trunc(std::fabs(Frac(s)) * 100) / 25;
    const int j = Trunc(std::fabs(Frac(lon)) * 100) / 25;
    if (i < 0 || i > 3 || j < 0 || j > 3)
        return QString();  // NaN or infinite corner
    return QString::fromLatin1(kCodes[4 * i + j]);
}

QString TileName(const QString &folder, double s, double lon, double size)
{
    const char latSign = s >= 0 ? '+' : '-';
    const char lonSign = lon >= 0 ? '+' : '-';
    const int latPart = std::abs(Trunc(s));
    const int lonPart = std::abs(Trunc(lon));
    const QByteArray dir = folder.toLatin1();
    std::string name;
    if (size >= 90)
        name = FormatPrintf("%sdeg90/sh%c%02d%c%03d.png", dir.constData(), latSign, latPart,
                            lonSign, lonPart);
    else if (size >= 10)
        name = FormatPrintf("%sdeg10/sh%c%02d%c%03d.png", dir.constData(), latSign, latPart,
                            lonSign, lonPart);
    else if (size >= 1)
        name = FormatPrintf("%smin60/sh%c%02d%c%03d.png", dir.constData(), latSign, latPart,
                            lonSign, lonPart);
    else
        name = FormatPrintf("%smin15/sh%c%02d%c%03d_%s.png", dir.constData(), latSign, latPart,
                            lonSign, lonPart, ReliefQuarterCode(s, lon).toLatin1().constData());
    return QString::fromLatin1(name.data(), int(name.size()));
}

bool ReliefCoversView(const MapView &view, const QString &folder, const std::array<int, 3> &thresholds)
{
    if (!view.FlatWorld() || view.Mag() > kMaxReliefMag)
        return false;
    // Any tile of the level tells the folder of that level: its name minus
    // the file part.
    const QString tile = TileName(folder, 0, 0, ReliefTileSize(view.Mag(), thresholds));
    QDirIterator pictures(tile.left(tile.lastIndexOf(QLatin1Char('/')) + 1), {QStringLiteral("*.png")},
                          QDir::Files);
    return pictures.hasNext();
}

void DrawRelief(const MapPaintContext &ctx, const QString &folder,
                const std::array<int, 3> &thresholds, ImageCache &cache)
{
    const MapView &view = ctx.view;
    if (!view.FlatWorld() || view.Mag() > kMaxReliefMag)
        return;
    const double q = ReliefTileSize(view.Mag(), thresholds);
    const double p = view.Width() / (view.Right() - view.Left());
    std::printf("CGenMapWnd::drawShadeR - rMag=%f\n", view.Right());
    ImageCacheStats stats;
    stats.requests = 1;

    const int size = Trunc(p * q + 1);
    const double d = -view.Top() / q;
    const double l = view.Left() / q;
    const QRect window(0, 0, view.Width(), view.Height());
    // Rows and columns start one tile before the one holding the view's
    // north-west corner. A tile wholly outside the window is not scaled:
    // at magnification 12 one takes some 20 MiB.
    int row = -1;
    for (double s = (Trunc(d) - 1) * q; s < -view.Bottom(); s += q, ++row) {
        const int y = Trunc((row - Frac(d)) * p * q);
        int column = -1;
        for (double lon = (Trunc(l) - 1) * q; lon < view.Right(); lon += q, ++column) {
            const int x = Trunc((column - Frac(l)) * p * q);
            if (!QRect(x, y, size, size).intersects(window))
                continue;
            const QImage *tile = cache.get(TileName(folder, s, lon, q), QSize(size, size), &stats);
            ctx.painter.drawImage(x, y, *tile);
        }
    }
    std::printf("img cache - requests: %d hit: %d miss: %d effect: %d%%\n", stats.requests,
                stats.hits, stats.misses, stats.hits * 100 / stats.requests);
}
