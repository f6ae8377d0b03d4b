#include "tst_map.h"

#include "centredview.h"
#include "cgenmapwnd.h"
#include "imagecache.h"
#include "mapimages.h"
#include "mapview.h"
#include "pairrenderer.h"
#include "partindex.h"
#include "polylinerenderer.h"
#include "relieflayer.h"
#include "stdoutcapture.h"
#include "twolayerpainter.h"
#include "workdir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <shapefil.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const QColor kRed(0xFF, 0, 0);
const QColor kGreen(0, 0xFF, 0);
const QColor kBlue(0, 0, 0xFF);
const QColor kCyan(0, 0xFF, 0xFF);
const QColor kMagenta(0xFF, 0, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);

void WriteFile(const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(name).path());
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A square PNG of one colour.
void WritePng(const QString &name, QColor colour, int size = 8)
{
    QDir().mkpath(QFileInfo(name).path());
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(name, "PNG"));
}

// One picture in each relief level's folder, far from every view the tests
// use, so that relief is drawn at every magnification and a tile missing
// from the view shows blank.png.
void WriteReliefLevels()
{
    for (const char *name : {"relief/deg90/sh-90+090.png", "relief/deg10/sh-90+170.png",
                             "relief/min60/sh-89+179.png", "relief/min15/sh-89+179_aa.png"})
        WritePng(QLatin1String(name), Qt::black);
}

// Doubles as a raw vector file stores them (little-endian).
QByteArray Doubles(const std::vector<double> &values)
{
    QByteArray bytes(int(values.size() * 8), '\0');
    for (std::size_t i = 0; i < values.size(); ++i)
        qToLittleEndian(values[i], bytes.data() + i * 8);
    return bytes;
}

// A pen-up marker followed by the positions (longitude, latitude) as a
// vertex file stores them (latitude negated).
std::vector<double> Polyline(const std::vector<QPointF> &points)
{
    std::vector<double> v{9999, 9999};
    for (const QPointF &p : points) {
        v.push_back(p.x());
        v.push_back(-p.y());
    }
    return v;
}

std::vector<QPointF> Square(double west, double south, double east, double north)
{
    return {{west, south}, {east, south}, {east, north}, {west, north}, {west, south}};
}

// The same square with 50 vertices a side, so that it keeps its shape
// where vertices are decimated (magnifications 1 to 3).
std::vector<QPointF> DenseSquare(double west, double south, double east, double north)
{
    const std::vector<QPointF> corners = Square(west, south, east, north);
    std::vector<QPointF> points;
    for (std::size_t c = 0; c + 1 < corners.size(); ++c)
        for (int i = 0; i < 50; ++i)
            points.push_back(corners[c] + (corners[c + 1] - corners[c]) * (i / 50.0));
    points.push_back(corners.front());
    return points;
}

struct TestShape
{
    std::vector<std::vector<QPointF>> parts;
    QByteArray label;
};

// Writes base.shp/.shx (and base.dbf with the text column NAME) with
// shapelib.
void WriteShapefile(const QString &base, int type, const std::vector<TestShape> &shapes,
                    bool withDbf = true)
{
    QDir().mkpath(QFileInfo(base).path());
    const QByteArray name = base.toLatin1();
    SHPHandle shp = SHPCreate(name.constData(), type);
    QVERIFY(shp);
    for (const TestShape &s : shapes) {
        std::vector<int> starts;
        std::vector<double> x, y;
        for (const auto &part : s.parts) {
            starts.push_back(int(x.size()));
            for (const QPointF &p : part) {
                x.push_back(p.x());
                y.push_back(p.y());
            }
        }
        SHPObject *o = SHPCreateObject(type, -1, int(starts.size()), starts.data(), nullptr,
                                       int(x.size()), x.data(), y.data(), nullptr, nullptr);
        SHPWriteObject(shp, -1, o);
        SHPDestroyObject(o);
    }
    SHPClose(shp);
    if (!withDbf)
        return;
    DBFHandle dbf = DBFCreate(name.constData());
    QVERIFY(dbf);
    DBFAddField(dbf, "NAME", FTString, 32, 0);
    for (std::size_t i = 0; i < shapes.size(); ++i)
        DBFWriteStringAttribute(dbf, int(i), 0, shapes[i].label.constData());
    DBFClose(dbf);
}

void Truncate(const QString &name, qint64 size)
{
    QFile f(name);
    QVERIFY(f.resize(size));
}


// Sets the view: projection, magnification, centre (degrees), size.
void SetView(CGenMapWnd &map, bool flat, int mag, double lon = 0, double lat = 0, int w = 800,
             int h = 400)
{
    map.View().SetState(CentredViewState(flat, mag, lat, lon));
    map.Resize(w, h);
}

QColor PixelAt(const CGenMapWnd &map, const QImage &image, double lon, double lat)
{
    int x, y;
    map.GeoToScreen(lon, lat, x, y);
    return image.pixelColor(x, y);
}

// Pixels of the area that are not white (text is antialiased).
int CountInk(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) != kWhite;
    return n;
}

QImage Render(CGenMapWnd &map, int w = 800, int h = 400)
{
    QImage image = WhiteImage(w, h);
    QPainter painter(&image);
    map.Draw(painter);
    return image;
}

// Layer 1 of either kind drawing `file` (a vector file name or a shapefile
// path), followed by the extra keys.
QByteArray LayerSection(const QString &kind, const QByteArray &file, const QByteArray &keys)
{
    if (kind == QLatin1String("static"))
        return "[StaticVector_1]\nActive=1\nFileName=" + file + "\n" + keys;
    return "[Esri_1]\nActive=1\nFileName=" + file + "\n" + keys;
}

// The square 10 W..10 E, 5 S..5 N as layer 1 of the kind.
void WriteSquareLayer(const QString &kind)
{
    const auto square = Square(-10, -5, 10, 5);
    if (kind == QLatin1String("static"))
        WriteFile(QStringLiteral("vector/square.bin"), Doubles(Polyline(square)));
    else
        WriteShapefile(QStringLiteral("shapes/square"), SHPT_POLYGON, {{{square}, "SQ"}});
}

QByteArray SquareFile(const QString &kind)
{
    return kind == QLatin1String("static") ? "square.bin" : "shapes/square";
}

} // namespace

class TestMapLayers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Relief tiles and the image cache.
    void tileNames_data();
    void tileNames();
    void tileSizeByMagnification_data();
    void tileSizeByMagnification();
    void reliefWorldView();
    void reliefQuarterTile();
    void reliefOnlyFlatUpToMag12_data();
    void reliefOnlyFlatUpToMag12();
    void cacheKeyedByNameAndSize();
    void cacheWrap();
    void cacheBadImage();
    void cacheBoundedByBytes();
    void cacheSharesOneBlankPerSize();
    void reliefSkipsTilesOutsideTheView();

    // Static vector sets.
    void vectorFileSizes_data();
    void vectorFileSizes();
    void freeAndLoadData();
    void hiddenPartsSkipped_data();
    void hiddenPartsSkipped();
    void runsBeyondTheViewCut_data();
    void runsBeyondTheViewCut();
    void longPartsCut_data();
    void longPartsCut();
    void polygonPartLimit();
    void twoLayersAtOnce();
    void layeredBaseMatchesSequential_data();
    void layeredBaseMatchesSequential();

    // Both kinds of layer.
    void magnificationThreshold_data();
    void magnificationThreshold();
    void polygonLayers_data();
    void polygonLayers();
    void reliefPicturesLookedForAgainAfterInvalidate();
    void layerOrder();

    // Shapefile layers.
    void labelSize_data();
    void labelSize();
    void sameLabelDrawnOnce_data();
    void sameLabelDrawnOnce();
    void labelDrawnAtEveryPaint();
    void missingFiles_data();
    void missingFiles();
    void damagedShapefile_data();
    void damagedShapefile();
    void changesShowAtNextPaint();
    void shapeCrossingTheView();
    void globeShowsShapesBeyondExtent();

private:
    std::unique_ptr<WorkDir> m_dir;
};

void TestMapLayers::init()
{
    m_dir = std::make_unique<WorkDir>();
}

void TestMapLayers::cleanup()
{
    m_dir.reset();
}

void TestMapLayers::tileNames_data()
{
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("name");
    // The corners named in the relief tile description: 90 N 180 W and
    // 0, 90 E at level 1; 27 S 153 E at level 3; the quarter tile 27.25 S
    // 153.5 E (i = 1, j = 2: entry 6 "bc") at level 4.
    QTest::newRow("90 N 180 W") << -90.0 << -180.0 << 90.0 << "./relief/deg90/sh-90-180.png";
    QTest::newRow("equator 90 E") << 0.0 << 90.0 << 90.0 << "./relief/deg90/sh+00+090.png";
    QTest::newRow("10 deg") << -10.0 << -20.0 << 10.0 << "./relief/deg10/sh-10-020.png";
    QTest::newRow("1 deg") << 27.0 << 153.0 << 1.0 << "./relief/min60/sh+27+153.png";
    QTest::newRow("quarter bc") << 27.25 << 153.5 << 0.25 << "./relief/min15/sh+27+153_bc.png";
    // Entries 0, 15 and 8 of the quarter code table.
    QTest::newRow("quarter aa") << 27.0 << 153.0 << 0.25 << "./relief/min15/sh+27+153_aa.png";
    QTest::newRow("quarter dd") << 27.75 << 153.75 << 0.25 << "./relief/min15/sh+27+153_dd.png";
    QTest::newRow("quarter ca") << 27.5 << 153.0 << 0.25 << "./relief/min15/sh+27+153_ca.png";
    // North and west: the fractions count away from the whole degree.
    QTest::newRow("quarter north west") << -10.25 << -20.5 << 0.25
                                        << "./relief/min15/sh-10-020_bc.png";
    QTest::newRow("quarter just north") << -0.25 << 0.0 << 0.25
                                        << "./relief/min15/sh-00+000_ac.png";
}

void TestMapLayers::tileNames()
{
    QFETCH(double, s);
    QFETCH(double, lon);
    QFETCH(double, size);
    QFETCH(QString, name);
    QCOMPARE(TileName(QStringLiteral("./relief/"), s, lon, size), name);
}

void TestMapLayers::tileSizeByMagnification_data()
{
    QTest::addColumn<int>("t1");
    QTest::addColumn<int>("t2");
    QTest::addColumn<int>("t3");
    QTest::addColumn<int>("mag");
    QTest::addColumn<double>("size");
    // Defaults 1, 4, 8: 90 deg at 1, 10 deg at 2..4, 1 deg at 5..8,
    // quarter degrees from 9.
    QTest::newRow("default 1") << 1 << 4 << 8 << 1 << 90.0;
    QTest::newRow("default 2") << 1 << 4 << 8 << 2 << 10.0;
    QTest::newRow("default 4") << 1 << 4 << 8 << 4 << 10.0;
    QTest::newRow("default 5") << 1 << 4 << 8 << 5 << 1.0;
    QTest::newRow("default 8") << 1 << 4 << 8 << 8 << 1.0;
    QTest::newRow("default 9") << 1 << 4 << 8 << 9 << 0.25;
    QTest::newRow("default 12") << 1 << 4 << 8 << 12 << 0.25;
    QTest::newRow("custom 2") << 2 << 6 << 10 << 2 << 90.0;
    QTest::newRow("custom 10") << 2 << 6 << 10 << 10 << 1.0;
    // Out of order: the later test overrides the earlier.
    QTest::newRow("overlapping") << 5 << 8 << 3 << 4 << 0.25;
}

void TestMapLayers::tileSizeByMagnification()
{
    QFETCH(int, t1);
    QFETCH(int, t2);
    QFETCH(int, t3);
    QFETCH(int, mag);
    QFETCH(double, size);
    QCOMPARE(ReliefTileSize(mag, {{t1, t2, t3}}), size);
}

// World view 800 x 400 (-180..180, -90..90): 90 degree tiles of
// Trunc(800 / 360 * 90 + 1) = 201 pixels; rows from 180 N (one before the
// view) to 90 S, columns from 270 W to 90 E: 15 tiles.
void TestMapLayers::reliefWorldView()
{
    WriteFile(QStringLiteral("velm.ini"), "[Spatial]\nShadeActive=1\n");
    WritePng(QStringLiteral("blank.png"), kGreen);
    WritePng(QStringLiteral("relief/deg90/sh-90-180.png"), kRed);
    WritePng(QStringLiteral("relief/deg90/sh+00+090.png"), kBlue);
    CGenMapWnd map;
    SetView(map, true, 1);

    StdoutCapture first;
    QImage image = Render(map);
    const QByteArray out1 = first.finish();
    QVERIFY2(out1.contains("CGenMapWnd::drawShadeR - rMag=180.000000\n"), out1);
    QVERIFY2(out1.contains("img cache - requests: 16 hit: 0 miss: 15 effect: 0%\n"), out1);
    QCOMPARE(image.pixelColor(50, 50), kRed);     // 157.5 W, 67.5 N
    QCOMPARE(image.pixelColor(700, 300), kBlue);  // 135 E, 45 S
    QCOMPARE(image.pixelColor(300, 300), kGreen); // 45 W, 45 S: no tile file

    // An unchanged view finds every tile in the cache.
    StdoutCapture second;
    image = Render(map);
    const QByteArray out2 = second.finish();
    QVERIFY2(out2.contains("img cache - requests: 16 hit: 15 miss: 0 effect: 93%\n"), out2);
    QCOMPARE(image.pixelColor(50, 50), kRed);
}

// At magnification 9 the quarter-degree tile 27.25..27.5 S, 153.5..153.75 E
// is min15/sh+27+153_bc.png.
void TestMapLayers::reliefQuarterTile()
{
    WriteFile(QStringLiteral("velm.ini"), "[Spatial]\nShadeActive=1\n");
    WritePng(QStringLiteral("blank.png"), kGreen);
    WritePng(QStringLiteral("relief/min15/sh+27+153_bc.png"), kRed);
    CGenMapWnd map;
    SetView(map, true, 9, 153.6, -27.4);
    const QImage image = Render(map);
    QCOMPARE(PixelAt(map, image, 153.51, -27.26), kRed);
    QCOMPARE(PixelAt(map, image, 153.74, -27.49), kRed);
    QCOMPARE(PixelAt(map, image, 153.76, -27.4), kGreen);
    QCOMPARE(PixelAt(map, image, 153.6, -27.51), kGreen);
}

void TestMapLayers::reliefOnlyFlatUpToMag12_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("mag");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("flat 12") << true << 12 << true;
    QTest::newRow("flat 13") << true << 13 << false;
    QTest::newRow("globe 1") << false << 1 << false;
}

void TestMapLayers::reliefOnlyFlatUpToMag12()
{
    QFETCH(bool, flat);
    QFETCH(int, mag);
    QFETCH(bool, drawn);
    WriteFile(QStringLiteral("velm.ini"), "[Spatial]\nShadeActive=1\n");
    WritePng(QStringLiteral("blank.png"), kGreen);
    WriteReliefLevels();
    CGenMapWnd map;
    SetView(map, flat, mag);
    StdoutCapture capture;
    const QImage image = Render(map);
    const QByteArray out = capture.finish();
    QCOMPARE(out.contains("drawShadeR"), drawn);
    QCOMPARE(out.contains("img cache"), drawn);
    QCOMPARE(image.pixelColor(410, 190) == kGreen, drawn);
}

void TestMapLayers::cacheKeyedByNameAndSize()
{
    WritePng(QStringLiteral("a.png"), kRed);
    WritePng(QStringLiteral("b.png"), kBlue);
    ImageCache cache;
    ImageCacheStats stats;
    const QImage a = *cache.get(QStringLiteral("a.png"), QSize(20, 10), &stats);
    QCOMPARE(a.size(), QSize(20, 10));
    QCOMPARE(a.pixelColor(19, 9), kRed);
    cache.get(QStringLiteral("a.png"), QSize(20, 10), &stats);  // hit
    cache.get(QStringLiteral("a.png"), QSize(20, 11), &stats);  // other size
    const QImage b = *cache.get(QStringLiteral("b.png"), QSize(20, 10), &stats);
    QCOMPARE(b.pixelColor(0, 0), kBlue);
    QCOMPARE(stats.requests, 4);
    QCOMPARE(stats.hits, 1);
    QCOMPARE(stats.misses, 3);
    QCOMPARE(cache.storedCount(), 3);
}

// Entries 0..510 fill in turn; the next new image wraps (kept nowhere), the
// one after it replaces entry 0.
void TestMapLayers::cacheWrap()
{
    WritePng(QStringLiteral("blank.png"), kGreen, 2);
    ImageCache cache;
    const QSize size(4, 4);
    for (int i = 0; i < 511; ++i)
        cache.get(QStringLiteral("t%1").arg(i), size);
    QCOMPARE(cache.storedCount(), 511);
    QCOMPARE(cache.nextIndex(), 511);

    StdoutCapture capture;
    const QImage *wrapped = cache.get(QStringLiteral("t511"), size);
    QCOMPARE(capture.finish(), QByteArray("cache wrap\n"));
    QCOMPARE(wrapped->pixelColor(3, 3), kGreen);  // drawn all the same
    QCOMPARE(cache.nextIndex(), 0);
    QCOMPARE(cache.storedCount(), 511);

    cache.get(QStringLiteral("t512"), size);  // into entry 0, replacing t0
    QCOMPARE(cache.nextIndex(), 1);
    ImageCacheStats stats;
    cache.get(QStringLiteral("t1"), size, &stats);
    QCOMPARE(stats.hits, 1);
    cache.get(QStringLiteral("t512"), size, &stats);
    QCOMPARE(stats.hits, 2);
    cache.get(QStringLiteral("t0"), size, &stats);
    cache.get(QStringLiteral("t511"), size, &stats);
    QCOMPARE(stats.misses, 2);
}

void TestMapLayers::cacheBadImage()
{
    WriteFile(QStringLiteral("bad.png"), "\x89PNG\r\n\x1a\nnot really");
    ImageCache cache;
    {
        // Without a blank image either: nothing to draw.
        StdoutCapture capture;
        QVERIFY(cache.get(QStringLiteral("bad.png"), QSize(8, 8))->isNull());
        QVERIFY(capture.finish().contains("ImageCache::get - bad image - bad.png\n"));
        QVERIFY(cache.get(QStringLiteral("missing.png"), QSize(8, 8))->isNull());
        QVERIFY(cache.get(QStringLiteral("missing.png"), QSize(0, 8))->isNull());
    }
    WritePng(QStringLiteral("blank.png"), kGreen);
    const QImage *image = cache.get(QStringLiteral("bad.png"), QSize(6, 6));
    QCOMPARE(image->size(), QSize(6, 6));
    QCOMPARE(image->pixelColor(5, 5), kGreen);
}

// Scaled images are dropped, oldest first, so that the bytes held stay
// within the bound; the entries still number 512 at most.
void TestMapLayers::cacheBoundedByBytes()
{
    const QSize size(64, 64);  // 16 KiB each in RGB32
    const qint64 imageBytes = 64 * 64 * 4;
    const QColor colours[] = {kRed, kGreen, kBlue, kCyan, kMagenta};
    for (int i = 0; i < 20; ++i)
        WritePng(QStringLiteral("t%1.png").arg(i), colours[i % 5]);
    ImageCache cache(6 * imageBytes + 100);

    for (int i = 0; i < 20; ++i) {
        const QImage *image = cache.get(QStringLiteral("t%1.png").arg(i), size);
        QCOMPARE(image->pixelColor(63, 63), colours[i % 5]);  // drawn all the same
        QVERIFY(cache.storedBytes() <= 6 * imageBytes + 100);
    }
    QCOMPARE(cache.storedBytes(), 6 * imageBytes);
    QCOMPARE(cache.peakBytes(), 6 * imageBytes);
    QCOMPARE(cache.storedCount(), 6);
    // The six newest are kept, the oldest went first.
    ImageCacheStats stats;
    for (int i = 14; i < 20; ++i)
        cache.get(QStringLiteral("t%1.png").arg(i), size, &stats);
    QCOMPARE(stats.hits, 6);
    cache.get(QStringLiteral("t0.png"), size, &stats);
    QCOMPARE(stats.misses, 1);

    // An image larger than the whole bound is drawn but not kept.
    const QImage *big = cache.get(QStringLiteral("t1.png"), QSize(256, 256), &stats);
    QCOMPARE(big->size(), QSize(256, 256));
    QVERIFY(cache.storedBytes() <= 6 * imageBytes + 100);
    cache.get(QStringLiteral("t1.png"), QSize(256, 256), &stats);
    QCOMPARE(stats.misses, 3);
}

// Tiles that have no file all show the blank image: one scaled copy per
// size serves them all.
void TestMapLayers::cacheSharesOneBlankPerSize()
{
    WritePng(QStringLiteral("blank.png"), kGreen);
    ImageCache cache;
    for (int i = 0; i < 50; ++i)
        QCOMPARE(cache.get(QStringLiteral("missing%1.png").arg(i), QSize(64, 64))->pixelColor(0, 0),
                 kGreen);
    QCOMPARE(cache.storedCount(), 50);
    QCOMPARE(cache.storedBytes(), qint64(64 * 64 * 4));
    for (int i = 0; i < 50; ++i)
        cache.get(QStringLiteral("missing%1.png").arg(i), QSize(32, 32));
    QCOMPARE(cache.storedBytes(), qint64(64 * 64 * 4 + 32 * 32 * 4));
    // Still found by name and size.
    ImageCacheStats stats;
    cache.get(QStringLiteral("missing7.png"), QSize(64, 64), &stats);
    QCOMPARE(stats.hits, 1);
}

// Flat 800 x 400 at magnification 2 centred on 153.6 E, 27.4 S: 10 degree
// tiles of 45 pixels. The column before the view's west edge lies wholly
// left of the view (x -60..-16): its ten tiles are not scaled. Every pixel
// is still covered.
void TestMapLayers::reliefSkipsTilesOutsideTheView()
{
    WriteFile(QStringLiteral("velm.ini"), "[Spatial]\nShadeActive=1\n");
    WritePng(QStringLiteral("blank.png"), kGreen);
    WriteReliefLevels();
    CGenMapWnd map;
    SetView(map, true, 2, 153.6, -27.4);

    StdoutCapture capture;
    const QImage image = Render(map);
    const QByteArray out = capture.finish();
    // 10 rows of 19 columns, plus the one the counter starts with.
    QVERIFY2(out.contains("img cache - requests: 191 hit: 0 miss: 190 effect: 0%\n"), out);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            QVERIFY(image.pixelColor(x, y) != kWhite);
}

void TestMapLayers::vectorFileSizes_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one double") << 8 << 0;
    QTest::newRow("one pair") << 16 << 2;
    QTest::newRow("pair and a half") << 24 << 2;
    QTest::newRow("odd byte") << 33 << 4;
}

void TestMapLayers::vectorFileSizes()
{
    QFETCH(int, bytes);
    QFETCH(int, count);
    WriteFile(QStringLiteral("vector/v.bin"), Doubles({1, -2, 3, -4, 5}).left(bytes));
    WriteFile(QStringLiteral("velm.ini"), "[StaticVector_2]\nActive=1\nFileName=v.bin\n"
                                          "[StaticVector_3]\nActive=1\nFileName=none.bin\n"
                                          "[StaticVector_4]\nActive=0\nFileName=v.bin\n");
    StdoutCapture capture;
    CGenMapWnd map;
    const QByteArray out = capture.finish();
    QVERIFY2(out.contains("CGenMapWnd::LoadData\nn=2, section=StaticVector_2\n"
                          "CGenMapWnd::LoadData - ./vector/v.bin ["
                          + QByteArray::number(bytes) + " bytes]\n"),
             out);
    QVERIFY2(out.contains("n=3, section=StaticVector_3\n"
                          "CGenMapWnd::LoadData - file bad - ./vector/none.bin\n"),
             out);
    QVERIFY(!out.contains("StaticVector_4"));
    QCOMPARE(map.Buffer(2).Count(), count);
    if (count >= 2)
        QCOMPARE(map.Buffer(2).Data()[1], -2.0);
    QCOMPARE(map.Buffer(3).Count(), 0);
    QCOMPARE(map.Buffer(4).Count(), 0);
    QImage image = WhiteImage(800, 400);
    QPainter painter(&image);
    map.Draw(painter);  // draws what there is
}

void TestMapLayers::freeAndLoadData()
{
    WriteFile(QStringLiteral("vector/a.bin"), Doubles(Polyline({{0, 0}, {1, 1}})));
    WriteFile(QStringLiteral("velm.ini"), "[StaticVector_15]\nActive=1\nFileName=a.bin\n"
                                          "[StaticVector_16]\nActive=0\nFileName=a.bin\n");
    CGenMapWnd map;
    QCOMPARE(map.Buffer(15).Count(), 6);
    QCOMPARE(map.Buffer(16).Count(), 0);
    map.FreeData();
    for (int i = 0; i < CGenMapWnd::kVertexBufferCount; ++i)
        QCOMPARE(map.Buffer(i).Count(), 0);
    QCOMPARE(map.Buffer(0).Capacity(), 0);

    // What the airspace command does: switch the sets, then reload.
    WriteFile(QStringLiteral("velm.ini"), "[StaticVector_15]\nActive=0\nFileName=a.bin\n"
                                          "[StaticVector_16]\nActive=1\nFileName=a.bin\n");
    map.LoadData();
    QCOMPARE(map.Buffer(0).Capacity(), CGenMapWnd::kScratchCapacity);
    QCOMPARE(map.Buffer(15).Count(), 0);
    QCOMPARE(map.Buffer(16).Count(), 6);
}

void TestMapLayers::hiddenPartsSkipped_data()
{
    QTest::addColumn<bool>("polygon");
    QTest::addColumn<int>("mag");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("lon");
    QTest::newRow("lines, mag 2") << false << 2 << true << 0.0;
    QTest::newRow("lines, mag 4") << false << 4 << true << 0.0;
    QTest::newRow("polygons, mag 3") << true << 3 << true << 0.0;
    QTest::newRow("polygons, mag 5") << true << 5 << true << 0.0;
    QTest::newRow("globe lines, mag 1") << false << 1 << false << 0.0;
    QTest::newRow("globe lines, mag 2, turned") << false << 2 << false << 100.0;
    QTest::newRow("globe polygons, mag 1, turned") << true << 1 << false << -150.0;
    QTest::newRow("globe polygons, mag 4") << true << 4 << false << 30.0;
}

// The flat view leaves out the parts wholly outside it, the globe those
// wholly on its far side and projects the rest from the vertices' unit
// vectors; the picture is the one the whole buffer draws, wide pens and
// decimation included.
void TestMapLayers::hiddenPartsSkipped()
{
    QFETCH(bool, polygon);
    QFETCH(int, mag);
    QFETCH(bool, flat);
    QFETCH(double, lon);
    // Small rings and strokes around the edges of the view, some just
    // outside it; a leading part without a marker.
    std::vector<double> v{-12, -1, -11, -2, -10, -1};
    unsigned seed = 7;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 10000) / 10000;
    };
    // The globe's parts lie all round it, many across its rim.
    const double spreadX = flat ? 60 : 180, spreadY = flat ? 30 : 80;
    for (int i = 0; i < 600; ++i) {
        const double cx = -spreadX + 2 * spreadX * next(), cy = -spreadY + 2 * spreadY * next(),
                     r = 0.05 + (flat ? 2 : 8) * next();
        const std::vector<double> part = Polyline(DenseSquare(cx - r, cy - r, cx + r, cy + r));
        v.insert(v.end(), part.begin(), part.end());
    }
    WriteFile(QStringLiteral("vector/parts.bin"), Doubles(v));
    WriteFile(QStringLiteral("velm.ini"),
              QByteArray("[StaticVector_1]\nActive=1\nFileName=parts.bin\nnWidth=6\n"
                         "crColor=16711680\ncrFill=255\nIsPolygon=")
                  + (polygon ? "1" : "0") + "\n");
    CGenMapWnd map;
    SetView(map, flat, mag, lon);
    QImage skipped = WhiteImage(800, 400);
    {
        QPainter painter(&skipped);
        map.DrawStaticSets(painter);
    }
    QImage whole = WhiteImage(800, 400);
    {
        QPainter painter(&whole);
        painter.setPen(QPen(kRed, 6));
        if (polygon) {
            painter.setBrush(kBlue);
            FillPolygonBuffer(painter, map.View(), map.Buffer(1));
        } else {
            DrawPolylineBuffer(painter, map.View(), map.Buffer(1));
        }
    }
    QVERIFY(CountInk(whole, whole.rect()) > 1000);
    QCOMPARE(skipped, whole);
}

void TestMapLayers::runsBeyondTheViewCut_data()
{
    QTest::addColumn<int>("vertices");
    QTest::addColumn<double>("west");
    QTest::addColumn<double>("east");
    // 16 vertices a run: the last run whole, of one vertex, of nine.
    QTest::newRow("ends beyond, last run whole") << 992 << 40.0 << 60.0;
    QTest::newRow("last run of one vertex") << 993 << 40.0 << 60.0;
    QTest::newRow("last run of nine") << 1001 << 40.0 << 60.0;
    QTest::newRow("ends inside") << 1001 << 40.0 << 200.0;
    QTest::newRow("starts inside") << 1001 << -5.0 << 60.0;
}

// A long part mostly outside the box is passed with the runs beyond one
// side of it cut to their ends; the vertices in the box and the part's
// ends stay; no scratch passes it whole.
void TestMapLayers::runsBeyondTheViewCut()
{
    QFETCH(int, vertices);
    QFETCH(double, west);
    QFETCH(double, east);
    std::vector<double> pairs{9999, 9999};
    for (int i = 0; i < vertices; ++i) {
        pairs.push_back(i * 0.1);
        pairs.push_back(0.0);
    }
    PartIndex index;
    index.Build(pairs.data(), int(pairs.size()));
    const PartIndex::Box box{west, east, -1, 1};
    std::vector<double> scratch;
    std::vector<double> passed;
    index.ForEachPartIn(box, &scratch, [&](const double *p, int count) { passed.assign(p, p + count); });
    QCOMPARE(passed[0], 9999.0);
    QCOMPARE(passed[2], 0.0);
    QCOMPARE(passed[passed.size() - 2], pairs[pairs.size() - 2]);
    int inside = 0, expected = 0;
    for (std::size_t i = 2; i < passed.size(); i += 2)
        inside += passed[i] >= west && passed[i] <= east;
    for (std::size_t i = 2; i < pairs.size(); i += 2)
        expected += pairs[i] >= west && pairs[i] <= east;
    QCOMPARE(inside, expected);
    // Besides those: the runs across the box's sides, the first vertex of
    // each side's path, and the part's ends.
    QVERIFY(int(passed.size() / 2) <= 1 + expected + 2 * PartIndex::kRunPairs + 4);

    index.ForEachPartIn(box, nullptr, [&](const double *p, int count) { passed.assign(p, p + count); });
    QCOMPARE(passed, pairs);
}

void TestMapLayers::longPartsCut_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("polygon");
    QTest::addColumn<int>("mag");
    for (const char *kind : {"static", "shape"}) {
        for (int mag : {4, 6, 9}) {
            QTest::addRow("%s lines, mag %d", kind, mag) << kind << false << mag;
            QTest::addRow("%s polygons, mag %d", kind, mag) << kind << true << mag;
        }
    }
}

// Rings of thousands of vertices that wind in and out of the view many
// times, as a detailed coastline does when zoomed in: with the runs beyond
// the view cut, the picture is the one the whole rings draw.
void TestMapLayers::longPartsCut()
{
    QFETCH(QString, kind);
    QFETCH(bool, polygon);
    QFETCH(int, mag);
    const double half = 180.0 / std::pow(2.0, mag - 1);  // half the view's width, degrees
    std::vector<std::vector<QPointF>> rings;
    for (int r = 0; r < 3; ++r) {
        std::vector<QPointF> ring;
        const double cx = 3 + half * 0.3 * r, cy = 1 - half * 0.1 * r;
        const int n = 4000;
        for (int i = 0; i <= n; ++i) {
            const double a = 2 * std::acos(-1.0) * (i % n) / n;
            const double radius = half * (0.9 + 0.6 * std::sin(7 * a + r) + 0.25 * std::sin(53 * a));
            ring.emplace_back(cx + radius * std::cos(a), cy + 0.5 * radius * std::sin(a));
        }
        rings.push_back(ring);
    }
    std::vector<double> all;
    for (const auto &ring : rings) {
        const std::vector<double> part = Polyline(ring);
        all.insert(all.end(), part.begin(), part.end());
    }
    if (kind == QLatin1String("static"))
        WriteFile(QStringLiteral("vector/rings.bin"), Doubles(all));
    else
        WriteShapefile(QStringLiteral("shapes/rings"), polygon ? SHPT_POLYGON : SHPT_ARC,
                       {{rings, "R"}}, false);
    WriteFile(QStringLiteral("velm.ini"),
              LayerSection(kind, kind == QLatin1String("static") ? "rings.bin" : "shapes/rings",
                           QByteArray("nWidth=6\ncrColor=16711680\ncrFill=255\nIsPolygon=")
                               + (polygon ? "1" : "0") + "\n"));
    CGenMapWnd map;
    SetView(map, true, mag, 3, 1);
    QImage cut = WhiteImage(800, 400);
    {
        QPainter painter(&cut);
        painter.setPen(QPen(kRed, 6));
        painter.setBrush(kBlue);
        if (kind == QLatin1String("static"))
            map.DrawStaticSets(painter);
        else
            map.DrawShapefileLayers(painter);
    }
    QImage whole = WhiteImage(800, 400);
    {
        QPainter painter(&whole);
        painter.setPen(QPen(kRed, 6));
        painter.setBrush(kBlue);
        for (std::size_t at = 0, next = 0; at < all.size(); at = next) {
            next = at + 2;
            while (next < all.size() && all[next] != 9999)
                next += 2;
            if (polygon)
                FillPolygonPairs(painter, map.View(), all.data() + at, int(next - at));
            else
                DrawPolylinePairs(painter, map.View(), all.data() + at, int(next - at));
        }
    }
    QVERIFY(CountInk(whole, whole.rect()) > 1000);
    QVERIFY(CountInk(whole, whole.rect()) < 800 * 400);
    QCOMPARE(cut, whole);
}

// The lower part is painted on another thread straight onto the image, the
// upper one laid over it: the picture of painting them one after the other.
void TestMapLayers::twoLayersAtOnce()
{
    // The upper part waits until the lower one has started: they run at
    // the same time.
    QSemaphore lowerStarted;
    QThread *lowerThread = nullptr;
    bool together = false;
    const auto lower = [&](QPainter &p) {
        lowerThread = QThread::currentThread();
        lowerStarted.release();
        p.fillRect(10, 10, 100, 60, kRed);
        p.setPen(QPen(kGreen, 3));
        p.drawLine(0, 0, 199, 99);
    };
    const auto upper = [&](QPainter &p) {
        together = lowerStarted.tryAcquire(1, 10000);
        p.fillRect(60, 30, 100, 60, kBlue);
        p.setPen(QPen(kMagenta, 1));
        p.drawEllipse(QPoint(100, 50), 30, 20);
    };
    QImage layered = WhiteImage(200, 100);
    {
        QPainter painter(&layered);
        QVERIFY(TwoLayerPainter::Suits(painter));
        TwoLayerPainter two;
        two.Paint(painter, lower, upper);
    }
    QVERIFY(together);
    QVERIFY(lowerThread && lowerThread != QThread::currentThread());
    QImage sequential = WhiteImage(200, 100);
    {
        QPainter painter(&sequential);
        lower(painter);
        upper(painter);
    }
    QCOMPARE(layered, sequential);

    // Painters it cannot split: a transform, a clip, another composition.
    QImage image = WhiteImage(20, 20);
    QPainter painter(&image);
    painter.translate(1, 0);
    QVERIFY(!TwoLayerPainter::Suits(painter));
    painter.resetTransform();
    painter.setClipRect(0, 0, 10, 10);
    QVERIFY(!TwoLayerPainter::Suits(painter));
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    QVERIFY(!TwoLayerPainter::Suits(painter));
}

void TestMapLayers::layeredBaseMatchesSequential_data()
{
    QTest::addColumn<bool>("flat");
    QTest::newRow("flat") << true;
    QTest::newRow("globe") << false;
}

// A base with static sets enough to paint it in two parts at once, and a
// labelled shapefile layer over them: the same picture as painted in one
// part (a clipped painter), but for the rounding of the labels' edges.
void TestMapLayers::layeredBaseMatchesSequential()
{
    QFETCH(bool, flat);
    std::vector<double> v;
    for (int ring = 0; ring < 40; ++ring) {
        const double cx = -170 + ring * 8.5, cy = -60 + (ring % 12) * 10;
        const std::vector<double> part = Polyline(DenseSquare(cx - 3, cy - 3, cx + 3, cy + 3));
        for (int copy = 0; copy < 8; ++copy)
            v.insert(v.end(), part.begin(), part.end());
    }
    QVERIFY(v.size() / 2 >= std::size_t(CGenMapWnd::kLayeredMinVertices));
    WriteFile(QStringLiteral("vector/rings.bin"), Doubles(v));
    std::vector<TestShape> shapes;
    for (int i = 0; i < 6; ++i) {
        const double x = -150 + 50 * i, y = -40 + 15 * i;
        shapes.push_back({{Square(x, y, x + 20, y + 10)}, "Shape " + QByteArray::number(i)});
    }
    WriteShapefile(QStringLiteral("shapes/labelled"), SHPT_POLYGON, shapes);
    WriteFile(QStringLiteral("velm.ini"),
              "[StaticVector_1]\nActive=1\nFileName=rings.bin\nnWidth=2\ncrColor=16711680\ncrFill=255\n"
              "IsPolygon=1\n"
              "[Esri_1]\nActive=1\nFileName=shapes/labelled\nnTxtField=0\nrFontScale=8\ncrColor=65280\n");
    CGenMapWnd map;
    SetView(map, flat, 1);
    QImage layered = WhiteImage(800, 400);
    {
        QPainter painter(&layered);
        QVERIFY(TwoLayerPainter::Suits(painter));
        map.DrawBase(painter);
    }
    QImage sequential = WhiteImage(800, 400);
    {
        QPainter painter(&sequential);
        painter.setClipRect(sequential.rect());
        map.DrawBase(painter);
    }
    QVERIFY(CountInk(sequential, sequential.rect()) > 1000);
    int largest = 0;
    for (int y = 0; y < layered.height(); ++y) {
        for (int x = 0; x < layered.width(); ++x) {
            const QRgb a = layered.pixel(x, y), b = sequential.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
        }
    }
    QVERIFY2(largest <= 2, qPrintable(QString::number(largest)));
}

// A part of more than 128000 used vertices restarts its collection once.
void TestMapLayers::polygonPartLimit()
{
    MapViewState s;
    s.flatWorld = true;
    s.mag = 4;
    MapView view;
    view.SetState(s);
    view.Resize(400, 200);
    std::vector<double> pairs{9999, 9999};
    const int n = kMaxPolygonPoints + 1000;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::acos(-1.0) * i / n;
        pairs.push_back(10 * std::cos(a));
        pairs.push_back(10 * std::sin(a));
    }
    QImage image = WhiteImage(400, 200);
    QPainter painter(&image);
    StdoutCapture capture;
    FillPolygonPairs(painter, view, pairs.data(), int(pairs.size()));
    QCOMPARE(capture.finish(), QByteArray("WARNING - ctr >= MAX_POLY\n"));
}

void TestMapLayers::magnificationThreshold_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("mag");
    QTest::addColumn<bool>("visible");
    for (const char *kind : {"static", "shape"}) {
        QTest::addRow("%s mag 4", kind) << kind << QByteArray("magTH=5\n") << 4 << false;
        QTest::addRow("%s mag 5", kind) << kind << QByteArray("magTH=5\n") << 5 << true;
    }
    // A coarse outline that gives way to a detailed one beyond 4.
    QTest::newRow("static up to 4, mag 4") << "static" << QByteArray("magMax=4\n") << 4 << true;
    QTest::newRow("static up to 4, mag 5") << "static" << QByteArray("magMax=4\n") << 5 << false;
    QTest::newRow("static up to 5, mag 5") << "static" << QByteArray("magMax=5\n") << 5 << true;
    QTest::newRow("static no limit, mag 5") << "static" << QByteArray("magMax=0\n") << 5 << true;
}

void TestMapLayers::magnificationThreshold()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, keys);
    QFETCH(int, mag);
    QFETCH(bool, visible);
    WriteSquareLayer(kind);
    WriteFile(QStringLiteral("velm.ini"),
              LayerSection(kind, SquareFile(kind), keys + "crColor=16711680\nnWidth=3\n"));
    CGenMapWnd map;
    SetView(map, true, mag);
    const QImage image = Render(map);
    QCOMPARE(PixelAt(map, image, 3, 5) == kRed, visible);
}

void TestMapLayers::polygonLayers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QColor>("inside");
    QTest::addColumn<QColor>("edge");
    for (const char *kind : {"static", "shape"}) {
        QTest::addRow("%s filled", kind) << kind << "fill" << kBlue << kRed;
        // Under relief the polygon layer is not drawn: the relief shows
        // (here nothing, as the level's only tile is elsewhere and there
        // is no blank image).
        QTest::addRow("%s under relief", kind) << kind << "relief" << kWhite << kWhite;
        // Relief on, but no picture of this magnification's level: the
        // land is filled as with relief off.
        QTest::addRow("%s where relief ends", kind) << kind << "no relief pictures" << kBlue << kRed;
        QTest::addRow("%s printing", kind) << kind << "print" << kWhite << kRed;
    }
}

void TestMapLayers::polygonLayers()
{
    QFETCH(QString, kind);
    QFETCH(QString, mode);
    QFETCH(QColor, inside);
    QFETCH(QColor, edge);
    WriteSquareLayer(kind);
    WriteFile(QStringLiteral("velm.ini"),
              LayerSection(kind, SquareFile(kind),
                           "IsPolygon=1\ncrColor=16711680\ncrFill=255\nnWidth=1\n")
                  + "[Spatial]\nShadeActive=" + (mode.contains(QLatin1String("relief")) ? "1" : "0")
                  + "\n");
    if (mode == QLatin1String("relief"))
        WritePng(QStringLiteral("relief/deg10/sh+80+170.png"), kGreen);
    CGenMapWnd map;
    SetView(map, true, 4);
    map.SetFillPolygons(mode != QLatin1String("print"));
    const QImage image = Render(map);
    QCOMPARE(PixelAt(map, image, 3, 2), inside);
    QCOMPARE(PixelAt(map, image, 3, -5), edge);
}

// Whether the relief level has pictures is kept per view; pictures that
// appear later are found after InvalidateBase (Refresh), not before.
void TestMapLayers::reliefPicturesLookedForAgainAfterInvalidate()
{
    WriteSquareLayer(QStringLiteral("static"));
    WriteFile(QStringLiteral("velm.ini"),
              LayerSection(QStringLiteral("static"), SquareFile(QStringLiteral("static")),
                           "IsPolygon=1\ncrColor=16711680\ncrFill=255\nnWidth=1\n")
                  + "[Spatial]\nShadeActive=1\n");
    CGenMapWnd map;
    SetView(map, true, 4);
    QCOMPARE(PixelAt(map, Render(map), 3, 2), kBlue);   // no picture: filled
    WritePng(QStringLiteral("relief/deg10/sh+80+170.png"), kGreen);
    QCOMPARE(PixelAt(map, Render(map), 3, 2), kBlue);   // the answer is kept
    map.InvalidateBase();
    QCOMPARE(PixelAt(map, Render(map), 3, 2), kWhite);  // relief now: no fill
}

// Relief, static sets 1..23, shapefile layers 1..23, graticule: each over
// the one before. Flat 800 x 400 at magnification 4 (22.5 W..22.5 E,
// 11.25 S..11.25 N).
void TestMapLayers::layerOrder()
{
    WritePng(QStringLiteral("blank.png"), kGreen);
    WritePng(QStringLiteral("relief/deg10/sh+80+170.png"), kGreen);   // the level has pictures
    WriteFile(QStringLiteral("vector/h.bin"), Doubles(Polyline({{-20, 5}, {20, 5}})));
    WriteFile(QStringLiteral("vector/v.bin"), Doubles(Polyline({{5, -10}, {5, 10}})));
    WriteShapefile(QStringLiteral("v"), SHPT_ARC, {{{{{-5, -10}, {-5, 10}}}, ""}});
    WriteShapefile(QStringLiteral("h"), SHPT_ARC, {{{{{-20, 0}, {20, 0}}}, ""}});
    WriteFile(QStringLiteral("velm.ini"),
              "[Spatial]\nShadeActive=1\n"
              "[StaticVector_1]\nActive=1\nFileName=h.bin\ncrColor=16711680\nnWidth=5\n"
              "[StaticVector_2]\nActive=1\nFileName=v.bin\ncrColor=65535\nnWidth=5\n"
              "[Esri_1]\nActive=1\nFileName=v\ncrColor=255\nnWidth=5\n"
              "[Esri_2]\nActive=1\nFileName=h\ncrColor=16711935\nnWidth=5\n");
    CGenMapWnd map;
    SetView(map, true, 4);
    const QImage image = Render(map);
    QCOMPARE(PixelAt(map, image, 10, -5), kGreen);  // relief at the bottom
    QCOMPARE(PixelAt(map, image, 10, 5), kRed);     // static set 1 over it
    QCOMPARE(PixelAt(map, image, 5, 5), kCyan);     // set 2 over set 1
    QCOMPARE(PixelAt(map, image, -5, 5), kBlue);    // shapefile 1 over the sets
    QCOMPARE(PixelAt(map, image, -5, 0.2), kBlue);
    QCOMPARE(PixelAt(map, image, -5, 0.05), kMagenta);  // shapefile 2 over 1
    // The graticule's equator on top of shapefile 2 (the meridian at 15 E
    // shows its colour).
    const QColor graticule = PixelAt(map, image, 15, 8);
    QVERIFY(graticule != kGreen);
    QCOMPARE(PixelAt(map, image, 10, 0), graticule);
    QCOMPARE(PixelAt(map, image, 10, 0.1), kMagenta);
}

void TestMapLayers::labelSize_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("mag");
    QTest::addColumn<bool>("drawn");
    // Size Trunc(mag * scale * 1.2), drawn when size * 1.1 >= 6.
    QTest::newRow("scale 1, mag 4") << 1.0 << 4 << false;
    QTest::newRow("scale 1, mag 5") << 1.0 << 5 << true;
    QTest::newRow("scale 0.5, mag 9") << 0.5 << 9 << false;
    QTest::newRow("scale 0.5, mag 10") << 0.5 << 10 << true;
}

void TestMapLayers::labelSize()
{
    QFETCH(double, scale);
    QFETCH(int, mag);
    QFETCH(bool, drawn);
    WriteShapefile(QStringLiteral("p"), SHPT_POLYGON, {{{Square(-1, -1, 1, 1)}, "Brisbane"}});
    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=1\nFileName=p\nnTxtField=0\n"
                                          "rFontScale=" + QByteArray::number(scale) + "\n");
    CGenMapWnd map;
    SetView(map, true, mag);
    QImage image = WhiteImage(800, 400);
    QPainter painter(&image);
    map.DrawShapefileLayers(painter);
    QCOMPARE(map.LastShapefileLabel(), drawn ? QStringLiteral("Brisbane") : QString());
}

void TestMapLayers::sameLabelDrawnOnce_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("secondDrawn");
    QTest::newRow("same") << QByteArray("TWIN") << QByteArray("TWIN") << false;
    QTest::newRow("different") << QByteArray("ONE") << QByteArray("TWO") << true;
}

void TestMapLayers::sameLabelDrawnOnce()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, secondDrawn);
    WriteShapefile(QStringLiteral("p"), SHPT_POLYGON,
                   {{{Square(-8, 0, -4, 4)}, first}, {{Square(2, -4, 6, 0)}, second}});
    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=1\nFileName=p\nnTxtField=0\n"
                                          "IsPolygon=1\ncrColor=16711680\ncrFill=16777215\n");
    CGenMapWnd map;
    SetView(map, true, 5);
    QImage image = WhiteImage(800, 400);
    QPainter painter(&image);
    map.DrawShapefileLayers(painter);
    painter.end();
    // Labels are drawn to the lower right of the box centre, inside the
    // white squares.
    int x, y;
    map.GeoToScreen(-6, 2, x, y);
    QVERIFY(CountInk(image, QRect(x, y - 10, 60, 30)) > 0);
    map.GeoToScreen(4, -2, x, y);
    QCOMPARE(CountInk(image, QRect(x, y - 10, 60, 30)) > 0, secondDrawn);
}

// The label memory starts empty at every paint, so a repaint draws the
// labels again.
void TestMapLayers::labelDrawnAtEveryPaint()
{
    WriteShapefile(QStringLiteral("p"), SHPT_POLYGON, {{{Square(-1, -1, 1, 1)}, "Alone"}});
    WriteFile(QStringLiteral("velm.ini"),
              "[Esri_1]\nActive=1\nFileName=p\nnTxtField=0\ncrColor=16711680\n");
    CGenMapWnd map;
    SetView(map, true, 6);
    for (int paint = 0; paint < 2; ++paint) {
        QImage image = WhiteImage(800, 400);
        QPainter painter(&image);
        map.DrawShapefileLayers(painter);
        painter.end();
        int x, y;
        map.GeoToScreen(0, 0, x, y);
        QVERIFY(CountInk(image, QRect(x + 1, y - 10, 60, 30)) > 0);
    }
}

void TestMapLayers::missingFiles_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("no shapefile") << "p.shp" << QByteArray("Unable to open:p.shp\n") << false;
    QTest::newRow("no index") << "p.shx" << QByteArray("Unable to open:p.shp\n") << false;
    QTest::newRow("no attributes") << "p.dbf" << QByteArray("Unable to open:p.dbf\n") << true;
}

// Reported at every paint; without attributes the shapes still draw,
// without labels.
void TestMapLayers::missingFiles()
{
    QFETCH(QString, removed);
    QFETCH(QByteArray, message);
    QFETCH(bool, drawn);
    WriteShapefile(QStringLiteral("p"), SHPT_POLYGON, {{{Square(-10, -5, 10, 5)}, "Label"}});
    QVERIFY(QFile::remove(removed));
    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=1\nFileName=p\nnTxtField=0\n"
                                          "crColor=16711680\nnWidth=3\n");
    CGenMapWnd map;
    SetView(map, true, 4);
    for (int paint = 0; paint < 2; ++paint) {
        StdoutCapture capture;
        const QImage image = Render(map);
        const QByteArray out = capture.finish();
        QCOMPARE(out.count(message), 1);
        QCOMPARE(out.contains("Shapefile Type: Polygon   # of Shapes: 1\n\n"), drawn);
        QCOMPARE(PixelAt(map, image, 3, -5) == kRed, drawn);
        QVERIFY(map.LastShapefileLabel().isEmpty());
    }
}

void TestMapLayers::damagedShapefile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("keep");  // bytes kept; -1: garbage instead
    QTest::addColumn<bool>("firstDrawn");
    QTest::newRow("shp cut mid-record") << "p.shp" << 100 + 2 * 136 + 50 << true;
    QTest::newRow("shp header only") << "p.shp" << 100 << false;
    QTest::newRow("shp cut in header") << "p.shp" << 60 << false;
    QTest::newRow("shx cut") << "p.shx" << 100 + 8 * 2 + 3 << false;
    QTest::newRow("dbf cut") << "p.dbf" << 100 << true;
    QTest::newRow("shp garbage") << "p.shp" << -1 << false;
    QTest::newRow("dbf garbage") << "p.dbf" << -1 << true;
}

// Whatever can be read is drawn; nothing crashes.
void TestMapLayers::damagedShapefile()
{
    QFETCH(QString, file);
    QFETCH(int, keep);
    QFETCH(bool, firstDrawn);
    std::vector<TestShape> shapes;
    for (int i = 0; i < 20; ++i)
        shapes.push_back({{Square(-10 + i, -5, -9.5 + i, 5)}, "S" + QByteArray::number(i)});
    WriteShapefile(QStringLiteral("p"), SHPT_POLYGON, shapes);
    if (keep >= 0)
        Truncate(file, keep);
    else
        WriteFile(file, QByteArray(400, '\xA5'));
    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=1\nFileName=p\nnTxtField=0\n"
                                          "IsPolygon=1\ncrColor=16711680\ncrFill=255\n");
    CGenMapWnd map;
    SetView(map, true, 4);
    StdoutCapture capture;
    const QImage image = Render(map);
    const QByteArray out = capture.finish();
    QCOMPARE(PixelAt(map, image, -9.75, 2) == kBlue, firstDrawn);
    if (file == QLatin1String("p.shp") && keep > 100)
        QVERIFY2(out.contains("CGenMapWnd::DrawShapefile - 18 unreadable shapes in p.shp\n"), out);
}

// Settings are read at every paint, and a rewritten shapefile is read
// again, even when what was read before is kept between paints.
void TestMapLayers::changesShowAtNextPaint()
{
    WriteShapefile(QStringLiteral("p"), SHPT_POLYGON, {{{Square(-10, -5, -2, 5)}, "West"}});
    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=1\nFileName=p\nIsPolygon=1\n"
                                          "crColor=16711680\ncrFill=255\n");
    CGenMapWnd map;
    SetView(map, true, 4);
    QImage image = Render(map);
    QCOMPARE(PixelAt(map, image, -6, 2), kBlue);

    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=1\nFileName=p\nIsPolygon=1\n"
                                          "crColor=16711680\ncrFill=65280\n");
    image = Render(map);
    QCOMPARE(PixelAt(map, image, -6, 2), kGreen);

    // Same size, later time: the shape moved east.
    const QDateTime before = QFileInfo(QStringLiteral("p.shp")).lastModified();
    WriteShapefile(QStringLiteral("p"), SHPT_POLYGON, {{{Square(2, -5, 10, 5)}, "East"}});
    for (const char *ext : {"p.shp", "p.shx", "p.dbf"}) {
        QFile f(QString::fromLatin1(ext));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(before.addSecs(10), QFileDevice::FileModificationTime));
    }
    image = Render(map);
    QCOMPARE(PixelAt(map, image, -6, 2), kWhite);
    QCOMPARE(PixelAt(map, image, 6, 2), kGreen);

    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=0\nFileName=p\n");
    image = Render(map);
    QCOMPARE(PixelAt(map, image, 6, 2), kWhite);
}

// A shape longer and thinner than the view, with no corner inside it, is
// still drawn.
void TestMapLayers::shapeCrossingTheView()
{
    WriteShapefile(QStringLiteral("p"), SHPT_ARC, {{{{{-170, 1}, {170, 1}}}, ""}});
    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=1\nFileName=p\ncrColor=16711680\n"
                                          "nWidth=3\n");
    CGenMapWnd map;
    SetView(map, true, 4);
    const QImage image = Render(map);
    QCOMPARE(PixelAt(map, image, 3, 1), kRed);
}

// The globe centred on 150 E shows 150 W, outside the extent kept for the
// flat view (30 W..330 E).
void TestMapLayers::globeShowsShapesBeyondExtent()
{
    WriteShapefile(QStringLiteral("p"), SHPT_POLYGON, {{{DenseSquare(-155, -5, -145, 5)}, ""}});
    WriteFile(QStringLiteral("velm.ini"), "[Esri_1]\nActive=1\nFileName=p\nIsPolygon=1\n"
                                          "crColor=16711680\ncrFill=255\n");
    CGenMapWnd map;
    SetView(map, false, 1, 150, 0, 800, 800);
    const QImage image = Render(map, 800, 800);
    QCOMPARE(PixelAt(map, image, -151, 2), kBlue);
}

int RunMapLayerTests(int argc, char **argv)
{
    TestMapLayers t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_maplayers.moc"
