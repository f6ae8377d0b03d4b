/*
 * Checks the map's drawing helpers in two ways: as plain data (pen commands, label positions, bar
 * lengths) and as pixels painted into an offscreen QImage. Small helpers build views whose
 * projection is known, so that expected pixels can be worked out by hand or taken from the view
 * itself. A slot ending in _data fills a table, and QTest runs the slot of the same name once for
 * each row. Painters mostly live in inner blocks, which end the painting before the image is
 * compared. The trig tables are filled by main before these tests start.
 */
#include "tst_map.h"

#include "compassrose.h"
#include "crosshairmarker.h"
#include "drawprimitives.h"
#include "graticule.h"
#include "greatcircle.h"
#include "mapimages.h"
#include "mappaintcontext.h"
#include "mapview.h"
#include "polylinerenderer.h"
#include "scalebar.h"
#include "trigtables.h"
#include "vertexbuffer.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Whole-world view zoomed by mag. The scale doubles with each step: mag2 is 1 at mag 1 and 8 at
// mag 4, where 360 degrees shrink to 45.
MapView PlainView(bool flat, int w, int h, double mag = 1)
{
    MapViewState s;
    s.flatWorld = flat;
    s.mag = mag;
    s.mag2 = std::pow(2.0, mag - 1);
    MapView v;
    v.SetState(s);
    v.Resize(w, h);
    return v;
}

// A view whose extent is given exactly (no fitting to the aspect).
MapView ExtentView(int w, int h, double left, double right, double top, double bottom)
{
    // The size goes in first so that the extent set afterwards has the last word; PlainView works
    // in the opposite order.
    MapView v;
    v.Resize(w, h);
    MapViewState s;
    s.flatWorld = true;
    s.left = left;
    s.right = right;
    s.top = top;
    s.bottom = bottom;
    v.SetState(s);
    return v;
}

// One pen command in pixels. Equality includes the kind, so a move and a line to the same pixel
// differ.
struct PenOp
{
    bool move;
    QPoint at;
    bool operator==(const PenOp &o) const { return move == o.move && at == o.at; }
};

// Takes the place of a painter and keeps the commands in call order, repeated points included, so
// that a test can compare the exact sequence.
class RecordingSink : public PolylineSink
{
public:
    void MoveTo(int x, int y) override { ops.push_back({true, {x, y}}); }
    void LineTo(int x, int y) override { ops.push_back({false, {x, y}}); }
    std::vector<PenOp> ops;
};

// Text is antialiased: count the pixels it touches.
int CountNot(const QImage &image, const QRect &area, QColor background)
{
    int n = 0;
    // Clipping keeps pixelColor inside the image. An area wholly outside becomes an empty
    // rectangle, the loops do not run and the count is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) != background;
    return n;
}


} // namespace

// QTest finds the private slots through the meta-object and runs them in the order declared, so a
// test not declared here never runs. Q_OBJECT in a .cpp file also needs the .moc include further
// down, after the class.
class TestMapDrawing : public QObject
{
    Q_OBJECT

private slots:
    void decimation_data();
    void decimation();
    void repeatedPixelsDrawTheSame_data();
    void repeatedPixelsDrawTheSame();
    void roseSpriteDrawsTheSame_data();
    void roseSpriteDrawsTheSame();
    void roseLabelsFollowTheFont();
    void curveTracing_data();
    void curveTracing();
    void globeVisibilityRules();
    void greatCircleAlongEquator();
    void greatCircleBulgesPoleward();
    void graticuleSpacing_data();
    void graticuleSpacing();
    void scaleBar_data();
    void scaleBar();
    void scaleBarDrawn();
    void roseLabels_data();
    void roseLabels();
    void roseDrawn();
    void mapRoseFont_data();
    void mapRoseFont();
    void markerLeavesGap();
    void rayEnds_data();
    void rayEnds();
    void notXorErasesItself();
    void rectCoversItsSize_data();
    void rectCoversItsSize();
};

// The used column lists which of eleven vertices, counted from 1, must reach the sink. The stride
// is 5 at mag 1, 4 at mag 2 and 3 at mag 3; at mag 4 nothing is dropped.
void TestMapDrawing::decimation_data()
{
    QTest::addColumn<double>("mag");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QList<int>>("used");
    // After a marker: the first vertex, then every (step + 1)-th.
    QTest::newRow("mag 1") << 1.0 << true << QList<int>{1, 6, 11};
    QTest::newRow("mag 2") << 2.0 << true << QList<int>{1, 5, 9};
    QTest::newRow("mag 3") << 3.0 << true << QList<int>{1, 4, 7, 10};
    QTest::newRow("mag 4") << 4.0 << true << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // No marker in front: the countdown starts at 1.
    QTest::newRow("mag 1 leading") << 1.0 << false << QList<int>{3, 8};
    // With no vertices dropped the countdown has no effect, so the list is the same as with a
    // marker.
    QTest::newRow("mag 4 leading") << 4.0 << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

void TestMapDrawing::repeatedPixelsDrawTheSame_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QPoint>>("points");
    // Repeats sit at the start, in the middle and at a corner, so dropping them must not disturb
    // the first cap or a join.
    const QList<QPoint> bend{{10, 10}, {10, 10}, {11, 10}, {11, 10}, {11, 10}, {20, 14}, {20, 14}, {20, 30}};
    const QList<QPoint> still{{40, 40}, {40, 40}, {40, 40}};
    for (int width : {1, 3, 11}) {
        QTest::addRow("bend, pen %d", width) << width << bend;
        QTest::addRow("one pixel, pen %d", width) << width << still;
    }
}

// The sink drops lines to the pixel the pen is on; what it draws is what
// the whole polyline draws, including a polyline that never moves (the
// round cap's dot).
void TestMapDrawing::repeatedPixelsDrawTheSame()
{
    QFETCH(int, width);
    QFETCH(QList<QPoint>, points);
    const QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QImage whole(64, 64, QImage::Format_RGB32);
    whole.fill(Qt::white);
    // The copy is taken after the fill and before any drawing, so both images start out equal.
    QImage sunk = whole;
    {
        QPainter painter(&whole);
        painter.setPen(pen);
        painter.drawPolyline(points.data(), int(points.size()));
    }
    {
        QPainter painter(&sunk);
        painter.setPen(pen);
        // No call ends the polyline, so whatever the sink holds back must be painted by the time
        // this block closes. Declared after the painter, the sink is destroyed first, while the
        // painter is still active.
        PainterSink sink(painter);
        sink.MoveTo(points[0].x(), points[0].y());
        for (int i = 1; i < points.size(); ++i)
            sink.LineTo(points[i].x(), points[i].y());
    }
    QCOMPARE(sunk, whole);
}

void TestMapDrawing::roseSpriteDrawsTheSame_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("variation");
    QTest::addColumn<int>("points");
    QTest::newRow("node rose") << 40 << 12 << 8;
    QTest::newRow("west variation, big font") << 60 << -7 << 14;
    QTest::newRow("tiny") << 3 << 0 << 6;
    // At radius 400 the rose is about 800 pixels across, wider than the 500 x 400 image, and the
    // result must still match.
    QTest::newRow("too big for a picture") << 400 << 5 << 8;
}

// Roses copied from the sprite equal roses drawn one by one, over a
// background that is not plain, near an edge and overlapping each other.
void TestMapDrawing::roseSpriteDrawsTheSame()
{
    QFETCH(int, radius);
    QFETCH(int, variation);
    QFETCH(int, points);
    // main has already filled the tables, so InitTrigTables must bear being called again.
    InitTrigTables();
    QImage direct(500, 400, QImage::Format_RGB32);
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x)
            direct.setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 256));
    }
    // Copied before the first rose is drawn. The colours change from pixel to pixel, so a sprite
    // that brought its own background along would show up in the comparison.
    QImage sprited = direct;
    // The first two centres are about 36 pixels apart and overlap at radius 40 or more. The other
    // two lie within 20 pixels of an edge, so their roses are clipped at the larger radii.
    const QList<QPoint> centres{{100, 100}, {130, 120}, {5, 390}, {480, 10}};
    const QFont font(QStringLiteral("Arial"), points);
    {
        QPainter painter(&direct);
        painter.setFont(font);
        for (const QPoint &c : centres)
            DrawCompassRose(painter, c.x(), c.y(), radius, variation);
    }
    {
        QPainter painter(&sprited);
        painter.setFont(font);
        // One sprite serves the four centres, so later calls can reuse what the first prepared. A
        // new sprite for each centre would not test that.
        CompassRoseSprite sprite;
        for (const QPoint &c : centres)
            sprite.Draw(painter, c.x(), c.y(), radius, variation);
        // The image cannot show the painter's state: Draw must also leave the pen magenta for
        // whatever is drawn next.
        QCOMPARE(painter.pen().color(), QColor(Qt::magenta));
    }
    QCOMPARE(sprited, direct);
}

// Texts laid out for one font are laid out again for the next.
void TestMapDrawing::roseLabelsFollowTheFont()
{
    InitTrigTables();
    const auto draw = [](RoseLabelTexts &labels, int points) {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("Arial"), points));
        labels.Draw(painter, 150, 150, 120, 0);
        return image;
    };
    RoseLabelTexts kept;
    const QImage small = draw(kept, 8);
    RoseLabelTexts fresh;
    const QImage large = draw(fresh, 14);
    // Guards the next check: if both sizes looked alike, labels left over from 8 points would pass
    // as 14-point ones.
    QVERIFY(small != large);
    // kept has already laid out its texts at 8 points, while fresh has only seen 14. Equal images
    // mean that nothing of the old layout survives.
    QCOMPARE(draw(kept, 14), large);
}

void TestMapDrawing::curveTracing_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<QList<QPointF>>("ends");  // (lon, lat) pairs, a curve each
    QTest::addColumn<int>("moves");
    QTest::newRow("flat, long leg") << true << QList<QPointF>{{-60, 50}, {60, 50}} << 1;
    // The second leg starts where the first ended and still needs a move of its own, as each leg
    // is a separate curve.
    QTest::newRow("flat, two legs") << true << QList<QPointF>{{-60, 50}, {60, 50}, {60, 50}, {100, 10}} << 2;
    QTest::newRow("globe, leg seen whole") << false << QList<QPointF>{{-40, -30}, {50, 45}} << 1;
    // The middle leg goes from 150 to -150 by way of 180 and stays on the hidden side, so three
    // legs give only two moves.
    QTest::newRow("globe, leg over the rim and back")
        << false << QList<QPointF>{{60, 10}, {150, 20}, {150, 20}, {-150, 20}, {-150, 20}, {-60, 10}} << 2;
}

// A great-circle leg is drawn through a few of its 52 vertices: every
// vertex left out lies within the tolerance of the segments drawn (and the
// pixels' rounding); the ends and the globe's hidden parts are as the full
// trace has them.
void TestMapDrawing::curveTracing()
{
    QFETCH(bool, flat);
    QFETCH(QList<QPointF>, ends);
    QFETCH(int, moves);
    const MapView v = PlainView(flat, 1600, flat ? 800 : 1600, 1);
    VertexBuffer all(2000), leg(200);
    for (int k = 0; k + 1 < ends.size(); k += 2) {
        // The points hold (lon, lat) but the function takes latitude first, hence y before x. leg
        // is reused for each curve, so the call must start the buffer afresh; leftovers would add
        // moves.
        FillShortGreatCircle(leg, ends[k].y(), ends[k].x(), ends[k + 1].y(), ends[k + 1].x());
        for (int i = 0; i + 1 < leg.Count(); i += 2)
            all.AddPair(leg.Data()[i], leg.Data()[i + 1]);
    }
    RecordingSink sink;
    // The last argument is the tolerance in pixels that the distance check below builds on.
    TraceCurve(v, all.Data(), all.Count(), sink, 0.5);

    int moved = 0;
    std::vector<QPoint> drawn;
    for (const PenOp &op : sink.ops) {
        moved += op.move;
        drawn.push_back(op.at);
    }
    QCOMPARE(moved, moves);
    // Count() / 2 is the number of pairs, markers included, and fewer than half as many points may
    // be drawn. With 53 pairs, 26 points pass and 27 fail.
    QVERIFY2(drawn.size() * 2 < std::size_t(all.Count() / 2), qPrintable(QString::number(drawn.size())));
    int x, y;
    // Both ends of the curve must land on their own pixels; thinning may only drop vertices in
    // between.
    v.GeoToScreen(ends.front().x(), ends.front().y(), x, y);
    QCOMPARE(sink.ops.front().at, QPoint(x, y));
    v.GeoToScreen(ends.back().x(), ends.back().y(), x, y);
    QCOMPARE(sink.ops.back().at, QPoint(x, y));

    // Every vertex the full trace draws (the globe's hidden ones after the
    // first are not) lies near a drawn segment.
    const auto distance = [](QPointF p, QPointF a, QPointF b) {
        const QPointF d = b - a;
        const double length2 = QPointF::dotProduct(d, d);
        // The foot of the perpendicular is clamped to the segment, so past an end the end itself
        // counts. For a = (0, 0), b = (10, 0), p = (13, 4), along is 1.3 clamped to 1 and the
        // distance is 5. A segment of zero length is measured from a.
        const double along = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
        const QPointF e = p - (a + along * d);
        return std::sqrt(QPointF::dotProduct(e, e));
    };
    bool previousSeen = false;
    for (int i = 0; i + 1 < all.Count(); i += 2) {
        if (all.Data()[i] == VertexBuffer::kPenUp)
            continue;
        double fx, fy;
        // The buffer stores latitude negated, so the sign is turned back before projecting.
        const bool seen = v.GeoToScreenExact(all.Data()[i], -all.Data()[i + 1], fx, fy);
        // The line runs on to the first hidden vertex after a seen one, so that vertex is checked
        // too. In seen, hidden, hidden only the last is left out.
        const bool traced = flat || seen || previousSeen;
        previousSeen = seen;
        if (!traced)
            continue;
        double nearest = 1e9;
        // A segment joins an op to the one before it, so the search starts at 1. A move draws
        // nothing and ends no segment.
        for (std::size_t k = 1; k < sink.ops.size(); ++k) {
            if (!sink.ops[k].move)
                nearest = std::min(nearest, distance({fx, fy}, sink.ops[k - 1].at, sink.ops[k].at));
        }
        // 0.5 is the tolerance given to TraceCurve; the other 1.5 allows for segment ends rounded
        // to whole pixels while the vertex is exact.
        QVERIFY2(nearest <= 0.5 + 1.5, qPrintable(QStringLiteral("vertex %1 is %2 px away").arg(i / 2).arg(nearest)));
    }
}

void TestMapDrawing::decimation()
{
    QFETCH(double, mag);
    QFETCH(bool, marker);
    QFETCH(QList<int>, used);
    const MapView v = PlainView(true, 1600, 600, mag);
    VertexBuffer buf(100);
    if (marker)
        buf.AddPenUp();
    // The vertices climb along a slanting line, half a degree of longitude apart, so taking a
    // neighbour by mistake can change the recorded pixels.
    for (int i = 1; i <= 11; ++i)
        buf.AddPosition(i * 0.5, 0.1 * i);
    RecordingSink sink;
    TracePolylineBuffer(v, buf.Data(), buf.Count(), sink);

    std::vector<PenOp> expected;
    for (int i : used) {
        int x, y;
        v.GeoToScreen(i * 0.5, 0.1 * i, x, y);
        // The first vertex used is a move and the rest are lines, whether or not a marker came
        // first.
        expected.push_back({expected.empty(), {x, y}});
    }
    // Comparing the sizes first makes a failure report both counts, where the check after it would
    // only say false.
    QCOMPARE(sink.ops.size(), expected.size());
    QVERIFY(sink.ops == expected);
}

void TestMapDrawing::globeVisibilityRules()
{
    const MapView v = PlainView(false, 600, 600, 4);  // no decimation
    VertexBuffer buf(100);
    buf.AddPenUp();
    const double lons[] = {120, 20, 10, 150, 170, 0};  // hidden, seen, seen, hidden, hidden, seen
    for (double lon : lons)
        buf.AddPosition(lon, 0);
    RecordingSink sink;
    TracePolylineBuffer(v, buf.Data(), buf.Count(), sink);

    auto at = [&](double lon) {
        int x, y;
        v.GeoToScreen(lon, 0, x, y);
        return QPoint(x, y);
    };
    // A hidden start is skipped; a line runs to the first hidden vertex after
    // a visible one; hidden after hidden is skipped; visible after hidden moves.
    const std::vector<PenOp> expected{{true, at(20)}, {false, at(10)}, {false, at(150)}, {true, at(0)}};
    // The final vertex yields a lone move, as no further vertex follows to draw a line to.
    QVERIFY(sink.ops == expected);
}

void TestMapDrawing::greatCircleAlongEquator()
{
    // Flat 800 x 400 at mag 4: -22.5..22.5 by -11.25..11.25, equator on row 200.
    const MapView v = PlainView(true, 800, 400, 4);
    VertexBuffer buf(1000);
    FillGreatCircle(buf, 0, 20, 0, -20);  // east to west: traced west to east
    // Pair 0 is the pen-up marker, so the first latitude is at index 3 and the first longitude at
    // index 2.
    for (int i = 3; i < buf.Count(); i += 2)
        QCOMPARE(buf.Data()[i], 0.0);
    QCOMPARE(buf.Data()[2], -20.0);
    QCOMPARE(buf.Data()[buf.Count() - 2], 20.0);

    QImage image = WhiteImage(800, 400);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        DrawPolylineBuffer(p, v, buf);
    }
    int x0, x1, y;
    v.GeoToScreen(-20, 0, x0, y);
    v.GeoToScreen(20, 0, x1, y);
    QCOMPARE(y, 200);
    // The first count shows that the row has no gap from end to end, both end pixels included. The
    // second, over the whole image, shows that nothing was drawn elsewhere.
    QCOMPARE(CountColour(image, QRect(x0, 200, x1 - x0 + 1, 1), Qt::black), x1 - x0 + 1);
    QCOMPARE(CountColour(image, image.rect(), Qt::black), x1 - x0 + 1);
}

void TestMapDrawing::greatCircleBulgesPoleward()
{
    VertexBuffer buf(1000);
    FillGreatCircle(buf, 40, -60, 40, 60);
    // Marker, west end, 50 steps of 2.4 degrees, east end.
    QVERIFY(buf.Count() >= 2 * 53 && buf.Count() <= 2 * 54);
    // Step 25 reaches longitude 0, where the great circle through 40N 60W and
    // 40N 60E crosses at atan(2 tan 40) = 59.2103 N.
    const double *mid = buf.Data() + 2 * (2 + 25);
    QVERIFY(std::fabs(mid[0]) < 1e-9);
    // The minus undoes the stored sign. Halfway, the latitude's tangent is tan 40 / cos 60, which
    // is where the factor 2 comes from.
    QVERIFY(std::fabs(-mid[1] - 59.2103) < 1e-3);
}

// The rows fit meridians 30 degrees apart at mag 3 and 15 degrees apart at mag 4. Each
// magnification also has a row halfway between two lines, which must stay blank.
void TestMapDrawing::graticuleSpacing_data()
{
    QTest::addColumn<double>("mag");
    QTest::addColumn<double>("lon");
    QTest::addColumn<bool>("line");
    QTest::newRow("mag 3, 0") << 3.0 << 0.0 << true;
    QTest::newRow("mag 3, 30E") << 3.0 << 30.0 << true;
    QTest::newRow("mag 3, 15E") << 3.0 << 15.0 << false;
    QTest::newRow("mag 3, 15W") << 3.0 << -15.0 << false;
    QTest::newRow("mag 4, 15E") << 4.0 << 15.0 << true;
    QTest::newRow("mag 4, 15W") << 4.0 << -15.0 << true;
    QTest::newRow("mag 4, 7.5E") << 4.0 << 7.5 << false;
}

void TestMapDrawing::graticuleSpacing()
{
    QFETCH(double, mag);
    QFETCH(double, lon);
    QFETCH(bool, line);
    // At mag 3 the 800 pixels span 90 degrees, so 30E falls near column 667; at mag 4 they span 45
    // and 15E falls there as well.
    const MapView v = PlainView(true, 800, 400, mag);
    VertexBuffer scratch(128000);
    QImage image = WhiteImage(800, 400);
    {
        QPainter p(&image);
        DrawGraticule(MapPaintContext{p, v, scratch});
    }
    // Only the column is used. On a row holding a parallel, gray would be found at the tested
    // column even with no meridian there.
    int x, y;
    v.GeoToScreen(lon, 0, x, y);
    // Row 50 is clear of every parallel at both magnifications.
    QCOMPARE(image.pixelColor(x, 50) == QColor(Qt::gray), line);
}

// The bar stands for a power of ten in nautical miles, 60 to a degree. On the world row 10000 nm
// would be 555 px, under half the width, yet 1000 nm is expected, so that is the largest step
// these rows allow.
void TestMapDrawing::scaleBar_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("latSpan");
    QTest::addColumn<QString>("label");
    // Lengths are cut off, not rounded: 55.56 gives 55 and 416.67 gives 416.
    QTest::addColumn<int>("length");
    // 10 degrees over 500 px: 100 nm = 1.667 degrees = 83 px; 1000 nm would be
    // 833 px, more than half of the 1000 px width.
    QTest::newRow("100nm") << 1000 << 500 << 10.0 << "100nm" << 83;
    // World 1600 x 600: 1000 nm = 16.67 degrees = 55 px.
    QTest::newRow("1000nm") << 1600 << 600 << 180.0 << "1000nm" << 55;
    // 0.002 degrees over 500 px: 1 nm = 4167 px, 0.1 nm = 416 px.
    QTest::newRow("0.1nm") << 1000 << 500 << 0.002 << "0.1nm" << 416;
    // Even 0.001 nm (1.7e-5 degrees) is far wider than 500 px.
    QTest::newRow("overzoom") << 1000 << 500 << 1e-6 << "overzoom" << 0;
}

void TestMapDrawing::scaleBar()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(double, latSpan);
    // Gives a degree the same number of pixels both ways: 10 degrees of latitude at 1000 x 500 go
    // with 20 of longitude.
    const double lonSpan = latSpan * w / h;
    const MapView v = ExtentView(w, h, -lonSpan / 2, lonSpan / 2, latSpan / 2, -latSpan / 2);
    QFETCH(QString, label);
    QFETCH(int, length);
    const ScaleBar bar = ComputeScaleBar(v);
    QCOMPARE(bar.label, label);
    QCOMPARE(bar.length, length);
}

void TestMapDrawing::scaleBarDrawn()
{
    // The same extent as the 100nm row above, so the bar is 83 pixels long.
    const MapView v = ExtentView(1000, 500, -10, 10, 5, -5);
    QImage image = WhiteImage(1000, 500);
    int h;
    {
        QPainter p(&image);
        // The bar is placed by the font height, which has to be read from this painter while it is
        // open; the checks after the block use it.
        h = p.fontMetrics().height();
        DrawScaleBar(p, v);
    }
    const QColor red(Qt::red);
    QCOMPARE(image.pixelColor(h + 40, 500 - h), red);        // the bar
    QCOMPARE(image.pixelColor(h + 83, 500 - h - 2), red);    // its east tick
    // Seven pixels past the east end the row must be blank again, which pins the length from the
    // other side.
    QCOMPARE(image.pixelColor(h + 90, 500 - h), QColor(Qt::white));
    // The label starts beyond the bar, with its baseline 2h above the bottom.
    QVERIFY(CountNot(image, QRect(int(1.2 * h) + 83, 500 - 3 * h, 4 * h, h + 2), Qt::white) > 10);
}

void TestMapDrawing::roseLabels_data()
{
    // A positive variation turns the rose anticlockwise, so a value of 10 moves the north label
    // left, from column 300 to 291.
    QTest::addColumn<int>("variation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("at");
    // Radius 100 at (300, 300): cardinal labels at 0.6 r.
    QTest::newRow("360 up") << 0 << "360" << QPoint(300, 240);
    QTest::newRow("90 right") << 0 << "90" << QPoint(360, 300);
    // RoundHalfUp(-60) = trunc(-59.5) = -59.
    QTest::newRow("180 down") << 0 << "180" << QPoint(300, 359);
    // Left is the negative side, so the same rounding gives 300 - 59 = 241, not 240.
    QTest::newRow("270 left") << 0 << "270" << QPoint(241, 300);
    // 30 degrees: 0.8 r at 60 degrees from east: (300 + 40, 300 - 69.28).
    QTest::newRow("30") << 0 << "30" << QPoint(340, 231);
    // 10 degrees west turns the rose anticlockwise: north at 100 degrees,
    // (300 + trunc(-10.42 + 0.5), 300 - trunc(59.09 + 0.5)).
    QTest::newRow("360, 10W") << 10 << "360" << QPoint(291, 241);
}

void TestMapDrawing::roseLabels()
{
    QFETCH(int, variation);
    QFETCH(QString, text);
    QFETCH(QPoint, at);
    const std::vector<RoseLabel> labels = CompassRoseLabels(300, 300, 100, variation);
    QCOMPARE(labels.size(), std::size_t(36));
    const auto it = std::find_if(labels.begin(), labels.end(),
                                 [&](const RoseLabel &l) { return l.text == text; });
    // Stops the test here when the label is missing, before the iterator is dereferenced.
    QVERIFY(it != labels.end());
    QCOMPARE(it->centre, at);
    // North must be written as 360, so a label 0 would mean that the numbering starts at the wrong
    // end.
    QVERIFY(std::none_of(labels.begin(), labels.end(), [](const RoseLabel &l) { return l.text == "0"; }));
}

void TestMapDrawing::roseDrawn()
{
    QImage image = WhiteImage(600, 600);
    {
        QPainter p(&image);
        DrawCompassRose(p, 300, 300, 200, 0);
    }
    // Spokes are plain lines and can be compared by exact colour; antialiased text can only be
    // judged by how many pixels it touches.
    const QColor magenta(Qt::magenta);
    // Cardinal labels at 0.6 r, between the spokes' inner and outer parts.
    for (const QPoint &c : {QPoint(300, 180), QPoint(420, 300), QPoint(300, 420), QPoint(180, 300)})
        QVERIFY2(CountNot(image, QRect(c - QPoint(12, 8), QSize(25, 17)), Qt::white) > 5,
                 qPrintable(QStringLiteral("%1,%2").arg(c.x()).arg(c.y())));
    QCOMPARE(image.pixelColor(300, 300 - 170), magenta);  // north spoke, 0.7r..r
    QCOMPARE(image.pixelColor(300, 300 - 10), magenta);   // centre spoke, 0..0.1r
    // 50 pixels up is 0.25 r, beyond the centre spoke that ends at 20 and short of the label
    // around 120.
    QCOMPARE(image.pixelColor(300, 300 - 50), QColor(Qt::white));
    // Nothing on the diagonal inside the ring of ticks.
    QCOMPARE(CountColour(image, QRect(370, 200, 20, 20), magenta), 0);
}

// The point size follows the magnification but is held between 6 and 14: 9 gives 9, 1 gives 6 and
// 20 gives 14.
void TestMapDrawing::mapRoseFont_data()
{
    QTest::addColumn<double>("mag");
    QTest::addColumn<int>("points");
    QTest::newRow("mag 1") << 1.0 << 6;
    QTest::newRow("mag 6") << 6.0 << 6;
    QTest::newRow("mag 9") << 9.0 << 9;
    QTest::newRow("mag 14") << 14.0 << 14;
    QTest::newRow("mag 20") << 20.0 << 14;
}

void TestMapDrawing::mapRoseFont()
{
    QFETCH(double, mag);
    QFETCH(int, points);
    const MapView v = PlainView(true, 400, 300, mag);
    QImage image = WhiteImage(400, 300);
    QPainter p(&image);
    DrawMapRose(p, v, 0);
    // DrawMapRose leaves its font set on the painter, and the test reads it back from there.
    QCOMPARE(p.font().pointSize(), points);
    QCOMPARE(p.font().family(), QStringLiteral("Arial"));
    QCOMPARE(image.pixelColor(200, 150 - 5), QColor(Qt::magenta));  // centre spoke
}

void TestMapDrawing::markerLeavesGap()
{
    const MapView v = PlainView(true, 800, 600);
    const QColor magenta(Qt::magenta);
    QImage image = WhiteImage(800, 600);
    {
        QPainter p(&image);
        DrawCrosshairMarker(p, v, 0, 0);  // pixel (400, 300)
    }
    QCOMPARE(image.pixelColor(400, 300), QColor(Qt::white));
    // White at 10 pixels and magenta at 20 place the edge of the gap between the two, without
    // fixing it exactly.
    QCOMPARE(image.pixelColor(410, 300), QColor(Qt::white));
    QCOMPARE(image.pixelColor(420, 300), magenta);
    QCOMPARE(image.pixelColor(0, 300), magenta);
    QCOMPARE(image.pixelColor(799, 300), magenta);
    QCOMPARE(image.pixelColor(400, 0), magenta);
    QCOMPARE(image.pixelColor(400, 599), magenta);

    // North of the view: the vertical line still comes down from the top.
    QImage outside = WhiteImage(800, 600);
    {
        QPainter p(&outside);
        // Latitude comes first here. 170 lies beyond the pole and puts the crossing, gap included,
        // above the image, so the centre pixel that was white before is now on the line.
        DrawCrosshairMarker(p, v, 170, 0);
    }
    QCOMPARE(outside.pixelColor(400, 300), magenta);
}

void TestMapDrawing::rayEnds_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("end");
    QTest::newRow("east") << 0 << QPoint(70, 50);
    // Angles run anticlockwise from east while rows count downwards, so 90 degrees ends at 50 - 20
    // = 30.
    QTest::newRow("north") << 90 << QPoint(50, 30);
    // RoundHalfUp(-20) = trunc(-19.5) = -19.
    QTest::newRow("west via -180") << -180 << QPoint(31, 50);
    // cos 45 * 20 = 14.14 -> 14.
    QTest::newRow("north-east") << 45 << QPoint(64, 36);
}

void TestMapDrawing::rayEnds()
{
    QFETCH(int, angle);
    QFETCH(QPoint, end);
    QImage image = WhiteImage(100, 100);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        DrawRay(p, 50, 50, 20, angle);
    }
    QCOMPARE(image.pixelColor(end), QColor(Qt::black));
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::black));
    // Nothing beyond the end point.
    const QPoint beyond = end + (end - QPoint(50, 50)) / 10;
    // The test point lies a tenth of the ray further on, rounded: 70 + 2 = 72 for east, and (65,
    // 35) for north-east, where 1.4 becomes 1.
    QCOMPARE(image.pixelColor(beyond), QColor(Qt::white));
}

void TestMapDrawing::notXorErasesItself()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    {
        QPainter p(&image);
        // Gives the outlines a second colour to cross, so restoring is tested on more than one
        // background.
        p.fillRect(10, 10, 40, 40, Qt::yellow);
    }
    const QImage before = image.copy();
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        // With a black pen this mode inverts what lies beneath, so a second pass undoes the first:
        // a channel of 30 becomes 225, then 30 again.
        QVERIFY(SetRasterOp(p, NotXorROP));
        p.drawRect(5, 5, 100, 60);
        DrawEllipse(p, 20, 20, 60, 50);
    }
    // Without this check a first pass that drew nothing would let the final comparison succeed.
    QVERIFY(image != before);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 0, Qt::DotLine));
        SetRasterOp(p, NotXorROP);
        // Shapes, pen and dot pattern must repeat the first pass exactly; a pixel inverted in only
        // one pass would stay changed.
        p.drawRect(5, 5, 100, 60);
        DrawEllipse(p, 20, 20, 60, 50);
        // A refused op must return false and leave the mode set before it in place.
        QVERIFY(!SetRasterOp(p, 16));
        QCOMPARE(p.compositionMode(), QPainter::RasterOp_NotSourceXorDestination);
    }
    QCOMPARE(image, before);
}

int RunMapDrawingTests(int argc, char **argv)
{
    TestMapDrawing t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mapdrawing.moc"

// A 1-pixel outline covers exactly w x h pixels; an empty rectangle none.
void TestMapDrawing::rectCoversItsSize_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("pixels");
    // The outline of a 4 x 4 square is its 16 pixels less the 2 x 2 inside, which leaves 12.
    QTest::newRow("4 x 4 square") << 4 << 4 << 12;
    QTest::newRow("1 x 1 dot") << 1 << 1 << 1;
    QTest::newRow("empty") << 0 << 0 << 0;
    QTest::newRow("zero height") << 5 << 0 << 0;
}

void TestMapDrawing::rectCoversItsSize()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, pixels);

    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 0));
        // QPainter::drawRect with a one-pixel pen covers one pixel more each way, so passing w and
        // h straight through would give 16 for the square instead of 12. The margin around (5, 5)
        // lets such extra pixels be counted.
        DrawRect(p, 5, 5, w, h);
    }
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    QCOMPARE(black, pixels);
}
