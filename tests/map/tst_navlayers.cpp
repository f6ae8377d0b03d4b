// The navigation-data layers of the application map: waypoint symbols and
// pens, waypoint and place labels, GPS waypoints, radar images and the
// order in which CMapWnd::Draw paints them.
#include "tst_map.h"

#include "cmapwnd.h"
#include "drawprimitives.h"
#include "labellayer.h"
#include "labeltable.h"
#include "labeltextcache.h"
#include "recordingpaintdevice.h"
#include "rounding.h"
#include "waypointsymbols.h"
#include "waypointtable.h"
#include "workdir.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
// The test view shows 110..150 E and 10..40 S on 400 x 300 pixels, 10
// pixels per degree; (130 E, 25 S) is pixel (200, 150).
constexpr double kLon = 130;
// Latitudes are signed with south negative, so in the flat view the top edge is -10 and the bottom
// edge -40.
constexpr double kLat = -25;
constexpr int kX = 200;
constexpr int kY = 150;

// The extents stay the same whatever `mag` is, so a position keeps its pixel while fonts, symbol
// sizes and label tiers change with the magnification. Tests can therefore compare magnifications
// at the fixed point (kX, kY). The state is set after the resize, so the extents given here are
// the last ones written.
void SetFlatView(CGenMapWnd &map, double mag)
{
    map.Resize(kWidth, kHeight);
    MapViewState s;
    s.flatWorld = true;
    s.left = 110;
    s.right = 150;
    s.top = -10;
    s.bottom = -40;
    s.centerLon = 130;
    s.centerLat = -25;
    s.mag = mag;
    // The doubling form of the magnification: mag 1 gives 1, mag 10 gives 512, mag 12 gives 2048.
    s.mag2 = std::pow(2.0, mag - 1);
    map.View().SetState(s);
}

// Centres the globe on (kLon, kLat). The four extent fields keep the defaults of MapViewState,
// because only the flat view is described by edges.
void SetGlobeView(CGenMapWnd &map, double mag)
{
    MapViewState s;
    s.flatWorld = false;
    s.centerLon = kLon;
    s.centerLat = kLat;
    s.mag = mag;
    s.mag2 = std::pow(2.0, mag - 1);
    map.View().SetState(s);
    map.Resize(kWidth, kHeight);
}

// Ends the last line with a newline as well, so an empty list still gives one newline. The text
// goes out as Latin-1, so test names must stay within that character set.
QByteArray Lines(const QStringList &lines)
{
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1();
}

// id,icao,info,elevation,lat,lon,kind
QString WaypointLine(int id, const QString &icao, const QString &info, double lat, double lon,
                     int kind)
{
    // Nothing is quoted, so a comma inside `icao` or `info` would shift the fields after it. The
    // two texts go in by one arg() call, so a percent sign and digit in the first is not taken as
    // a place for the second. Six decimals are far finer than a pixel at 10 pixels per degree.
    return QStringLiteral("%1,%2,%3,10,%4,%5,%6")
        .arg(id)
        .arg(icao, info)
        .arg(lat, 0, 'f', 6)
        .arg(lon, 0, 'f', 6)
        .arg(kind);
}

// text,(skipped),lat,lon,spare
QString LabelLine(const QString &text, double lat, double lon)
{
    return QStringLiteral("%1,x,%2,%3,0").arg(text).arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6);
}

// A working folder with the data files a test writes, and the map that
// loads them (created on first use, after the files are written).
class NavFixture
{
public:
    // Call this before the first map(), because the map loads its files when it is created.
    void write(const QString &name, const QStringList &lines) { m_dir.write(name, Lines(lines)); }
    // Every label where its layer puts it, none left out for covering
    // another: these tests stack labels on one point on purpose.
    void drawEveryLabel() { write(QStringLiteral("velm.ini"), {QStringLiteral("[Map]"), QStringLiteral("DeclutterLabels=0")}); }
    // Makes the subfolder named in `name` first, since saving an image does not create folders.
    // The picture is one flat colour, so stretching it to another size still gives that colour at
    // the pixels a test samples. Returns false when the file could not be saved.
    bool writeImage(const QString &name, QColor colour)
    {
        QDir(m_dir.path()).mkpath(QFileInfo(name).path());
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        return image.save(m_dir.path() + QLatin1Char('/') + name);
    }
    // Only the first call creates the map and sets the mask and view. Later calls return it as the
    // test left it, so a test that needs another view sets it after calling this.
    CMapWnd &map()
    {
        if (!m_map) {
            m_map = std::make_unique<CMapWnd>(QStringLiteral("velm.ini"));
            // 0x3f is 1 + 2 + 4 + 8 + 16 + 32, the bits of all the waypoint kinds these tests
            // draw. It is set after construction, so the test does not depend on what the settings
            // gave.
            m_map->layerFlags().wptMask = 0x3f;
            SetFlatView(*m_map, 10);
        }
        return *m_map;
    }

private:
    // Declared before m_map, so the map is destroyed first and the folder object outlives it.
    WorkDir m_dir;
    std::unique_ptr<CMapWnd> m_map;
};

// Returns the paint operations of a full Draw in the order they were made. A `width` above kWidth
// widens the device only, not the map view, which is how a test sees what is painted beyond the
// view's edge.
std::vector<DrawOp> Record(CMapWnd &map, int width = kWidth)
{
    // The inner block ends the painter before the operations are read and before the device goes
    // away.
    RecordingPaintDevice device(width, kHeight);
    {
        QPainter painter(&device);
        map.Draw(painter);
    }
    return device.ops();
}

QImage Render(CMapWnd &map)
{
    // RGB32 has no transparency, so pixel colours compare equal to the plain Qt colours. On the
    // white ground a pixel of another colour must have been painted.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    map.Draw(painter);
    return image;
}

// Keeps paint order and repeated texts, so comparing the list checks order and number as well as
// content.
QStringList Texts(const std::vector<DrawOp> &ops)
{
    QStringList texts;
    for (const DrawOp &op : ops) {
        if (op.kind == DrawOp::Text)
            texts << op.text;
    }
    return texts;
}

int CountOps(const std::vector<DrawOp> &ops, DrawOp::Kind kind)
{
    return int(std::count_if(ops.begin(), ops.end(), [kind](const DrawOp &op) { return op.kind == kind; }));
}

// Counts exact matches only; a pixel blended with its background at a smooth edge is not counted.
int CountColour(const QImage &image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// Draws one waypoint record through the waypoint layer (kind pen, then
// symbol) into a recording, on the test view at `mag`.
std::vector<DrawOp> RecordWaypoint(const WaypointRecord &wpt, quint16 mask, double mag,
                                   bool labels, int *q = nullptr)
{
    // No waypoint file is involved: the record goes straight to the drawing function, so the
    // recording holds this one waypoint and no other layer.
    CMapWnd map{QString()};
    SetFlatView(map, mag);
    map.layerFlags().wptMask = mask;
    map.SetLabelsOn(labels);
    RecordingPaintDevice device(kWidth, kHeight);
    QPainter painter(&device);
    // The font comes before the measuring of `q` and before the symbol, because symbol sizes
    // follow the font height. `q` is 0.6 of that height on this device, cut to a whole number, and
    // the geometry tests express their radii in it.
    painter.setFont(WaypointFont(mag));
    if (q)
        *q = Trunc(painter.fontMetrics().height() * 0.6);
    // The starting pen is solid black, so another colour or line style in the recording was chosen
    // for the kind.
    painter.setPen(QColor(Qt::black));
    SetKindPen(painter, wpt.kind);
    // The context is taken last, when the mask, label switch, font and pen are all in place.
    DrawWaypointSymbol(map.NavContext(painter), wpt);
    // The painter shares this scope with the device, so it has to be ended by hand before the
    // operations are read.
    painter.end();
    return device.ops();
}

// A waypoint at the centre of the test view, so its symbol is expected around pixel (kX, kY). The
// default code has four letters, which for an airport means the larger circle and a drawn code.
WaypointRecord Waypoint(int kind, const QString &icao = QStringLiteral("YBBN"),
                        const QString &info = QStringLiteral("BRISBANE"))
{
    WaypointRecord w;
    w.id = 1;
    w.icao = icao;
    w.info = info;
    w.lat = kLat;
    w.lon = kLon;
    w.kind = kind;
    return w;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row. The
// class has no fields, and each test builds its own objects, so no state passes from one test or
// row to the next.
class TestNavLayers : public QObject
{
    Q_OBJECT

private slots:
    void waypointFontSize_data();
    void waypointFontSize();
    void symbolByKindAndMask_data();
    void symbolByKindAndMask();
    void symbolGeometry();
    void smallestSymbols_data();
    void smallestSymbols();
    void labelTextCacheDrawsLikeDrawText();
    void waypointLabels_data();
    void waypointLabels();
    void combinedLabelCut();
    void labelsOffKeepsSymbols();
    void outsideViewOnlyWhenPrintingFlat_data();
    void outsideViewOnlyWhenPrintingFlat();
    void offDeviceRecordsPassedOver();
    void placeLabelTiers_data();
    void placeLabelTiers();
    void streetLabels_data();
    void streetLabels();
    void labelsKeptOnEveryPaint();
    void symbolSpritesDrawInPlace_data();
    void symbolSpritesDrawInPlace();
    void gpsWaypointsOnlyWithGpsTracks_data();
    void gpsWaypointsOnlyWithGpsTracks();
    void radarPlacement_data();
    void radarPlacement();
    void radarAtHighMagnification();
    void damagedViewsDraw_data();
    void damagedViewsDraw();
    void layerOrder();
    void waypointOverRadarImage();
};

void TestNavLayers::waypointFontSize_data()
{
    QTest::addColumn<double>("mag");
    QTest::addColumn<int>("size");
    // Trunc(mag * 1.2), 1 when 6 or less, at most 14.
    QTest::newRow("mag 1") << 1.0 << 1;
    // The number in brackets is the product before the limits: 5 x 1.2 = 6 is not above 6 and
    // gives 1, while 6 x 1.2 = 7.2 gives 7. At the other end 12 x 1.2 = 14.4 just reaches 14, and
    // 16 x 1.2 = 19.2 is held there.
    QTest::newRow("mag 5 (6)") << 5.0 << 1;
    QTest::newRow("mag 6 (7)") << 6.0 << 7;
    QTest::newRow("mag 11 (13)") << 11.0 << 13;
    QTest::newRow("mag 12 (14)") << 12.0 << 14;
    QTest::newRow("mag 16 (19)") << 16.0 << 14;
}

void TestNavLayers::waypointFontSize()
{
    QFETCH(double, mag);
    QFETCH(int, size);
    const QFont font = WaypointFont(mag);
    QCOMPARE(font.pointSize(), size);
    // QFont reports the family that was asked for, so this holds on a machine without that font
    // too.
    QCOMPARE(font.family(), QStringLiteral("Arial"));
}

void TestNavLayers::symbolByKindAndMask_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("firstOp");  // DrawOp::Kind, -1 = nothing drawn
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("style");

    const int solid = int(Qt::SolidLine);
    const QColor none;
    const int ellipse = DrawOp::Ellipse;
    // Airports: 1 dark green; 32 black; 16 blue; the later bit wins.
    QTest::newRow("airport 1") << 1 << 0x3f << ellipse << QColor(Qt::darkGreen) << solid;
    QTest::newRow("airport 16") << 16 << 0x3f << ellipse << QColor(Qt::blue) << solid;
    QTest::newRow("airport 32") << 32 << 0x3f << ellipse << QColor(Qt::black) << solid;
    // The mixed kinds settle which bit decides: 33 is 1 + 32 and comes out black, 48 is 16 + 32
    // and 49 is 1 + 16 + 32, both blue.
    QTest::newRow("airport 33") << 33 << 0x3f << ellipse << QColor(Qt::black) << solid;
    QTest::newRow("airport 48") << 48 << 0x3f << ellipse << QColor(Qt::blue) << solid;
    QTest::newRow("airport 49") << 49 << 0x3f << ellipse << QColor(Qt::blue) << solid;
    QTest::newRow("vor") << 2 << 0x3f << int(DrawOp::Point) << QColor(Qt::darkCyan) << solid;
    QTest::newRow("ndb") << 4 << 0x3f << int(DrawOp::Point) << QColor(Qt::darkCyan) << int(Qt::DotLine);
    QTest::newRow("other") << 8 << 0x3f << int(DrawOp::Rect) << QColor(Qt::darkMagenta) << solid;
    // Kinds switched off by the mask, or not one of the drawn values.
    QTest::newRow("airport, mask 8") << 1 << 0x08 << -1 << none << solid;
    // 0x39 is 1 + 8 + 16 + 32, so bits 2 and 4 are off, and 2 & 0x39 leaves 0.
    QTest::newRow("vor, airports only") << 2 << 0x39 << -1 << none << solid;
    // The kind is compared as a whole after masking, not bit by bit: 3 is 1 + 2 and 9 is 1 + 8,
    // and neither is drawn although their single bits are. With mask 8 the kind 9 becomes 8, which
    // is drawn.
    QTest::newRow("kind 3") << 3 << 0x3f << -1 << none << solid;
    QTest::newRow("kind 9") << 9 << 0x3f << -1 << none << solid;
    QTest::newRow("header 0") << 0 << 0x3f << -1 << none << solid;
    // The mask leaves only bit 8: drawn as another waypoint, in its colour.
    QTest::newRow("kind 9, mask 8") << 9 << 0x08 << int(DrawOp::Rect) << QColor(Qt::darkMagenta) << solid;
}

void TestNavLayers::symbolByKindAndMask()
{
    QFETCH(int, kind);
    QFETCH(int, mask);
    QFETCH(int, firstOp);
    QFETCH(QColor, colour);
    QFETCH(int, style);

    // Labels are off, so the recording holds only the operations of the symbol.
    const std::vector<DrawOp> ops = RecordWaypoint(Waypoint(kind), quint16(mask), 10, false);
    // Nothing drawn is a valid result for some rows; returning here also keeps front() from being
    // called on an empty list.
    if (firstOp < 0) {
        QVERIFY(ops.empty());
        return;
    }
    QVERIFY(!ops.empty());
    QCOMPARE(int(ops.front().kind), firstOp);
    // The pen is checked on each operation, so a symbol made of several parts cannot change colour
    // or style halfway.
    for (const DrawOp &op : ops) {
        QCOMPARE(op.pen.color(), colour);
        QCOMPARE(int(op.pen.style()), style);
    }
}

void TestNavLayers::symbolGeometry()
{
    // Filled by the first recording below and used for the later ones too, which is valid because
    // they share magnification 10 and so the same font.
    int q = 0;
    const auto ellipses = [](const std::vector<DrawOp> &ops) {
        QList<QRectF> rects;
        for (const DrawOp &op : ops) {
            if (op.kind == DrawOp::Ellipse)
                rects << op.rect;
        }
        return rects;
    };
    // An ellipse is recorded as its bounding rectangle: radius 3 gives a 6 x 6 rectangle with its
    // corner at (197, 147).
    const auto circle = [](int r) { return QRectF(kX - r, kY - r, 2 * r, 2 * r); };

    // Airport with a four-letter code: circle of radius 0.6 q, ticks out to
    // 1.5 times that, code at the circle's lower right, name a line below.
    std::vector<DrawOp> ops = RecordWaypoint(Waypoint(16), 0x3f, 10, true, &q);
    // A smaller q would let different radii fall together after truncation. From 5 on they differ:
    // 5 x 0.6 gives 3 for an airport and 5 x 0.4 gives 2 for a minor field.
    QVERIFY(q >= 5);
    int a = Trunc(q * 0.6);
    QCOMPARE(ellipses(ops), QList<QRectF>{circle(a)});
    QList<QLineF> lines;
    for (const DrawOp &op : ops) {
        if (op.kind == DrawOp::Line)
            lines << op.line;
    }
    // The lists are compared in paint order: left, right, up, down. The outer ends are truncated
    // as coordinates, not as lengths, so the ticks are not quite symmetric: with a = 3 the left
    // one ends at 195.5, cut to 195, and the right one at 204.5, cut to 204.
    const QList<QLineF> ticks{QLineF(kX - a, kY, Trunc(kX - 1.5 * a), kY),
                              QLineF(kX + a, kY, Trunc(kX + 1.5 * a), kY),
                              QLineF(kX, kY - a, kX, Trunc(kY - 1.5 * a)),
                              QLineF(kX, kY + a, kX, Trunc(kY + 1.5 * a))};
    QCOMPARE(lines, ticks);
    const std::vector<DrawOp> texts = [&] {
        std::vector<DrawOp> t;
        std::copy_if(ops.begin(), ops.end(), std::back_inserter(t),
                     [](const DrawOp &op) { return op.kind == DrawOp::Text; });
        return t;
    }();
    // Code and name are two separate texts for an airport. The second stands q lower, not a full
    // font height: with a = 3 and q = 5 they are at (203, 153) and (203, 158).
    QCOMPARE(texts.size(), std::size_t(2));
    QCOMPARE(texts[0].at, QPointF(kX + a, kY + a));
    QCOMPARE(texts[1].at, QPointF(kX + a, kY + a + q));

    // A three-letter code marks a minor field: the smaller circle.
    ops = RecordWaypoint(Waypoint(1, QStringLiteral("YAB")), 0x3f, 10, false);
    a = Trunc(q * 0.4);
    QCOMPARE(ellipses(ops), QList<QRectF>{circle(a)});

    // VOR: a point, a circle of 3 q and twelve ticks; the north tick runs
    // from 2 q to 3 q above the centre.
    ops = RecordWaypoint(Waypoint(2), 0x3f, 10, false);
    QCOMPARE(ellipses(ops), QList<QRectF>{circle(3 * q)});
    QCOMPARE(CountOps(ops, DrawOp::Line), 12);
    // The operations are looked up by index, so their order counts too: the point is the first one
    // and the north tick the third.
    QCOMPARE(ops[0].at, QPointF(kX, kY));
    QCOMPARE(ops[2].line, QLineF(kX, kY - 2 * q, kX, kY - 3 * q));

    // NDB: a point and circles of 0.75 q and of the magnification.
    ops = RecordWaypoint(Waypoint(4), 0x3f, 10, false);
    // The outer radius is the magnification itself in pixels, here 10, and does not depend on q.
    QCOMPARE(ellipses(ops), (QList<QRectF>{circle(Trunc(0.75 * q)), circle(10)}));

    // Other waypoint: a square of side 0.5 q whose lower right corner
    // touches the position.
    ops = RecordWaypoint(Waypoint(8), 0x3f, 10, false);
    a = Trunc(q * 0.5);
    QCOMPARE(ops.size(), std::size_t(1));
    QCOMPARE(ops[0].rect.topLeft(), QPointF(kX - a, kY - a));
    // The recorded rectangle is a - 1 wide and high, so that its outline covers a pixels. With q =
    // 5, a is 2 and the outline takes columns 198 and 199, leaving the position itself just
    // outside.
    QCOMPARE(ops[0].rect.bottomRight(), QPointF(kX - 1, kY - 1));
}

void TestNavLayers::smallestSymbols_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icao");
    QTest::addColumn<int>("pixels");
    // At magnifications 1 to 5 the waypoint font is 1 point and 1 pixel
    // high: q = 0, so airports and VORs shrink to their position's pixel
    // and other waypoints (square of side 0) vanish.
    QTest::newRow("airport") << 16 << QStringLiteral("YBBN") << 1;
    QTest::newRow("minor field") << 1 << QStringLiteral("YAB") << 1;
    QTest::newRow("vor") << 2 << QStringLiteral("BN") << 1;
    QTest::newRow("other") << 8 << QStringLiteral("WPT") << 0;
}

void TestNavLayers::smallestSymbols()
{
    QFETCH(int, kind);
    QFETCH(QString, icao);
    QFETCH(int, pixels);
    NavFixture f;
    f.write(QStringLiteral("wpt.csv"), {WaypointLine(1, icao, QStringLiteral("NAME"), kLat, kLon, kind)});
    CMapWnd &map = f.map();
    // map() sets magnification 10 when it creates the map, so the low one has to be set
    // afterwards.
    SetFlatView(map, 1);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Only the waypoint layer is painted, since the scale bar of a full Draw would add pixels
        // to the count. Labels are on, but none is drawn below magnification 5.
        map.DrawWaypoints(painter);
    }
    QCOMPARE(kWidth * kHeight - CountColour(image, Qt::white), pixels);
    if (pixels == 1)
        QVERIFY(image.pixelColor(kX, kY) != QColor(Qt::white));
}

// Compares pictures, not calls: a text drawn through LabelTextCache must match DrawText pixel for
// pixel. Each picture starts from a new white image, while the cache lives on from one to the
// next, so what it keeps is put to use.
void TestNavLayers::labelTextCacheDrawsLikeDrawText()
{
    const auto render = [](int size, const std::function<void(QPainter &)> &draw) {
        QImage image(300, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("Arial"), size));
        painter.setPen(QColor(Qt::gray));
        draw(painter);
        return image;
    };
    const auto plain = [&](int size, const QString &text) {
        return render(size, [&](QPainter &p) { DrawText(p, text, 10, 40); });
    };
    LabelTextCache cache(2);
    // Indexes 0 to 2 are in range after this; the test uses 2, the last one, and 3, the first
    // beyond.
    cache.Reset(3);
    const auto cached = [&](int size, int index, const QString &text) {
        return render(size, [&](QPainter &p) {
            cache.Draw(p, index, 1, text, QFontMetricsF(p.font(), p.device()).ascent(), 10, 40);
        });
    };
    // The part in angle brackets looks like a markup tag. If the cache laid out the name as rich
    // text, it would not match the plain drawing.
    const QString wagga = QStringLiteral("Wagga <Wagga>");
    const QString bourke = QStringLiteral("Bourke");
    QCOMPARE(cached(12, 2, wagga), plain(12, wagga));
    // The same call twice: the first has to lay out the text, the second can use what was kept.
    QCOMPARE(cached(12, 2, wagga), plain(12, wagga));
    // Another font or another text at the same slot.
    QCOMPARE(cached(20, 2, wagga), plain(20, wagga));
    QCOMPARE(cached(1, 2, wagga), plain(1, wagga));
    // The index is the same in these calls, so a cache that went by index alone would show the
    // earlier text here.
    QCOMPARE(cached(12, 2, bourke), plain(12, bourke));
    // Out of range: drawn uncached.
    QCOMPARE(cached(12, 3, bourke), plain(12, bourke));
    // Shows that the pictures do contain text; if nothing were painted, all the comparisons above
    // would pass on blank images.
    QVERIFY(plain(12, bourke) != plain(12, wagga));

    // A full cache forgets its texts and fills again.
    LabelTextCache small(1, 1);
    small.Reset(2);
    const auto viaSmall = [&](int index, const QString &text) {
        return render(12, [&](QPainter &p) {
            small.Draw(p, index, 0, text, QFontMetricsF(p.font(), p.device()).ascent(), 10, 40);
        });
    };
    // Two texts take turns in a cache with room for one, so the third call needs a text that was
    // dropped for the second.
    QCOMPARE(viaSmall(0, wagga), plain(12, wagga));
    QCOMPARE(viaSmall(1, bourke), plain(12, bourke));
    QCOMPARE(viaSmall(0, wagga), plain(12, wagga));
}

// The limits go by magnification, not by readability: at 5 the font is still 1 point, yet codes
// and VOR and NDB texts are drawn. An airport gets its code from 5 and its name from 7, as two
// texts; VORs and NDBs get one joined text; other waypoints show the name alone.
void TestNavLayers::waypointLabels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icao");
    QTest::addColumn<double>("mag");
    QTest::addColumn<QStringList>("texts");

    const QString bn = QStringLiteral("YBBN");
    const QString name = QStringLiteral("BRISBANE");
    QTest::newRow("airport mag 4") << 16 << bn << 4.0 << QStringList{};
    QTest::newRow("airport mag 5") << 16 << bn << 5.0 << QStringList{bn};
    QTest::newRow("airport mag 6") << 16 << bn << 6.0 << QStringList{bn};
    QTest::newRow("airport mag 7") << 16 << bn << 7.0 << QStringList{bn, name};
    // Minor field: never its code, its name from magnification 7.
    QTest::newRow("minor field mag 6") << 1 << QStringLiteral("YAB") << 6.0 << QStringList{};
    QTest::newRow("minor field mag 7") << 1 << QStringLiteral("YAB") << 7.0 << QStringList{name};
    QTest::newRow("vor mag 4") << 2 << QStringLiteral("BN") << 4.0 << QStringList{};
    QTest::newRow("vor mag 5") << 2 << QStringLiteral("BN") << 5.0 << QStringList{QStringLiteral("BN BRISBANE")};
    QTest::newRow("ndb mag 5") << 4 << QStringLiteral("BN") << 5.0 << QStringList{QStringLiteral("BN BRISBANE")};
    QTest::newRow("other mag 4") << 8 << QStringLiteral("WPT") << 4.0 << QStringList{};
    QTest::newRow("other mag 5") << 8 << QStringLiteral("WPT") << 5.0 << QStringList{name};
}

void TestNavLayers::waypointLabels()
{
    QFETCH(int, kind);
    QFETCH(QString, icao);
    QFETCH(double, mag);
    QFETCH(QStringList, texts);
    QCOMPARE(Texts(RecordWaypoint(Waypoint(kind, icao), 0x3f, mag, true)), texts);
}

void TestNavLayers::combinedLabelCut()
{
    // "icao info" is cut to 255 characters.
    const QString info(300, QLatin1Char('N'));
    const QStringList texts = Texts(RecordWaypoint(Waypoint(2, QStringLiteral("BN"), info), 0x3f, 8, true));
    // "BN " takes 3 characters, which leaves 252 of the 300 letters. Joining the list first lets
    // one comparison cover both the text and the absence of further texts.
    QCOMPARE(texts.join(QString()), (QStringLiteral("BN ") + info).left(255));
}

void TestNavLayers::labelsOffKeepsSymbols()
{
    // Held F9: no waypoint labels, the same symbols; place labels stay.
    NavFixture f;
    f.write(QStringLiteral("wpt.csv"),
            {WaypointLine(1, QStringLiteral("YBBN"), QStringLiteral("BRISBANE"), kLat, kLon, 16),
             WaypointLine(2, QStringLiteral("BN"), QStringLiteral("BRISBANE VOR"), kLat + 1, kLon, 2)});
    f.write(QStringLiteral("txt.csv"), {LabelLine(QStringLiteral("Town"), kLat - 1, kLon)});
    CMapWnd &map = f.map();
    QVERIFY(map.LabelsOn());
    const std::vector<DrawOp> on = Record(map);
    // The same map is painted twice with only this switch changed, so a difference between the
    // recordings comes from it.
    map.SetLabelsOn(false);
    const std::vector<DrawOp> off = Record(map);

    QVERIFY(Texts(on).contains(QStringLiteral("YBBN")));
    QVERIFY(Texts(on).contains(QStringLiteral("BN BRISBANE VOR")));
    QVERIFY(!Texts(off).contains(QStringLiteral("YBBN")));
    // contains() compares whole entries, so this looks for the airport's own name and is not met
    // by "BN BRISBANE VOR".
    QVERIFY(!Texts(off).contains(QStringLiteral("BRISBANE")));
    QVERIFY(!Texts(off).contains(QStringLiteral("BN BRISBANE VOR")));
    QVERIFY(Texts(off).contains(QStringLiteral("Town")));
    QCOMPARE(CountOps(off, DrawOp::Ellipse), CountOps(on, DrawOp::Ellipse));
    // The airport and the VOR draw at least one circle each. Without this, two recordings with no
    // symbols at all would pass the comparison above.
    QVERIFY(CountOps(off, DrawOp::Ellipse) >= 2);
}

void TestNavLayers::outsideViewOnlyWhenPrintingFlat_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<bool>("drawn");
    // 160 E is pixel 500, east of the view, on a device 800 pixels wide.
    QTest::newRow("flat") << true << false << kLat << 160.0 << false;
    // The extra room on the device is not enough by itself: the same position is left out on
    // screen and drawn when printing.
    QTest::newRow("flat, printing") << true << true << kLat << 160.0 << true;
    // Nothing of it would reach the device.
    QTest::newRow("flat, printing, off the device") << true << true << kLat << -50.0 << false;
    // On the globe the far side is never drawn.
    QTest::newRow("globe, printing, far side") << false << true << 25.0 << -50.0 << false;
}

void TestNavLayers::outsideViewOnlyWhenPrintingFlat()
{
    QFETCH(bool, flat);
    QFETCH(bool, printing);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(bool, drawn);
    NavFixture f;
    f.drawEveryLabel();
    f.write(QStringLiteral("wpt.csv"),
            {WaypointLine(1, QStringLiteral("SBXX"), QStringLiteral("ELSEWHERE"), lat, lon, 16)});
    f.write(QStringLiteral("txt.csv"), {LabelLine(QStringLiteral("Far"), lat, lon)});
    CMapWnd &map = f.map();
    // The globe is centred on 130 E, 25 S, so the record at 50 W, 25 N is the exact opposite
    // point.
    if (!flat)
        SetGlobeView(map, 10);
    map.SetPrinting(printing);
    // The device is 800 pixels wide while the view stays at 400, so pixel 500 is outside the view
    // but on the device.
    const std::vector<DrawOp> ops = Record(map, 2 * kWidth);
    QCOMPARE(CountOps(ops, DrawOp::Ellipse), drawn ? 1 : 0);
    QCOMPARE(Texts(ops).contains(QStringLiteral("Far")), drawn);
    QCOMPARE(Texts(ops).contains(QStringLiteral("SBXX")), drawn);
}

void TestNavLayers::offDeviceRecordsPassedOver()
{
    // On the globe every position on the near side counts as visible;
    // those whose drawing cannot reach the device are passed over, but a
    // long label reaching in from the left is drawn.
    CMapWnd probe{QString()};
    // A second map with the same globe view turns pixels into positions. The map under test cannot
    // do it, because its files must be written before it is created.
    SetGlobeView(probe, 8);
    // ScreenToGeo fills longitude before latitude, while this returns latitude first, the order
    // used in the data lines.
    const auto at = [&](int x, int y) {
        double lon = 0, lat = 0;
        const bool onGlobe = probe.ScreenToGeo(x, y, lon, lat);
        return std::make_tuple(onGlobe, lat, lon);
    };
    const QString longName = QStringLiteral("A RATHER LONG NAME FOR A PLACE THAT REACHES IN");
    NavFixture f;
    f.drawEveryLabel();
    QStringList waypoints;
    QStringList labels;
    int id = 1;
    for (const auto &[name, x, y] : {std::make_tuple(QStringLiteral("reaching"), -40, 150),
                                     std::make_tuple(QStringLiteral("far left"), -2000, 150),
                                     std::make_tuple(QStringLiteral("right"), 600, 150),
                                     std::make_tuple(QStringLiteral("below"), 200, 500),
                                     std::make_tuple(QStringLiteral("above"), 200, -200)}) {
        const auto [onGlobe, lat, lon] = at(x, y);
        // A pixel beside the globe has no position, and the record would then test something else
        // than its name says.
        QVERIFY(onGlobe);
        // Codes such as WP1 have three letters, so these are minor fields: the code is not drawn,
        // only the name, and that from magnification 7.
        waypoints << WaypointLine(id, QStringLiteral("WP%1").arg(id), name + QLatin1Char(' ') + longName, lat, lon, 16);
        ++id;
        labels << LabelLine(name + QLatin1Char(' ') + longName, lat, lon);
    }
    f.write(QStringLiteral("wpt.csv"), waypoints);
    f.write(QStringLiteral("txt.csv"), labels);
    CMapWnd &map = f.map();
    SetGlobeView(map, 8);
    QStringList texts = Texts(Record(map));
    texts.removeIf([](const QString &t) { return t.endsWith(QStringLiteral("nm")); });  // scale bar
    // The text appears twice because both layers draw it, once as the waypoint's name and once as
    // the place label. Of the five positions only the one 40 pixels left of the device remains.
    QCOMPARE(texts, QStringList({QStringLiteral("reaching ") + longName, QStringLiteral("reaching ") + longName}));
}

void TestNavLayers::placeLabelTiers_data()
{
    QTest::addColumn<double>("mag");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QList<int>>("sizes");  // at labels 0, 100, 500, 10000

    // Labels 0..99 in Trunc(3 mag) (1 when 6 or less); from 100, 500 and
    // 10000 on Trunc(2.4 mag), Trunc(1.2 mag), Trunc(0.9 mag), stopping at
    // the first tier of 6 points or less.
    QTest::newRow("mag 1") << 1.0 << 100 << QList<int>{1};
    // The first tier does not stop at 6 points but falls to 1: 3 x 2 = 6 gives 1. The second, 2.4
    // x 2 = 4.8, ends the drawing at 100 labels.
    QTest::newRow("mag 2") << 2.0 << 100 << QList<int>{1};
    // Here 3 x 3 = 9 and 2.4 x 3 = 7.2, cut to 7, are drawn; 1.2 x 3 = 3.6 is too small, so it
    // ends before label 500.
    QTest::newRow("mag 3") << 3.0 << 500 << QList<int>{9, 7};
    QTest::newRow("mag 5") << 5.0 << 500 << QList<int>{15, 12};
    QTest::newRow("mag 6") << 6.0 << 10000 << QList<int>{18, 14, 7};
    // Truncation comes before the limit: 0.9 x 7 = 6.3 becomes 6 and stops the last tier, while at
    // magnification 8 it is 7.2, cut to 7, and all labels are drawn.
    QTest::newRow("mag 7") << 7.0 << 10000 << QList<int>{21, 16, 8};
    QTest::newRow("mag 8") << 8.0 << 10050 << QList<int>{24, 19, 9, 7};
    QTest::newRow("mag 10") << 10.0 << 10050 << QList<int>{30, 24, 12, 9};
}

void TestNavLayers::placeLabelTiers()
{
    QFETCH(double, mag);
    QFETCH(int, drawn);
    QFETCH(QList<int>, sizes);

    WorkDir dir;
    QStringList lines;
    // 50 labels more than the start of the last tier, so that tier has something to draw. Each
    // text holds its own index, which lets the checks below tell which label was drawn.
    for (int i = 0; i < 10050; ++i)
        lines << LabelLine(QStringLiteral("L%1").arg(i), kLat, kLon);
    QVERIFY(dir.write(QStringLiteral("txt.csv"), Lines(lines)));
    LabelTable places;
    LabelTable streets;
    QVERIFY(places.load(QStringLiteral("txt.csv")));

    CMapWnd map{QString()};
    SetFlatView(map, mag);
    RecordingPaintDevice device(kWidth, kHeight);
    {
        QPainter painter(&device);
        // The layer is painted by itself, so each recorded operation is a place label and their
        // number is the number of labels drawn. The street table stays empty.
        LabelLayer().Draw(map.NavContext(painter), places, streets);
    }
    const std::vector<DrawOp> &ops = device.ops();
    QCOMPARE(int(ops.size()), drawn);
    // The first label of each tier; the loop also looks at the label just before it, so a boundary
    // that is off by one in either direction is caught.
    const int starts[] = {0, 100, 500, 10000};
    for (int t = 0; t < sizes.size(); ++t) {
        const DrawOp &op = ops[std::size_t(starts[t])];
        QCOMPARE(op.text, QStringLiteral("L%1").arg(starts[t]));
        QCOMPARE(op.pointSize, sizes[t]);
        QCOMPARE(op.pen.color(), QColor(Qt::gray));
        if (t > 0)
            QCOMPARE(ops[std::size_t(starts[t] - 1)].pointSize, sizes[t - 1]);
    }
    QCOMPARE(ops.back().text, QStringLiteral("L%1").arg(drawn - 1));
}

void TestNavLayers::streetLabels_data()
{
    QTest::addColumn<double>("mag");
    QTest::addColumn<bool>("placeFile");
    QTest::addColumn<bool>("drawn");
    // Trunc(0.45 mag) x 1.1 must exceed 6: 5 at mag 13, 6 at mag 14.
    QTest::newRow("mag 13") << 13.0 << true << false;
    // The size is truncated before the factor: 14 x 0.45 = 6.3 gives 6, and 6 x 1.1 = 6.6 passes.
    // At 13 it is 5.85, cut to 5, and 5.5 does not.
    QTest::newRow("mag 14") << 14.0 << true << true;
    // Street labels are drawn only with the place-label file.
    QTest::newRow("mag 14, no txt.csv") << 14.0 << false << false;
}

void TestNavLayers::streetLabels()
{
    QFETCH(double, mag);
    QFETCH(bool, placeFile);
    QFETCH(bool, drawn);
    NavFixture f;
    f.drawEveryLabel();
    if (placeFile)
        f.write(QStringLiteral("txt.csv"), {LabelLine(QStringLiteral("Town"), kLat, kLon)});
    f.write(QStringLiteral("streetnames.csv"),
            {LabelLine(QStringLiteral("Main St"), kLat, kLon), LabelLine(QStringLiteral("High St"), kLat, kLon)});
    CMapWnd &map = f.map();
    SetFlatView(map, mag);
    const std::vector<DrawOp> ops = Record(map);
    QStringList streets;
    for (const DrawOp &op : ops) {
        // The ending " St" picks out the street names, so the place label and the scale bar text
        // are passed over.
        if (op.kind == DrawOp::Text && op.text.endsWith(QStringLiteral(" St"))) {
            streets << op.text;
            // The factor 1.1 decides only whether streets are drawn; the font itself has the
            // truncated size 6, not 6.6.
            QCOMPARE(op.pointSize, 6);
        }
    }
    QCOMPARE(streets, drawn ? QStringList({QStringLiteral("Main St"), QStringLiteral("High St")}) : QStringList());
}

void TestNavLayers::symbolSpritesDrawInPlace_data()
{
    QTest::addColumn<double>("mag");
    for (double mag : {1.0, 4.0, 5.0, 7.0, 10.0, 12.0})
        QTest::addRow("mag %g", mag) << mag;
}

// Onto an image the waypoint symbols are copied from sprites; onto a
// pixmap (drawn in place) the picture is the same, pixel for pixel, for
// every kind of symbol, at the view's edges too.
void TestNavLayers::symbolSpritesDrawInPlace()
{
    QFETCH(double, mag);
    NavFixture f;
    QStringList lines;
    int id = 1;
    const int kinds[] = {1, 16, 32, 33, 2, 4, 8};
    for (int row = 0; row < 9; ++row) {
        // A grid of 126 waypoints starting at pixel (180, 162), with steps of 3 / mag pixels: 3
        // pixels at magnification 1, 0.3 at 10. The symbols overlap heavily, so both ways of
        // drawing must also agree on paint order and on rounding of positions between pixels.
        for (int column = 0; column < 14; ++column) {
            // Kinds and codes run in cycles of 7 and 5, so a kind does not stay tied to one code
            // length and some airports come out as minor fields.
            const int kind = kinds[(row + column) % 7];
            const QString code = (row + column) % 5 == 0 ? QStringLiteral("ABC") : QStringLiteral("YABC");
            lines << WaypointLine(id++, code, QStringLiteral("PLACE"), kLat - 1.2 + row * 0.3 / mag,
                                  kLon - 2.0 + column * 0.3 / mag, kind);
        }
    }
    f.write(QStringLiteral("wpt.csv"), lines);
    CMapWnd &map = f.map();
    SetFlatView(map, mag);
    QImage sprites(kWidth, kHeight, QImage::Format_RGB32);
    sprites.fill(Qt::white);
    {
        QPainter painter(&sprites);
        map.DrawWaypoints(painter);
    }
    QPixmap inPlace(kWidth, kHeight);
    inPlace.fill(Qt::white);
    {
        QPainter painter(&inPlace);
        map.DrawWaypoints(painter);
    }
    QImage blank(kWidth, kHeight, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // Two blank pictures would be equal as well, so this makes sure that something was drawn.
    QVERIFY(sprites != blank);
    // A pixmap's own image format depends on the platform, and images of different formats do not
    // compare equal, hence the conversion.
    QCOMPARE(sprites, inPlace.toImage().convertToFormat(QImage::Format_RGB32));
}

void TestNavLayers::labelsKeptOnEveryPaint()
{
    // Every paint draws every label again, including repeated texts.
    NavFixture f;
    f.drawEveryLabel();
    // Equal texts at two positions: a label must not be dropped because its text was drawn before.
    f.write(QStringLiteral("txt.csv"), {LabelLine(QStringLiteral("Springfield"), kLat, kLon),
                                        LabelLine(QStringLiteral("Springfield"), kLat - 5, kLon + 5)});
    f.write(QStringLiteral("wpt.csv"),
            {WaypointLine(1, QStringLiteral("YBBN"), QStringLiteral("BRISBANE"), kLat + 5, kLon, 16)});
    CMapWnd &map = f.map();
    // Waypoint texts come before place labels, and an airport's code before its name.
    const QStringList expected{QStringLiteral("YBBN"), QStringLiteral("BRISBANE"),
                               QStringLiteral("Springfield"), QStringLiteral("Springfield")};
    const auto navTexts = [&] {
        QStringList texts = Texts(Record(map));
        texts.removeIf([](const QString &t) { return t.endsWith(QStringLiteral("nm")); });  // scale bar
        return texts;
    };
    QCOMPARE(navTexts(), expected);
    // The second paint runs with whatever the first one left in the map's caches and must give the
    // same texts.
    QCOMPARE(navTexts(), expected);

    // The recordings above compare calls; these two compare the painted pixels, again from the
    // same map.
    const QImage first = Render(map);
    const QImage second = Render(map);
    QCOMPARE(second, first);
    // The label's text lies right of and below its position.
    const QImage blank = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }();
    QVERIFY(second.copy(kX, kY, 120, 40) != blank.copy(kX, kY, 120, 40));
}

void TestNavLayers::gpsWaypointsOnlyWithGpsTracks_data()
{
    QTest::addColumn<bool>("gpsTracks");
    QTest::newRow("GPS tracks off") << false;
    QTest::newRow("GPS tracks on") << true;
}

void TestNavLayers::gpsWaypointsOnlyWithGpsTracks()
{
    QFETCH(bool, gpsTracks);
    NavFixture f;
    f.write(QStringLiteral("gps-wpt.csv"),
            {WaypointLine(1, QStringLiteral("GPS1"), QStringLiteral("FIX"), kLat, kLon, 8)});
    CMapWnd &map = f.map();
    // The file is loaded whether or not the tracks are shown, so the flag below decides about
    // drawing alone.
    QVERIFY(map.navData().gpsWaypointsLoaded());
    map.layerFlags().gpsTrack = gpsTracks;
    const QImage image = Render(map);
    const QColor magenta(Qt::darkMagenta);
    // An 8 x 8 outline 3 pixels wide about the position, hollow inside.
    QCOMPARE(image.pixelColor(kX - 4, kY) == magenta, gpsTracks);
    // The square runs from 196 to 203 across and from 146 to 153 down, so this pixel is its upper
    // right corner.
    QCOMPARE(image.pixelColor(kX + 3, kY - 4) == magenta, gpsTracks);
    QCOMPARE(image.pixelColor(kX, kY), QColor(Qt::white));
    QCOMPARE(CountColour(image, magenta) > 0, gpsTracks);
}

// Covers the conditions for showing radar images: the switch must be on, the view flat and the
// magnification no higher than 12.
void TestNavLayers::radarPlacement_data()
{
    QTest::addColumn<bool>("radar");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("mag");
    QTest::addColumn<bool>("siteImage");
    QTest::addColumn<QColor>("shown");  // white: nothing drawn

    const QColor red(Qt::red);
    const QColor white(Qt::white);
    QTest::newRow("radar off") << false << true << 10.0 << true << white;
    QTest::newRow("flat mag 10") << true << true << 10.0 << true << red;
    QTest::newRow("flat mag 12") << true << true << 12.0 << true << red;
    QTest::newRow("flat mag 13") << true << true << 13.0 << true << white;
    QTest::newRow("globe") << true << false << 1.0 << true << white;
    // A missing image shows the blank image.
    QTest::newRow("missing image") << true << true << 10.0 << false << QColor(Qt::green);
}

void TestNavLayers::radarPlacement()
{
    QFETCH(bool, radar);
    QFETCH(bool, flat);
    QFETCH(double, mag);
    QFETCH(bool, siteImage);
    QFETCH(QColor, shown);

    NavFixture f;
    if (siteImage)
        QVERIFY(f.writeImage(QStringLiteral("temp/IDR482.png"), Qt::red));
    else
        QVERIFY(f.writeImage(QStringLiteral("blank.png"), Qt::green));
    CMapWnd &map = f.map();
    SetFlatView(map, mag);
    if (!flat)
        SetGlobeView(map, mag);
    map.SetRadarActive(radar);
    const QImage image = Render(map);
    // Site 482 (30.78 S, 121.46 E), 4.608 degrees square: north-west corner
    // 119.156 E, 28.476 S is pixel (91, 184); side Trunc(10 x 4.608 + 1) = 47.
    if (shown == QColor(Qt::white)) {
        // Looks for the two image colours instead of requiring white, so other map drawing inside
        // the square does not matter.
        const QImage square = image.copy(91, 184, 47, 47);
        QCOMPARE(CountColour(square, Qt::red), 0);
        QCOMPARE(CountColour(square, Qt::green), 0);
        return;
    }
    QCOMPARE(image.pixelColor(91, 184), shown);
    // The last column is 91 + 47 - 1 = 137 and the last row 184 + 47 - 1 = 230. The corner itself
    // is cut from 91.56 and 184.76 to whole pixels.
    QCOMPARE(image.pixelColor(137, 184), shown);
    QCOMPARE(image.pixelColor(91, 230), shown);
    // One pixel outside the left and upper edges, which shows that the image neither starts early
    // nor is shifted.
    QVERIFY(image.pixelColor(90, 200) != shown);
    QVERIFY(image.pixelColor(100, 183) != shown);
    if (siteImage) {
        QVERIFY(image.pixelColor(138, 200) != shown);
        QVERIFY(image.pixelColor(100, 231) != shown);
    }
}

// The view shows 720 / 4096 = 0.176 degrees on 400 pixels, about 2276 pixels per degree, so an
// image 4.608 degrees wide measures about 10486 pixels.
void TestNavLayers::radarAtHighMagnification()
{
    // At magnification 12 the image of site 482 measures over 10000 pixels
    // across this view; the part in view is still drawn from it.
    NavFixture f;
    QVERIFY(f.writeImage(QStringLiteral("temp/IDR482.png"), Qt::red));
    CMapWnd &map = f.map();
    map.Resize(kWidth, kHeight);
    MapViewState s;
    s.flatWorld = true;
    s.mag = 12;
    // 2 to the power 11, the value that belongs to magnification 12. The extents below are 360 and
    // 270 degrees divided by twice this number, which gives the same scale in both directions on
    // 400 x 300 pixels.
    s.mag2 = 2048;
    s.centerLon = 121.46;
    s.centerLat = -30.78;
    s.left = s.centerLon - 360.0 / 4096;
    s.right = s.centerLon + 360.0 / 4096;
    s.top = s.centerLat + 270.0 / 4096;
    s.bottom = s.centerLat - 270.0 / 4096;
    map.View().SetState(s);
    map.SetRadarActive(true);
    const QImage image = Render(map);
    QCOMPARE(image.pixelColor(kX, kY), QColor(Qt::red));
    // The view lies deep inside the image, so points near its corners must be as red as the
    // centre.
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(image.pixelColor(kWidth - 5, 5), QColor(Qt::red));
}

void TestNavLayers::damagedViewsDraw_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("mag");
    QTest::addColumn<double>("width");  // degrees of longitude shown (flat)
    // 2e9 still fits a 32-bit int, but sizes derived from it do not: 1.2 times it for the waypoint
    // font is already 2.4e9.
    QTest::newRow("flat mag very high") << true << 2e9 << 40.0;
    QTest::newRow("flat mag very low") << true << -2e9 << 40.0;
    // With left equal to right, pixels per degree would be a division by zero.
    QTest::newRow("flat extent of zero width") << true << 10.0 << 0.0;
    QTest::newRow("globe mag very high") << false << 2e9 << 40.0;
}

void TestNavLayers::damagedViewsDraw()
{
    // Views read from a damaged settings file: every layer still ends.
    QFETCH(bool, flat);
    QFETCH(double, mag);
    QFETCH(double, width);
    NavFixture f;
    QVERIFY(f.writeImage(QStringLiteral("temp/IDR482.png"), Qt::red));
    // The NDB is included because one of its circles has the magnification as its radius, so it
    // grows without limit with a damaged value.
    f.write(QStringLiteral("wpt.csv"),
            {WaypointLine(1, QStringLiteral("BN"), QStringLiteral("BRISBANE"), kLat, kLon, 4),
             WaypointLine(2, QStringLiteral("YBBN"), QStringLiteral("BRISBANE"), kLat, kLon, 16)});
    f.write(QStringLiteral("txt.csv"), {LabelLine(QStringLiteral("Town"), kLat, kLon)});
    CMapWnd &map = f.map();
    // Starts from the good state and replaces only some fields. The field mag2 keeps the 512 of
    // magnification 10, so it disagrees with `mag`, as can happen in a damaged file.
    MapViewState s = map.View().State();
    s.flatWorld = flat;
    s.mag = mag;
    s.left = kLon - width / 2;
    s.right = kLon + width / 2;
    map.View().SetState(s);
    map.SetRadarActive(true);
    const QImage image = Render(map);
    // Getting this far is the real check, since it shows that Render returned. What the picture
    // contains is left open.
    QCOMPARE(image.size(), QSize(kWidth, kHeight));
}

// One full Draw with all these layers on, then the index of the first or last operation of each
// layer is compared. Each layer is recognised by something the others here do not have: its kind
// of operation, pen colour, pen width or text.
void TestNavLayers::layerOrder()
{
    NavFixture f;
    f.drawEveryLabel();
    QVERIFY(f.writeImage(QStringLiteral("temp/IDR482.png"), Qt::red));
    f.write(QStringLiteral("wpt.csv"),
            {WaypointLine(1, QStringLiteral("YBBN"), QStringLiteral("BRISBANE"), kLat, kLon, 16)});
    f.write(QStringLiteral("txt.csv"), {LabelLine(QStringLiteral("Town"), kLat, kLon)});
    f.write(QStringLiteral("gps-wpt.csv"),
            {WaypointLine(1, QStringLiteral("GPS1"), QStringLiteral("FIX"), kLat, kLon, 8)});
    CMapWnd &map = f.map();
    map.layerFlags().gpsTrack = true;
    map.SetRadarActive(true);
    map.SetMarker(kLat, kLon);
    map.SetRoseActive(true);
    const std::vector<DrawOp> ops = Record(map);

    const auto first = [&](auto pred) {
        const auto it = std::find_if(ops.begin(), ops.end(), pred);
        return it == ops.end() ? -1 : int(it - ops.begin());
    };
    // Turns a reverse position into a normal index: with 5 operations and a match at the very end,
    // the distance to rend() is 5, less 1 gives 4. Returns -1 when nothing matches, like `first`.
    const auto last = [&](auto pred) {
        const auto it = std::find_if(ops.rbegin(), ops.rend(), pred);
        return it == ops.rend() ? -1 : int(ops.rend() - it) - 1;
    };
    const int scaleBar = first([](const DrawOp &op) { return op.kind == DrawOp::Text && op.text.endsWith(QStringLiteral("nm")); });
    const int radarFirst = first([](const DrawOp &op) { return op.kind == DrawOp::Image; });
    const int radarLast = last([](const DrawOp &op) { return op.kind == DrawOp::Image; });
    const int waypoint = first([](const DrawOp &op) { return op.kind == DrawOp::Ellipse && op.pen.color() == QColor(Qt::blue); });
    const int waypointLast = last([](const DrawOp &op) { return op.text == QStringLiteral("BRISBANE"); });
    const int label = first([](const DrawOp &op) { return op.text == QStringLiteral("Town"); });
    // The pen width of 3 marks the GPS outline; the only ordinary waypoint here is an airport,
    // which draws circles.
    const int gps = first([](const DrawOp &op) { return op.kind == DrawOp::Rect && op.pen.width() == 3; });
    // Marker and rose share this colour, so the marker is found as its first use and the rose as
    // the last text in it. The darker magenta of the GPS waypoint does not match.
    const int marker = first([](const DrawOp &op) { return op.pen.color() == QColor(Qt::magenta); });
    const int rose = last([](const DrawOp &op) { return op.kind == DrawOp::Text && op.pen.color() == QColor(Qt::magenta); });

    // A layer that was not found has index -1. With the scale bar known to be 0 or more, each
    // later layer that is missing makes the comparison where it stands on the right fail.
    QVERIFY(scaleBar >= 0);
    QVERIFY(scaleBar < radarFirst);
    QVERIFY(radarLast < waypoint);
    QVERIFY(waypointLast < label);
    QVERIFY(label < gps);
    QVERIFY(gps < marker);
    QCOMPARE(ops[std::size_t(marker)].kind, DrawOp::Line);
    // The rose text must be the very last operation, so nothing is painted over it.
    QCOMPARE(rose, int(ops.size()) - 1);
}

void TestNavLayers::waypointOverRadarImage()
{
    NavFixture f;
    QVERIFY(f.writeImage(QStringLiteral("temp/IDR482.png"), Qt::red));
    // An airport at the radar site: its circle is drawn over the image.
    f.write(QStringLiteral("wpt.csv"),
            {WaypointLine(1, QStringLiteral("YPKG"), QStringLiteral("KALGOORLIE"), -30.78, 121.46, 16)});
    CMapWnd &map = f.map();
    map.SetRadarActive(true);
    const QImage image = Render(map);
    int x, y;
    // Longitude goes in before latitude here, the reverse of the data line above.
    QVERIFY(map.GeoToScreen(121.46, -30.78, x, y));
    // This pixel lies inside the airport's circle and is still red, so the circle is an outline
    // and the radar image shows through.
    QCOMPARE(image.pixelColor(x - 2, y - 2), QColor(Qt::red));
    // A square of 15 pixels to each side of the position holds the symbol; more than 10 blue
    // pixels means a visible outline and not a stray dot.
    QVERIFY(CountColour(image.copy(x - 15, y - 15, 31, 31), Qt::blue) > 10);
}

// Takes the place of a main function for this test class, so a program can run it along with
// others. Returns the result of qExec, which is 0 when all tests passed, and hands on the command
// line so that single tests can be selected.
int RunNavLayerTests(int argc, char **argv)
{
    TestNavLayers t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_navlayers.moc"
