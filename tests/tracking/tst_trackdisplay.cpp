// The selected track and recent-movement layers, the fit, and the track
// animation driven tick by tick: the step, the panel's requests, the
// re-centring, the derived instrument values and the destination line, the
// incremental drawing against a full redraw, and live following of a
// device whose fixes a second connection writes.
#include "drawprimitives.h"
#include "movementstore.h"
#include "testdatabase.h"
#include "trackanimator.h"
#include "trackbox.h"
#include "trackdisplayfakes.h"
#include "trackpaths.h"
#include "tst_tracking.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QtTest>

#include <cmath>

namespace {

const QColor kTrack(Qt::darkMagenta);

// The fix whose pixel in the 360 x 180 world view is (x, y).
MovementFix fixOnPixel(int x, int y, qint64 dtg = 0)
{
    return fixAt(90 - y - 0.5, x - 180 + 0.5, dtg);
}

bool isTrack(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == kTrack;
}

QImage blank(const MapView &view)
{
    QImage image(view.Width(), view.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The whole track drawn fix by fix without skipping anything: the
// picture the layer must give.
QImage naiveSelectedTrack(const MapView &view, const std::vector<MovementFix> &fixes)
{
    QImage image = blank(view);
    QPainter p(&image);
    SetTrackPen(p);
    int px = 0, py = 0;
    const bool firstInView = view.GeoToScreen(fixes[0].lon, fixes[0].lat, px, py);
    if (firstInView)
        DrawRect(p, px - 2, py - 2, 4, 4);
    for (std::size_t i = 1; i < fixes.size(); ++i) {
        int x, y;
        if (!view.GeoToScreen(fixes[i].lon, fixes[i].lat, x, y))
            continue;
        DrawRect(p, x - 2, y - 2, 4, 4);
        p.drawLine(px, py, x, y);
        px = x;
        py = y;
    }
    return image;
}

// The screen as a full redraw leaves it after a step: the map, the label of
// `labelFix`, then every segment from the first fix to fix `row`.
QImage fullStep(FakeCanvas &canvas, const std::vector<MovementFix> &fixes, const MovementFix &labelFix, int row)
{
    QImage image = canvas.back.copy();
    QPainter p(&image);
    int x, y;
    canvas.mapView.GeoToScreen(labelFix.lon, labelFix.lat, x, y);
    DrawText(p, QString(" (%1)").arg(labelFix.deviceId), x + 2, y - 4);
    DrawText(p, QString("%1%2 %3kt %4ft").arg(labelFix.course).arg(QChar(0xB0)).arg(labelFix.speed).arg(labelFix.height),
             x + 2, y + 6);
    SetTrackPen(p);
    canvas.mapView.GeoToScreen(fixes[0].lon, fixes[0].lat, x, y);
    for (int i = 1; i <= row; ++i) {
        int nx, ny;
        canvas.mapView.GeoToScreen(fixes[i].lon, fixes[i].lat, nx, ny);
        p.drawLine(x, y, nx, ny);
        DrawRect(p, nx - 2, ny - 2, 4, 4);
        x = nx;
        y = ny;
    }
    return image;
}

// Turns the canvas into the globe at magnification 1 centred on 0 N 0 E
// (a disc 180 pixels across).
void makeGlobe(FakeCanvas &canvas)
{
    canvas.mapView.SetFlatWorld(false);
    canvas.mapView.Resize(360, 180);
    canvas.mapView.ZoomToWorld();
    canvas.render();
}

int trackPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += isTrack(image, x, y);
    }
    return n;
}

struct Animation
{
    FakePanel panel;
    FakeCanvas canvas;
    TrackAnimator animator{panel, canvas, {}, {}};
    bool restart = true;

    void start(std::vector<MovementFix> fixes)
    {
        animator.select(std::move(fixes));
        animator.startAnimation();
    }
    // Ticks until the next phase-0 tick has run (1 to 4 ticks).
    void step()
    {
        do
            animator.tick(restart);
        while (animator.phase() != 1);
    }
};

// A track of `n` fixes one second apart, wandering across the view.
std::vector<MovementFix> wanderingTrack(int n, double scale = 1.0)
{
    std::vector<MovementFix> fixes;
    for (int i = 0; i < n; ++i)
        fixes.push_back(fixAt(40 * std::sin(i * 0.05 * scale), 120 * std::sin(i * 0.031 * scale), 1000 + i, i % 360,
                              100, 1000 + i));
    return fixes;
}

} // namespace

class TestTrackDisplay : public QObject
{
    Q_OBJECT

private slots:
    void plotThreeFixes();
    void fitWithoutMovementsKeepsView();
    void skippingSamePixelsKeepsThePicture_data();
    void skippingSamePixelsKeepsThePicture();
    void recentMarksNeverMarkFirstRow();
    void stepAtIndexZero();
    void backStopsAtFirstFix();
    void playStopsAtLastFix();
    void requestsCountOncePerStep();
    void keepInView_data();
    void keepInView();
    void derivedValues();
    void turnAcrossNorth_data();
    void turnAcrossNorth();
    void courseUnknownKeepsHeadingInstruments();
    void destinationLine_data();
    void destinationLine();
    void incrementalStepMatchesFullRedraw_data();
    void incrementalStepMatchesFullRedraw();
    void closeStopsTicks();
    void farSideFixTurnsTheGlobe();
    void farSideFixesAreNeverDrawn();
    void trackAcross180_data();
    void trackAcross180();
    void labelKeepsClearOfMapTexts_data();
    void labelKeepsClearOfMapTexts();
};

// Two line segments and three squares: the first fix is marked too, and
// lines join the fixes in order. The box holds all three.
void TestTrackDisplay::plotThreeFixes()
{
    FakeCanvas c;
    const std::vector<MovementFix> fixes{fixOnPixel(100, 100), fixOnPixel(160, 100), fixOnPixel(160, 60)};
    QImage image = blank(c.mapView);
    {
        QPainter p(&image);
        SetTrackPen(p);
        DrawSelectedTrack(p, c.mapView, PreparePoints(fixes));
    }
    for (const QPoint &at : {QPoint(100, 100), QPoint(160, 100), QPoint(160, 60)}) {
        QVERIFY(isTrack(image, at.x() - 2, at.y() - 2));   // square corners
        QVERIFY(isTrack(image, at.x() + 1, at.y() + 1));
    }
    QVERIFY(isTrack(image, 130, 100));    // first segment
    QVERIFY(isTrack(image, 160, 80));     // second segment
    QVERIFY(!isTrack(image, 130, 80));    // no line from the first to the last

    const TrackBox box = TrackBox::around(fixes);
    QCOMPARE(box.south, fixes[2].lat < fixes[0].lat ? fixes[2].lat : fixes[0].lat);
    QCOMPARE(box.north, fixes[2].lat);
    QCOMPARE(box.west, fixes[0].lon);
    QCOMPARE(box.east, fixes[1].lon);
    QVERIFY(FitViewToBox(c.mapView, box));
    QVERIFY(c.mapView.Mag() > 1);
    for (const MovementFix &f : fixes) {
        int x, y;
        QVERIFY(c.mapView.GeoToScreen(f.lon, f.lat, x, y));
        QVERIFY(x >= 0 && x < c.mapView.Width() && y >= 0 && y < c.mapView.Height());
    }
}

void TestTrackDisplay::fitWithoutMovementsKeepsView()
{
    FakeCanvas c;
    c.mapView.ZoomIn();
    const MapViewState before = c.mapView.State();
    const TrackBox box = TrackBox::around({});
    QVERIFY(box.empty());
    QVERIFY(!FitViewToBox(c.mapView, box));
    QCOMPARE(c.mapView.Mag(), before.mag);
    QCOMPARE(c.mapView.CenterLon(), before.centerLon);
    QCOMPARE(c.mapView.Left(), before.left);
}

// A dense track (many fixes per pixel), partly out of view: the layer that
// skips repeated pixels paints exactly what drawing every fix paints.
void TestTrackDisplay::skippingSamePixelsKeepsThePicture_data()
{
    QTest::addColumn<bool>("flat");
    QTest::newRow("flat") << true;
    QTest::newRow("globe") << false;   // half the track on the far side
}

void TestTrackDisplay::skippingSamePixelsKeepsThePicture()
{
    QFETCH(bool, flat);
    FakeCanvas c;
    c.mapView.SetFlatWorld(flat);
    c.mapView.Resize(360, 180);
    c.mapView.ZoomIn();   // part of the track leaves the view
    std::vector<MovementFix> fixes = wanderingTrack(20000, 0.05);
    fixes.insert(fixes.begin() + 1, fixes.front());   // second fix on the first one's pixel
    QImage fast = blank(c.mapView);
    {
        QPainter p(&fast);
        SetTrackPen(p);
        DrawSelectedTrack(p, c.mapView, PreparePoints(fixes));
    }
    QCOMPARE(fast, naiveSelectedTrack(c.mapView, fixes));
}

void TestTrackDisplay::recentMarksNeverMarkFirstRow()
{
    FakeCanvas c;
    const std::vector<MovementFix> fixes{fixOnPixel(50, 50), fixOnPixel(100, 50), fixOnPixel(150, 50),
                                         fixAt(0, 200)};   // out of view
    QImage image = blank(c.mapView);
    {
        QPainter p(&image);
        p.setPen(QPen(kTrack, 1));
        DrawRecentMarks(p, c.mapView, fixes);
    }
    QVERIFY(!isTrack(image, 48, 48));
    QVERIFY(isTrack(image, 98, 48));
    QVERIFY(isTrack(image, 148, 48));
    QVERIFY(!isTrack(image, 125, 50));   // no lines
}

// Index 0: one segment from the first fix to the second, which is shown.
void TestTrackDisplay::stepAtIndexZero()
{
    Animation a;
    a.start({fixOnPixel(100, 100, 10), fixOnPixel(140, 100, 11), fixOnPixel(180, 100, 12)});
    a.panel.setRequested(PlaybackRequest::Rewind, false);
    a.step();
    QCOMPARE(a.animator.index(), 0);
    QCOMPARE(a.animator.shownFix().dtg, qint64(11));
    QCOMPARE(a.panel.attached, 1);
    QVERIFY(isTrack(a.canvas.screen, 120, 100));
    QVERIFY(!isTrack(a.canvas.screen, 160, 100));
}

// Back at index 0 goes to -1: the next step draws no segment and shows the
// first fix. Further Back requests stay there.
void TestTrackDisplay::backStopsAtFirstFix()
{
    Animation a;
    const std::vector<MovementFix> fixes{fixOnPixel(100, 100, 10), fixOnPixel(140, 100, 11), fixOnPixel(180, 100, 12)};
    a.start(fixes);
    a.step();   // handles the rewind: index 0
    a.panel.setRequested(PlaybackRequest::Back, true);
    a.step();
    QCOMPARE(a.animator.index(), -1);
    QVERIFY(!a.panel.isRequested(PlaybackRequest::Back));
    for (int i = 0; i < 3; ++i) {
        a.panel.setRequested(PlaybackRequest::Back, true);
        a.step();
        QCOMPARE(a.animator.index(), -1);
        QCOMPARE(a.animator.shownFix().dtg, qint64(10));
        QVERIFY(!isTrack(a.canvas.screen, 120, 100));
    }
    // The marker never leaves the track for a fix at 0 0.
    for (int i = 0; i < 3; ++i) {
        a.animator.tick(a.restart);
        QCOMPARE(a.animator.cursorFix().dtg, qint64(10));
    }
}

// Playing reaches the last fix, stops there and keeps showing it.
void TestTrackDisplay::playStopsAtLastFix()
{
    Animation a;
    const std::vector<MovementFix> fixes{fixOnPixel(100, 100, 10), fixOnPixel(120, 100, 11), fixOnPixel(140, 100, 12),
                                         fixOnPixel(160, 100, 13)};
    a.start(fixes);
    a.step();
    a.panel.setRequested(PlaybackRequest::Play, true);
    QList<qint64> shown;
    for (int i = 0; i < 5; ++i) {
        a.step();
        shown << a.animator.shownFix().dtg;
        a.animator.tick(a.restart);   // a marker phase: on a fix of the track
        QVERIFY(a.animator.cursorFix().dtg >= 10);
    }
    QCOMPARE(shown, (QList<qint64>{11, 12, 13, 13, 13}));
    QCOMPARE(a.animator.index(), 2);
    QVERIFY(!a.panel.isRequested(PlaybackRequest::Play));
    QCOMPARE(a.panel.playReleased, 1);   // the button too: one click plays again
    QVERIFY(a.panel.position.contains("S10.50 W019.50"));   // the last fix, not 0 0
    // Next at the end stays too.
    a.panel.setRequested(PlaybackRequest::Forward, true);
    a.step();
    a.step();
    QCOMPARE(a.animator.shownFix().dtg, qint64(13));
}

// Requests are flags: Next clicked three times between two steps moves one
// fix; requests set together run back, play, forward, rewind.
void TestTrackDisplay::requestsCountOncePerStep()
{
    Animation a;
    a.start(wanderingTrack(10));
    a.step();
    for (int i = 0; i < 3; ++i)
        a.panel.setRequested(PlaybackRequest::Forward, true);
    a.step();
    QCOMPARE(a.animator.index(), 1);
    a.panel.setRequested(PlaybackRequest::Forward, true);
    a.panel.setRequested(PlaybackRequest::Rewind, true);
    a.step();
    QCOMPARE(a.animator.index(), 0);
}

void TestTrackDisplay::keepInView_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("recentres");
    // The window is 360 x 180: right edge 359, bottom edge 179.
    QTest::newRow("40 inside the right edge") << 319 << 90 << false;
    QTest::newRow("39 inside the right edge") << 320 << 90 << true;
    QTest::newRow("40 inside the left edge") << 40 << 90 << false;
    QTest::newRow("39 inside the left edge") << 39 << 90 << true;
    QTest::newRow("40 inside the bottom edge") << 180 << 139 << false;
    QTest::newRow("39 inside the bottom edge") << 180 << 140 << true;
    QTest::newRow("39 inside the top edge") << 180 << 39 << true;
}

void TestTrackDisplay::keepInView()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, recentres);
    Animation a;
    a.start({fixOnPixel(x, y, 1)});
    a.step();
    a.animator.tick(a.restart);   // the white marker
    QVERIFY(a.canvas.screen.pixelColor(x - 2, y - 2) == QColor(Qt::white) || recentres);
    QCOMPARE(a.canvas.recentres, recentres ? 1 : 0);
    if (recentres) {
        int cx, cy;
        a.canvas.mapView.GeoToScreen(a.animator.cursorFix().lon, a.animator.cursorFix().lat, cx, cy);
        QVERIFY(std::abs(cx - 180) <= 1 && std::abs(cy - 90) <= 1);
    }
}

// Course 90 at 100 s and 120 at 109 s: the time difference counts one
// more second (10); turn (90 - 120) / 10 * 20 / 3 = -20, course rate
// 3 deg/s; height 1000 ft to 1600 ft: 3600 ft/min, pitch 3600 / 80 = 45.
void TestTrackDisplay::derivedValues()
{
    Animation a;
    a.start({fixAt(0, 0, 90, 90, 100, 1000), fixAt(0, 0.01, 100, 90, 100, 1000), fixAt(0, 0.02, 109, 120, 0, 1600)});
    a.panel.setRequested(PlaybackRequest::Rewind, false);
    a.panel.setRequested(PlaybackRequest::Forward, true);
    a.step();   // shows the second fix (course 90 at 100 s), then moves on
    a.step();
    const InstrumentReadings &r = a.panel.readings.back();
    QVERIFY(r.hasCourse);
    QCOMPARE(r.course, 120);
    QCOMPARE(r.turn, -20);
    QCOMPARE(r.courseRate, 3);
    QCOMPARE(r.verticalSpeed, 3600);
    QCOMPARE(r.pitch, 45);
    QCOMPARE(r.height, 1600);
    QVERIFY(!r.hasSpeed);   // speed 0 keeps the airspeed
    QCOMPARE(a.panel.performance, QString("  0kt 120deg 1600ft "));
}

// The turn is the signed shortest change of course: across north as
// anywhere else. Fixes one second apart count two seconds.
void TestTrackDisplay::turnAcrossNorth_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("turn");
    QTest::newRow("358 to 2, right across north") << 358 << 2 << 2 << -13;
    QTest::newRow("2 to 358, left across north") << 2 << 358 << -2 << 13;
    QTest::newRow("178 to 182, right across south") << 178 << 182 << 2 << -13;
    QTest::newRow("90 to 270, half a turn") << 90 << 270 << -90 << 600;
}

void TestTrackDisplay::turnAcrossNorth()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Animation a;
    a.start({fixAt(0, 0, 99, from), fixAt(0, 0.01, 100, from), fixAt(0, 0.02, 101, to)});
    a.panel.setRequested(PlaybackRequest::Rewind, false);
    a.panel.setRequested(PlaybackRequest::Forward, true);
    a.step();   // the second fix, course `from` at 100 s
    a.step();
    const InstrumentReadings &r = a.panel.readings.back();
    QCOMPARE(r.course, to);
    QTEST(r.courseRate, "rate");
    QTEST(r.turn, "turn");
}

// Course 999 leaves the heading instruments; the next known course is
// measured against the last known one.
void TestTrackDisplay::courseUnknownKeepsHeadingInstruments()
{
    Animation a;
    a.start({fixAt(0, 0, 90, 90), fixAt(0, 0.01, 100, 90), fixAt(0, 0.02, 104, 999), fixAt(0, 0.03, 109, 120)});
    a.panel.setRequested(PlaybackRequest::Rewind, false);
    a.panel.setRequested(PlaybackRequest::Forward, true);
    a.step();   // course 90 at 100 s
    a.panel.setRequested(PlaybackRequest::Forward, true);
    a.step();   // course 999
    QVERIFY(!a.panel.readings.back().hasCourse);
    QCOMPARE(a.panel.readings.back().courseRate, 0);
    QCOMPARE(a.panel.performance, QString("100kt 999deg 1000ft "));
    a.step();   // course 120 at 109 s
    QVERIFY(a.panel.readings.back().hasCourse);
    QCOMPARE(a.panel.readings.back().courseRate, 3);   // (120 - 90) / (109 - 100 + 1)
}

void TestTrackDisplay::destinationLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("line");
    // 1 degree of latitude due north is 60 nm (3437.7468 nm per radian);
    // at 120 kt that is 1800 s after the fix's 2000-01-01 00:10:30.
    QTest::newRow("found") << "yssy" << 120 << "2000-01-01 00:40  60.0nm ";
    QTest::newRow("not in the database") << "ZZZZ" << 120 << "";
    QTest::newRow("speed 0") << "YSSY" << 0 << "";
    QTest::newRow("nothing typed") << "" << 120 << "";
}

void TestTrackDisplay::destinationLine()
{
    QFETCH(QString, typed);
    QFETCH(int, speed);
    QFETCH(QString, line);
    FakePanel panel;
    FakeCanvas canvas;
    TrackAnimator animator(
        panel, canvas,
        [](const QString &id, double *lat, double *lon) {
            if (id != "YSSY")
                return false;
            *lat = -32;
            *lon = 151;
            return true;
        },
        {});
    panel.destinationField = typed;
    animator.select({fixAt(-33, 151, 630, 0, speed), fixAt(-33, 151, 630, 0, speed)});
    animator.startAnimation();
    bool restart = false;
    animator.tick(restart);
    QCOMPARE(panel.destinationField, typed.toUpper());
    QCOMPARE(panel.destinationLine, line);
    QCOMPARE(panel.position, QString("2000-01-01 00:10 S33.00 E151.00 "));
}

// Playing, stepping back, rewinding and a new render of the map in
// between: after every step the screen equals the map with the label and
// the whole track drawn from the first fix.
void TestTrackDisplay::incrementalStepMatchesFullRedraw_data()
{
    QTest::addColumn<bool>("backAndForth");
    QTest::newRow("wandering") << false;
    // Back and forth along one line: every label lies over older track,
    // which must stay on top of it.
    QTest::newRow("back and forth") << true;
}

void TestTrackDisplay::incrementalStepMatchesFullRedraw()
{
    QFETCH(bool, backAndForth);
    Animation a;
    std::vector<MovementFix> fixes = wanderingTrack(120);
    if (backAndForth) {
        for (int i = 0; i < 120; ++i)
            fixes[i] = fixOnPixel(60 + 25 * std::abs(i % 8 - 4), 90 + i % 3, 1000 + i);
    }
    a.start(fixes);
    a.step();
    a.panel.setRequested(PlaybackRequest::Play, true);
    for (int i = 0; i < 40; ++i) {
        const MovementFix labelFix = a.animator.cursorFix();
        a.step();
        QCOMPARE(a.canvas.screen, fullStep(a.canvas, fixes, labelFix, a.animator.shownFix().dtg - 1000));
        if (i == 10)
            a.canvas.render();   // the pilot panned: a new render
        if (i == 20)
            a.panel.setRequested(PlaybackRequest::Back, true);
        if (i == 30)
            a.panel.setRequested(PlaybackRequest::Rewind, true);
        for (int k = 0; k < 3; ++k)
            a.animator.tick(a.restart);   // markers in between
    }
}

// Quit: the tick that sees it asks to stop; a step tick also hides the
// panel and clears the request.
void TestTrackDisplay::closeStopsTicks()
{
    Animation a;
    a.start(wanderingTrack(5));
    a.step();
    a.panel.setRequested(PlaybackRequest::Close, true);
    QVERIFY(a.animator.tick(a.restart));   // a marker tick: the panel stays
    QVERIFY(a.panel.shown);
    a.animator.tick(a.restart);
    a.animator.tick(a.restart);
    QVERIFY(a.animator.tick(a.restart));   // the step tick
    QVERIFY(!a.panel.shown);
    QVERIFY(!a.panel.isRequested(PlaybackRequest::Close));
}

// A trip on the far side of the globe (10 N 169 W, the globe centred on
// 0 N 0 E): the animation turns the globe to it before drawing anything,
// instead of drawing it where the point in front of it would be; so does
// following.
void TestTrackDisplay::farSideFixTurnsTheGlobe()
{
    Animation a;
    makeGlobe(a.canvas);
    a.start({fixAt(10, -169, 100), fixAt(10.2, -168.8, 101), fixAt(10.4, -168.6, 102)});
    a.panel.setRequested(PlaybackRequest::Rewind, false);
    a.step();
    QCOMPARE(a.canvas.turns, 1);
    QVERIFY2(qAbs(a.canvas.mapView.CenterLon() + 169) < 0.5, qPrintable(QString::number(a.canvas.mapView.CenterLon())));
    int x = 0, y = 0;
    QVERIFY(a.canvas.mapView.GeoToScreen(-168.8, 10.2, x, y));
    QVERIFY(qAbs(x - 180) < 5 && qAbs(y - 90) < 5);
    QVERIFY(isTrack(a.canvas.screen, x - 2, y - 2));
    a.animator.tick(a.restart);   // the white marker on the fix, now on the near side
    QCOMPARE(a.canvas.screen.pixelColor(x - 2, y - 2), QColor(Qt::white));
    QCOMPARE(a.canvas.turns, 1);

    FakePanel panel;
    FakeCanvas canvas;
    makeGlobe(canvas);
    TrackAnimator follow(panel, canvas, {}, {});
    follow.startFollowing();
    bool restart = true;
    follow.followTick(restart, 0, [] { return std::optional<MovementFix>(fixAt(10, -169, 100)); });
    QCOMPARE(canvas.turns, 1);
    QVERIFY(canvas.mapView.GeoToScreen(-169, 10, x, y));
    QCOMPARE(canvas.screen.pixelColor(x - 2, y - 2), kTrack);
}

// Fixes on the far side of the globe have no pixel of their own: neither
// the step nor the selected-track layer draws them or a line from them.
void TestTrackDisplay::farSideFixesAreNeverDrawn()
{
    FakeCanvas c;
    makeGlobe(c);
    const std::vector<MovementFix> fixes{fixAt(10, -169), fixAt(12, -170), fixAt(10, 10), fixAt(20, 30)};
    QImage expected = blank(c.mapView);
    {
        QPainter p(&expected);
        SetTrackPen(p);
        int x2, y2, x3, y3;
        QVERIFY(c.mapView.GeoToScreen(10, 10, x2, y2));
        QVERIFY(c.mapView.GeoToScreen(30, 20, x3, y3));
        DrawRect(p, x2 - 2, y2 - 2, 4, 4);
        p.drawLine(x2, y2, x3, y3);
        DrawRect(p, x3 - 2, y3 - 2, 4, 4);
    }
    QImage step = blank(c.mapView);
    {
        QPainter p(&step);
        SetTrackPen(p);
        DrawTrackPath(p, c.mapView, PreparePoints(fixes), 0, 3);
    }
    QCOMPARE(step, expected);
    QImage layer = blank(c.mapView);
    {
        QPainter p(&layer);
        SetTrackPen(p);
        DrawSelectedTrack(p, c.mapView, PreparePoints(fixes));
    }
    QCOMPARE(layer, expected);
}

// A trip from 179.5 E to 179.5 W: the flat world map splits its line at
// 180 instead of drawing it across the whole map, and Plot fits the 1
// degree it spans, on the flat map and on the globe.
void TestTrackDisplay::trackAcross180_data()
{
    QTest::addColumn<bool>("flat");
    QTest::newRow("flat") << true;
    QTest::newRow("globe") << false;
}

void TestTrackDisplay::trackAcross180()
{
    QFETCH(bool, flat);
    const std::vector<MovementFix> fixes{fixAt(10, 179.5, 0), fixAt(10, 179.8, 60), fixAt(10, -179.8, 120),
                                         fixAt(10, -179.5, 180)};
    FakeCanvas c;
    if (flat) {
        QImage world = blank(c.mapView);
        {
            QPainter p(&world);
            SetTrackPen(p);
            DrawSelectedTrack(p, c.mapView, PreparePoints(fixes));
        }
        QCOMPARE(trackPixels(world, QRect(20, 0, 320, 180)), 0);
        QVERIFY(trackPixels(world, world.rect()) > 0);
    } else {
        makeGlobe(c);
    }

    const TrackBox box = TrackBox::around(fixes);
    QCOMPARE(box.west, 179.5);
    QCOMPARE(box.east, 180.5);
    QVERIFY(FitViewToBox(c.mapView, box));
    QVERIFY2(c.mapView.Mag() > 4, qPrintable(QString::number(c.mapView.Mag())));
    QVERIFY2(qAbs(qAbs(c.mapView.CenterLon()) - 180) < 0.5, qPrintable(QString::number(c.mapView.CenterLon())));
    QImage fitted = blank(c.mapView);
    {
        QPainter p(&fitted);
        SetTrackPen(p);
        DrawSelectedTrack(p, c.mapView, PreparePoints(fixes));
    }
    // Every fix is drawn, on either side of 180, joined by one line.
    for (const MovementFix &f : fixes) {
        const double lon = f.lon + 360 * std::round((c.mapView.CenterLon() - f.lon) / 360);
        int x = 0, y = 0;
        QVERIFY(c.mapView.GeoToScreen(lon, f.lat, x, y));
        QVERIFY(QRect(2, 2, 356, 176).contains(x, y));
        QVERIFY(isTrack(fitted, x - 2, y - 2));
    }
    int x = 0, y = 0;
    QVERIFY(c.mapView.GeoToScreen(180, 10, x, y));
    QVERIFY(isTrack(fitted, x, y));
}

// Live following against the database: a second connection (another
// program) writes fixes, the follow ticks read the newest at most once a
// second and show it.
void TestTrackDisplay::labelKeepsClearOfMapTexts_data()
{
    QTest::addColumn<QList<QRect>>("texts");
    QTest::addColumn<QString>("side");
    // The fix is at pixel (180, 90) of the 360 x 180 picture.
    QTest::newRow("nothing in the way") << QList<QRect>{} << "right";
    QTest::newRow("a town to the right") << QList<QRect>{QRect(190, 88, 60, 12)} << "left";
    QTest::newRow("towns right and left") << QList<QRect>{QRect(190, 88, 60, 12), QRect(110, 88, 60, 12)} << "above";
    QTest::newRow("towns all round") << QList<QRect>{QRect(0, 0, 360, 180)} << "right";
}

// The aircraft's label goes right of it, or to the first side clear of the
// map's texts; with none clear it stays right (it is never left out).
void TestTrackDisplay::labelKeepsClearOfMapTexts()
{
    QFETCH(QList<QRect>, texts);
    QFETCH(QString, side);
    Animation a;
    a.canvas.texts.assign(texts.begin(), texts.end());
    a.start({fixOnPixel(180, 90, 10)});
    a.step();
    // The label's ink: dark pixels the step added, away from the marker.
    QRect ink;
    for (int y = 0; y < a.canvas.screen.height(); ++y) {
        for (int x = 0; x < a.canvas.screen.width(); ++x) {
            if (std::abs(x - 180) <= 4 && std::abs(y - 90) <= 4)
                continue;
            if (a.canvas.screen.pixel(x, y) != a.canvas.back.pixel(x, y) && qGray(a.canvas.screen.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    if (side == QLatin1String("right"))
        QVERIFY2(ink.left() > 180, qPrintable(QString::number(ink.left())));
    else if (side == QLatin1String("left"))
        QVERIFY2(ink.right() < 180, qPrintable(QString::number(ink.right())));
    else
        QVERIFY2(ink.bottom() < 90, qPrintable(QString::number(ink.bottom())));
    if (side != QLatin1String("right") || texts.isEmpty()) {
        for (const QRect &t : texts)
            QVERIFY(!t.intersects(ink));
    }
    // With names on every side the label is drawn on a light ground: the
    // grey map between its letters turns almost white.
    int lightened = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x)
            lightened += qGray(a.canvas.screen.pixel(x, y)) > qGray(a.canvas.back.pixel(x, y)) + 10;
    }
    QCOMPARE(lightened > 0, texts.size() == 1 && texts.front() == QRect(0, 0, 360, 180));
}

class TestTrackFollow : public QObject
{
    Q_OBJECT

public:
    explicit TestTrackFollow(TestDatabase::Engine engine) : m_db(engine) {}

private slots:
    void init();
    void cleanup();
    void followsFixesWrittenByAnotherConnection();

private:
    TestDatabase m_db;
};

void TestTrackFollow::init()
{
    if (!m_db.available())
        QSKIP(qPrintable(m_db.engineName() + " is not available for this run (scripts/test.sh starts PostgreSQL)"));
    QString error;
    QVERIFY2(m_db.openFresh(&error), qPrintable(error));
}

void TestTrackFollow::cleanup()
{
    QSqlDatabase::removeDatabase("second program");
    m_db.close();
}

void TestTrackFollow::followsFixesWrittenByAnotherConnection()
{
    const DatabaseSettings &s = m_db.settings();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(s.driver, "second program");
        other.setDatabaseName(s.name);
        other.setHostName(s.host);
        other.setPort(s.port);
        other.setUserName(s.user);
        QVERIFY2(other.open(), qPrintable(other.lastError().text()));
        MovementStore writer(other);
        const auto write = [&writer](MovementFix f) {
            f.deviceId = 4711;
            f.movementId = writer.getSeqId(MovementStore::MovementCounter);
            f.tripId = 1;
            return writer.insert({f});
        };

        FakePanel panel;
        FakeCanvas canvas;
        TrackAnimator animator(panel, canvas, {}, {});
        animator.startFollowing();
        bool restart = true;
        MovementStore reader;   // the program's own connection
        const auto latest = [&reader] { return reader.latestFix(4711); };

        QVERIFY(!animator.followTick(restart, 0, latest));   // nothing yet
        QCOMPARE(panel.attached, 1);
        QVERIFY(panel.position.isEmpty());

        QVERIFY(write(fixOnPixel(180, 90, 1000)));
        QVERIFY(!animator.followTick(restart, 400, latest));   // within the second: no read
        QVERIFY(panel.position.isEmpty());
        animator.followTick(restart, 1000, latest);
        QCOMPARE(animator.shownFix().dtg, qint64(1000));
        QCOMPARE(canvas.screen.pixelColor(178, 88), kTrack);

        // The aircraft moves on near the right edge: shown and kept in view.
        QVERIFY(write(fixOnPixel(340, 90, 1001)));
        animator.followTick(restart, 2000, latest);
        QCOMPARE(animator.shownFix().dtg, qint64(1001));
        QCOMPARE(canvas.recentres, 1);
        int x, y;
        canvas.mapView.GeoToScreen(animator.shownFix().lon, animator.shownFix().lat, x, y);
        QVERIFY(std::abs(x - 180) <= 1);
        QCOMPARE(canvas.screen.pixelColor(x - 2, y - 2), kTrack);
        QCOMPARE(panel.position, QString("2000-01-01 00:16 S00.50 E160.50 "));

        // Quit on the panel ends following.
        panel.setRequested(PlaybackRequest::Close, true);
        QVERIFY(animator.followTick(restart, 3000, latest));
        QVERIFY(!animator.following());
        other.close();
    }
}

int runTrackDisplayTests(int argc, char **argv)
{
    int failures = 0;
    {
        TestTrackDisplay t;
        failures += QTest::qExec(&t, argc, argv);
    }
    for (TestDatabase::Engine engine : {TestDatabase::Engine::Sqlite, TestDatabase::Engine::Postgres}) {
        TestTrackFollow t(engine);
        failures += QTest::qExec(&t, argc, argv);
    }
    return failures;
}

#include "tst_trackdisplay.moc"
