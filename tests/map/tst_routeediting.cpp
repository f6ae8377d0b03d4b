#include "tst_map.h"

#include "cmapwnd.h"
#include "geodesy.h"
#include "mapimages.h"
#include "mapview.h"
#include "navpaintcontext.h"
#include "route.h"
#include "routeeditor.h"
#include "routeentries.h"
#include "routelayer.h"
#include "scriptedprompts.h"
#include "vertexbuffer.h"
#include "waypointtable.h"
#include "workdir.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// A flat view of longitude 0..10 and latitude 0..10 on 1000 x 1000
// pixels: 100 pixels per degree, lon = x / 100, lat = 10 - y / 100.
MapView TenDegreeView()
{
    MapView v;
    v.Resize(1000, 1000);
    MapViewState s;
    s.flatWorld = true;
    s.left = 0;
    s.right = 10;
    s.top = 10;
    s.bottom = 0;
    s.mag = 10;  // symbols and labels of a readable size
    s.mag2 = 512;
    v.SetState(s);
    return v;
}

int PixelX(double lon) { return qRound(lon * 100); }
int PixelY(double lat) { return qRound((10 - lat) * 100); }

// Index 0 is a region record; 1 A (2, 2), 2 B (2, 8): the leg A-B runs
// near latitude 2; 3 C (2.2, 5) lies 0.19 degrees off the leg's middle;
// 4 D (5, 5) is away from the leg; 5 E (8, 2) and 6 F (8, 2) share a
// meridian with A.
const QStringList kWaypoints = {
    "1,_rgn,Region,0,0,0,0",
    "10,AAAA,Alpha,0,2,2,1",
    "11,BBBB,Bravo,0,2,8,1",
    "12,CCCC,Charlie,0,2.2,5,1",
    "13,DDDD,Delta,0,5,5,1",
    "14,EEEE,Echo,0,8,2,1",
};

void LoadFixture(WorkDir &dir, WaypointTable &table)
{
    QVERIFY(dir.write("wpt.csv", kWaypoints.join('\n').toLatin1() + '\n'));
    QVERIFY(table.load("wpt.csv"));
}


// Everything a paint pass of the editor or the layer needs, on one image.
struct Canvas
{
    explicit Canvas(const MapView &view) : view(view), image(WhiteImage(view.Width(), view.Height())) {}
    NavPaintContext Context(QPainter &painter)
    {
        NavPaintContext ctx{{painter, view, scratch}};
        ctx.wptMask = 0xFFFF;
        return ctx;
    }
    const MapView &view;
    VertexBuffer scratch{128000};
    QImage image;
};

// The pointer at a position moving without a button, then pressing,
// dragging to a second position and releasing there.
RouteEditor::Release PressDragRelease(RouteEditor &editor, Canvas &canvas, double lat1, double lon1,
                                      double lat2, double lon2, bool *drew = nullptr)
{
    QPainter painter(&canvas.image);
    NavPaintContext ctx = canvas.Context(painter);
    editor.Hover(ctx, PixelX(lon1), PixelY(lat1), true, false);
    editor.LeftDown(canvas.view, PixelX(lon1), PixelY(lat1), true);
    const bool d = editor.Drag(ctx, PixelX(lon2), PixelY(lat2), true);
    if (drew)
        *drew = d;
    return editor.LeftUp(canvas.view, PixelX(lon2), PixelY(lat2), true);
}

int CountRgb(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return n;
}

} // namespace

class TestRouteEditing : public QObject
{
    Q_OBJECT

private slots:
    void legAt_data();
    void legAt();
    void clickAdds_data();
    void clickAdds();
    void refusedWhenFull();
    void dragInsert_data();
    void dragInsert();
    void clickOnLegAddsNothing();
    void rubberBandErasesItself();
    void hoverHighlights();
    void rightPressSelects();
    void layerDrawsRoute();
    void mapRoutingAndWorksheets();
    void mapRefusalAndClear();
    void legAtAcrossMeridians_data();
    void legAtAcrossMeridians();
    void legDrawnTheShortWay();
    void zoomToRouteAcrossMeridians_data();
    void zoomToRouteAcrossMeridians();
    void oneWaypointFramedWithItsSurroundings_data();
    void oneWaypointFramedWithItsSurroundings();
    void worksheetRowsPastAnEmptySlot();
};

void TestRouteEditing::legAt_data()
{
    QTest::addColumn<QList<int>>("route");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("leg");

    QTest::newRow("on the leg") << QList<int>{1, 2} << 2.0 << 5.0 << 1;
    QTest::newRow("within 0.25 of latitude") << QList<int>{1, 2} << 2.2 << 5.0 << 1;
    QTest::newRow("0.3 off") << QList<int>{1, 2} << 2.35 << 5.0 << 0;
    QTest::newRow("beyond the end") << QList<int>{1, 2} << 2.0 << 8.5 << 0;
    QTest::newRow("second leg") << QList<int>{4, 1, 2} << 2.0 << 5.0 << 2;
    // The longitude test is strict: a meridian leg is never under the pointer.
    QTest::newRow("meridian leg") << QList<int>{1, 5} << 5.0 << 2.0 << 0;
    QTest::newRow("empty slot breaks the leg") << QList<int>{1, 0, 2} << 2.0 << 5.0 << 0;
}

void TestRouteEditing::legAt()
{
    QFETCH(QList<int>, route);
    QFETCH(double, lat);
    QFETCH(double, lon);
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    QTEST(RouteEditor::LegAt(routeOf(route), table, lat, lon), "leg");
}

void TestRouteEditing::clickAdds_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QList<int>>("after");

    QTest::newRow("first waypoint") << QList<int>{} << 5.02 << 4.99 << QList<int>{4};
    QTest::newRow("appends") << QList<int>{1} << 5.02 << 4.99 << QList<int>{1, 4};
    QTest::newRow("same waypoint once") << QList<int>{1, 4} << 5.0 << 5.0 << QList<int>{1, 4};
    // A click far from every waypoint still adds the nearest.
    QTest::newRow("far click adds nearest") << QList<int>{1} << 1.0 << 9.0 << QList<int>{1, 2};
}

void TestRouteEditing::clickAdds()
{
    QFETCH(QList<int>, before);
    QFETCH(double, lat);
    QFETCH(double, lon);
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    Route route = routeOf(before);
    route.markSaved();
    RouteEditor editor(route, table);
    const MapView view = TenDegreeView();

    editor.LeftDown(view, PixelX(lon), PixelY(lat), true);
    const RouteEditor::Release r = editor.LeftUp(view, PixelX(lon), PixelY(lat), true);
    QTEST(entriesOf(route), "after");
    QVERIFY(r.routeChanged);
    QVERIFY(!route.isSaved());

    // Outside routing mode a click adds nothing.
    Route other = routeOf(before);
    RouteEditor idle(other, table);
    idle.LeftDown(view, PixelX(lon), PixelY(lat), false);
    idle.LeftUp(view, PixelX(lon), PixelY(lat), false);
    QCOMPARE(entriesOf(other), before);
}

void TestRouteEditing::refusedWhenFull()
{
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    QList<int> full;
    for (int k = 0; k < Route::kCapacity; ++k)
        full << 1 + k % 2;
    Route route = routeOf(full);
    RouteEditor editor(route, table);
    const MapView view = TenDegreeView();

    editor.LeftDown(view, PixelX(5), PixelY(5), true);
    const RouteEditor::Release r = editor.LeftUp(view, PixelX(5), PixelY(5), true);
    QVERIFY(r.refused);
    QVERIFY(!r.routeChanged);
    QCOMPARE(entriesOf(route), full);

    // A drag insertion into a full route is refused as well.
    Canvas canvas(view);
    const RouteEditor::Release drag = PressDragRelease(editor, canvas, 2.01, 5.0, 5.0, 5.0);
    QVERIFY(drag.refused);
    QCOMPARE(entriesOf(route), full);
}

void TestRouteEditing::dragInsert_data()
{
    QTest::addColumn<double>("pressLat");
    QTest::addColumn<double>("pressLon");
    QTest::addColumn<double>("releaseLat");
    QTest::addColumn<double>("releaseLon");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("rubberBand");
    QTest::addColumn<bool>("redraw");

    // The press at (2.01, 5) is on leg A-B, 0.19 from C: it arms the leg.
    QTest::newRow("drop 0.05 from D") << 2.01 << 5.0 << 5.05 << 5.0 << QList<int>{1, 4, 2} << true << false;
    QTest::newRow("drop 0.09 from D") << 2.01 << 5.0 << 5.0 << 5.09 << QList<int>{1, 4, 2} << true << false;
    QTest::newRow("drop 0.11 from D") << 2.01 << 5.0 << 5.11 << 5.0 << QList<int>{1, 2} << true << true;
    QTest::newRow("drop 0.2 from all") << 2.01 << 5.0 << 5.2 << 5.0 << QList<int>{1, 2} << true << true;
    // 0.03 from A arms; 0.02 from A does not and draws no band.
    QTest::newRow("press 0.03 from A") << 2.0 << 2.03 << 5.05 << 5.0 << QList<int>{1, 4, 2} << true << false;
    QTest::newRow("press 0.02 from A") << 2.0 << 2.02 << 5.05 << 5.0 << QList<int>{1, 2} << false << false;
}

void TestRouteEditing::dragInsert()
{
    QFETCH(double, pressLat);
    QFETCH(double, pressLon);
    QFETCH(double, releaseLat);
    QFETCH(double, releaseLon);
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    Route route = routeOf({1, 2});
    RouteEditor editor(route, table);
    const MapView view = TenDegreeView();
    Canvas canvas(view);

    bool drew = false;
    const RouteEditor::Release r =
        PressDragRelease(editor, canvas, pressLat, pressLon, releaseLat, releaseLon, &drew);
    QTEST(entriesOf(route), "after");
    QTEST(drew, "rubberBand");
    QTEST(r.redrawView, "redraw");
    QVERIFY(!r.refused);
    // The gesture is over: nothing stays armed.
    QCOMPARE(editor.InsertAt(), 0);
}

void TestRouteEditing::clickOnLegAddsNothing()
{
    // A click on a leg, away from the waypoints, arms the leg and adds
    // nothing; the release disarms it so that worksheet entries work again.
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    Route route = routeOf({1, 2});
    RouteEditor editor(route, table);
    const MapView view = TenDegreeView();
    Canvas canvas(view);
    QPainter painter(&canvas.image);
    editor.Hover(canvas.Context(painter), PixelX(5), PixelY(2.01), true, false);
    editor.LeftDown(view, PixelX(5), PixelY(2.01), true);
    QCOMPARE(editor.InsertAt(), 1);
    const RouteEditor::Release r = editor.LeftUp(view, PixelX(5), PixelY(2.01), true);
    QVERIFY(!r.routeChanged);
    QCOMPARE(entriesOf(route), (QList<int>{1, 2}));
    QCOMPARE(editor.InsertAt(), 0);
}

void TestRouteEditing::rubberBandErasesItself()
{
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    Route route = routeOf({1, 2});
    RouteEditor editor(route, table);
    const MapView view = TenDegreeView();
    Canvas canvas(view);

    QPainter painter(&canvas.image);
    NavPaintContext ctx = canvas.Context(painter);
    editor.Hover(ctx, PixelX(5), PixelY(2.01), true, false);
    editor.LeftDown(view, PixelX(5), PixelY(2.01), true);
    QVERIFY(editor.Drag(ctx, PixelX(5), PixelY(6), true));
    // A point on the band from A to (6, 5), away from everything else.
    const QPoint onFirst(PixelX(3.5), PixelY(GreatCircleLatitudeAt(2, 2, 6, 5, 3.5)));
    QVERIFY(canvas.image.pixel(onFirst) != qRgb(255, 255, 255));
    QVERIFY(editor.Drag(ctx, PixelX(9), PixelY(9), true));
    QCOMPARE(canvas.image.pixel(onFirst), qRgb(255, 255, 255));
}

void TestRouteEditing::hoverHighlights()
{
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    Route route = routeOf({1, 2});
    RouteEditor editor(route, table);
    const MapView view = TenDegreeView();
    Canvas canvas(view);
    QPainter painter(&canvas.image);
    NavPaintContext ctx = canvas.Context(painter);

    // Near D: D is highlighted in red.
    QVERIFY(editor.Hover(ctx, PixelX(5.1), PixelY(5.1), true, false));
    QCOMPARE(editor.Highlighted(), 4);
    QVERIFY(CountRgb(canvas.image, qRgb(255, 0, 0)) > 0);
    const int redAtD = CountRgb(canvas.image, qRgb(255, 0, 0));

    // On leg A-B, nearest C: the leg turns red, D gets its own pen back.
    QVERIFY(editor.Hover(ctx, PixelX(5), PixelY(2.01), true, false));
    QCOMPARE(editor.Seg(), 1);
    QCOMPARE(editor.Highlighted(), 3);
    const QPoint onLeg(PixelX(4), PixelY(GreatCircleLatitudeAt(2, 2, 2, 8, 4)));
    QCOMPARE(canvas.image.pixel(onLeg) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
    QVERIFY(CountRgb(canvas.image, qRgb(255, 0, 0)) > redAtD);

    // Leaving the leg draws it again in black.
    QVERIFY(editor.Hover(ctx, PixelX(5), PixelY(7), true, false));
    QCOMPARE(editor.Seg(), 0);
    QCOMPARE(canvas.image.pixel(onLeg) & 0xFFFFFF, 0u);

    // The zoom tool on and routing off: no highlight at all.
    const QImage before = canvas.image;
    QVERIFY(!editor.Hover(ctx, PixelX(5), PixelY(2.01), false, true));
    QCOMPARE(canvas.image, before);
}

void TestRouteEditing::rightPressSelects()
{
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    Route route;
    RouteEditor editor(route, table);
    const MapView view = TenDegreeView();
    QVERIFY(editor.RightDown(view, PixelX(7.9), PixelY(2.1)));
    QCOMPARE(editor.Selected().icao, QString("BBBB"));
    QCOMPARE(editor.Selected().info, QString("Bravo"));
    QCOMPARE(editor.Selected().id, 11);
}

void TestRouteEditing::layerDrawsRoute()
{
    WorkDir dir;
    WaypointTable table;
    LoadFixture(dir, table);
    const Route route = routeOf({1, 4, 2});
    const MapView view = TenDegreeView();

    for (bool rose : {false, true}) {
        Canvas canvas(view);
        {
            QPainter painter(&canvas.image);
            RouteLayer().Draw(canvas.Context(painter), route, table, rose);
        }
        // The black line along leg A-D (through (3.5, 3.5)), the yellow band
        // beside it.
        const int y = PixelY(GreatCircleLatitudeAt(2, 2, 5, 5, 3.5));
        QCOMPARE(canvas.image.pixel(PixelX(3.5), y) & 0xFFFFFF, 0u);
        QCOMPARE(canvas.image.pixel(PixelX(3.5) + 4, y + 1), qRgb(255, 255, 196));
        // Node roses are magenta.
        QCOMPARE(CountRgb(canvas.image, qRgb(255, 0, 255)) > 0, rose);
    }
}

namespace {

// The application map in a fresh working folder holding the waypoint
// fixture and an aircraft (TAS 100, fuel flow 10, litres), showing the
// ten-degree view in routing mode.
struct MapFixture
{
    MapFixture()
    {
        QVERIFY(dir.write("wpt.csv", kWaypoints.join('\n').toLatin1() + '\n'));
        QVERIFY(dir.write("velm.ini", "[Prefs]\nLastUsedAd=plane.ad\n"));
        QVERIFY(dir.write("plane.ad", "[Options]\nUnits=0\n[Performance]\nTAS=100\nFuelFlow=10\n"));
        map = std::make_unique<CMapWnd>(QStringLiteral("velm.ini"));
        ResetView();
        map->SetRouteActive(true);
        map->SetPrompts(&prompts, nullptr);
    }
    void ResetView()
    {
        const MapView view = TenDegreeView();
        map->Resize(view.Width(), view.Height());
        map->View().SetState(view.State());
    }
    void Click(QImage &image, double lat, double lon)
    {
        QPainter painter(&image);
        map->OnHover(painter, PixelX(lon), PixelY(lat));
        map->OnLeftDown(PixelX(lon), PixelY(lat));
        map->OnLeftUp(PixelX(lon), PixelY(lat));
    }
    void Draw(QImage &image)
    {
        QPainter painter(&image);
        map->Draw(painter);
    }

    WorkDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<CMapWnd> map;
};

} // namespace

void TestRouteEditing::mapRoutingAndWorksheets()
{
    MapFixture f;
    CMapWnd &map = *f.map;
    QCOMPARE(map.performance().units, 0);
    QCOMPARE(map.legInputs().tas(5), 100);
    QImage image = WhiteImage(1000, 1000);

    f.Click(image, 2.01, 2.0);
    f.Click(image, 5.0, 5.02);
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 4}));
    // Drawing the map draws the route and works it out into both tables.
    f.Draw(image);
    QCOMPARE(map.trueWorksheet().text(0, TrueIcao), QString("AAAA"));
    QCOMPARE(map.trueWorksheet().text(1, TrueIcao), QString("DDDD"));
    QCOMPARE(map.trueWorksheet().text(1, TrueTas), QString("100"));
    QCOMPARE(map.trueWorksheet().text(1, TrueFuelFlow), QString("10"));
    QCOMPARE(map.magneticResult().text(1, MagIcao), QString("DDDD"));
    QCOMPARE(image.pixel(PixelX(3.5), PixelY(GreatCircleLatitudeAt(2, 2, 5, 5, 3.5))) & 0xFFFFFF, 0u);

    // A wind typed into row 1 is stored and shown in the table's format.
    const quint64 revision = map.trueWorksheet().revision();
    QVERIFY(map.applyWorksheetEdit(1, TrueWind, "510").inputChanged);
    QCOMPARE(map.legInputs().wind(1), 510);
    f.Draw(image);
    QCOMPARE(map.trueWorksheet().text(1, TrueWind), QString("0510"));
    QVERIFY(map.trueWorksheet().revision() != revision);

    // A lower-case code typed into the row after the last appends it.
    QVERIFY(map.applyWorksheetEdit(2, TrueIcao, "bbbb").routeChanged);
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 4, 2}));
    // The edit framed the route; back to the ten-degree view.
    QVERIFY(map.ViewChanged());
    f.ResetView();

    // Press on leg D-B (away from waypoints), drag to E, release: E goes
    // between D and B.
    {
        QPainter painter(&image);
        const double lat = GreatCircleLatitudeAt(5, 5, 2, 8, 6.5);
        map.OnHover(painter, PixelX(6.5), PixelY(lat));
        map.OnLeftDown(PixelX(6.5), PixelY(lat));
        QVERIFY(map.OnDrag(painter, PixelX(2.0), PixelY(7.98)));
        map.OnLeftUp(PixelX(2.0), PixelY(7.98));
    }
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 4, 5, 2}));

    // A right press picks the nearest waypoint for its information page.
    map.OnRightDown(PixelX(8.1), PixelY(2.0));
    QCOMPARE(map.selectedWaypoint().icao, QString("BBBB"));
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestRouteEditing::mapRefusalAndClear()
{
    MapFixture f;
    CMapWnd &map = *f.map;
    Route::Entries entries{};
    for (int k = 0; k < Route::kCapacity; ++k)
        entries[k] = 1 + k % 2;
    map.route().assign(Route::kCapacity, entries);
    map.legInputs().setTas(27, 77);
    QImage image = WhiteImage(1000, 1000);

    f.Click(image, 5.0, 5.0);
    QCOMPARE(map.route().count(), Route::kCapacity);
    QCOMPARE(map.route().entry(27), 2);
    QCOMPARE(map.legInputs().tas(27), 77);
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().at(0).caption, QString("Velmora"));
    QCOMPARE(f.prompts.asked().at(0).text, QString("Maximum number of route legs - 27"));
    QVERIFY(!map.addRoutePoint(4));
    QCOMPARE(f.prompts.asked().size(), 2);

    // Clearing the route empties what the route filled in both tables.
    f.Draw(image);
    QCOMPARE(map.trueWorksheet().text(27, TrueIcao), QString("BBBB"));
    map.clearRoute();
    QCOMPARE(map.route().count(), 0);
    QVERIFY(map.route().isSaved());
    for (int r = 0; r < Worksheet::kRows; ++r) {
        for (int c = 0; c < Worksheet::kColumns; ++c) {
            QVERIFY(map.trueWorksheet().text(r, c).isEmpty());
            QVERIFY(map.magneticResult().text(r, c).isEmpty());
        }
    }
    QCOMPARE(map.legInputs().tas(27), 77);
}

namespace {

// 1 Nadi (17.755 S 177.443 E) and 2 Matei (16.691 S 179.877 W), 2.68
// degrees apart across 180; 3 and 4 two degrees apart across 0.
const QStringList kMeridianWaypoints = {
    "1,_rgn,Region,0,0,0,0",
    "20,NFFN,Nadi,59,-17.755,177.443,1",
    "21,NFNM,Matei,60,-16.691,-179.877,1",
    "22,WWWW,West,0,51,-1,1",
    "23,EEEE,East,0,52,1,1",
};

// A flat view of longitude `left`..`left` + 10 and latitude `top`..`top` -
// 10 on 1000 x 1000 pixels.
MapView FlatTenDegrees(double left, double top)
{
    MapView v;
    v.Resize(1000, 1000);
    MapViewState s;
    s.flatWorld = true;
    s.left = left;
    s.right = left + 10;
    s.top = top;
    s.bottom = top - 10;
    s.mag = 10;
    s.mag2 = 512;
    v.SetState(s);
    return v;
}

// Whether a black pixel lies within one pixel of (x, y).
bool BlackNear(const QImage &image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && (image.pixel(x + dx, y + dy) & 0xFFFFFF) == 0)
                return true;
    return false;
}

} // namespace

// A leg is under the pointer along its short side only, whichever way it
// crosses 180 and whether the flat view gives the pointer's longitude
// beyond 180.
void TestRouteEditing::legAtAcrossMeridians_data()
{
    QTest::addColumn<QList<int>>("route");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("leg");

    QTest::newRow("west of 180") << QList<int>{1, 2} << 179.0 << 1;
    QTest::newRow("east of 180") << QList<int>{1, 2} << -179.95 << 1;
    QTest::newRow("beyond 180 in the flat view") << QList<int>{1, 2} << 180.05 << 1;
    QTest::newRow("westbound") << QList<int>{2, 1} << 179.0 << 1;
    QTest::newRow("the far side") << QList<int>{1, 2} << 0.0 << 0;
    QTest::newRow("past the end") << QList<int>{1, 2} << 177.0 << 0;
    QTest::newRow("across 0") << QList<int>{3, 4} << 0.5 << 1;
    QTest::newRow("across 0, outside") << QList<int>{3, 4} << 1.5 << 0;
}

void TestRouteEditing::legAtAcrossMeridians()
{
    QFETCH(QList<int>, route);
    QFETCH(double, lon);
    WorkDir dir;
    QVERIFY(dir.write("wpt.csv", kMeridianWaypoints.join('\n').toLatin1() + '\n'));
    WaypointTable table;
    QVERIFY(table.load("wpt.csv"));
    const WaypointRecord &a = table.record(route.at(0));
    const WaypointRecord &b = table.record(route.at(1));
    const double lat = GreatCircleLatitudeAt(a.lat, a.lon, b.lat, b.lon, lon);
    QTEST(RouteEditor::LegAt(routeOf(route), table, lat, lon), "leg");
}

// The leg Nadi-Matei is drawn across 180, not the long way round through
// 0. In the flat view it is drawn once more a world away, so that each end
// of it leaves from its waypoint's symbol.
void TestRouteEditing::legDrawnTheShortWay()
{
    WorkDir dir;
    QVERIFY(dir.write("wpt.csv", kMeridianWaypoints.join('\n').toLatin1() + '\n'));
    WaypointTable table;
    QVERIFY(table.load("wpt.csv"));
    const Route route = routeOf({1, 2});
    const auto latAt = [](double lon) {
        return GreatCircleLatitudeAt(-17.755, 177.443, -16.691, -179.877, lon);
    };

    // 175..185 E, 12..22 S: 100 pixels a degree.
    const MapView near = FlatTenDegrees(175, -12);
    Canvas close(near);
    {
        QPainter painter(&close.image);
        RouteLayer().Draw(close.Context(painter), route, table, false);
    }
    for (double lon : {178.0, 179.0, 180.05}) {
        const int x = qRound((lon - 175) * 100), y = qRound((-12 - latAt(lon)) * 100);
        QVERIFY2(BlackNear(close.image, x, y), qPrintable(QString::number(lon)));
    }

    // The world, 240 W to 240 E: the piece west of 180 W ends at Matei.
    MapView world;
    MapViewState s;
    s.flatWorld = true;
    world.SetState(s);
    world.Resize(1600, 600);
    Canvas wide(world);
    {
        QPainter painter(&wide.image);
        RouteLayer().Draw(wide.Context(painter), route, table, false);
    }
    for (double lon : {179.0, -181.0}) {
        int x = 0, y = 0;
        world.GeoToScreen(lon, latAt(lon), x, y);
        QVERIFY2(BlackNear(wide.image, x, y), qPrintable(QString::number(lon)));
    }
    // Nothing along the long way round.
    for (double lon : {-90.0, 0.0, 90.0}) {
        int x = 0, y = 0;
        world.GeoToScreen(lon, latAt(lon), x, y);
        QCOMPARE(wide.image.pixel(x, y), qRgb(255, 255, 255));
    }
}

// Zoom to route frames the legs as drawn: across 180 it centres on the
// leg's middle near 178.8 E and zooms in until the two ends fill the view.
void TestRouteEditing::zoomToRouteAcrossMeridians_data()
{
    QTest::addColumn<QList<int>>("route");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("centreLon");

    QTest::newRow("Fiji, globe") << QList<int>{1, 2} << false << 178.783;
    QTest::newRow("Fiji, flat") << QList<int>{1, 2} << true << 178.783;
    QTest::newRow("Fiji westbound, globe") << QList<int>{2, 1} << false << 178.783;
    QTest::newRow("across 0, globe") << QList<int>{3, 4} << false << 0.0;
    QTest::newRow("across 0, flat") << QList<int>{3, 4} << true << 0.0;
}

void TestRouteEditing::zoomToRouteAcrossMeridians()
{
    QFETCH(QList<int>, route);
    QFETCH(bool, flat);
    QFETCH(double, centreLon);
    WorkDir dir;
    QVERIFY(dir.write("wpt.csv", kMeridianWaypoints.join('\n').toLatin1() + '\n'));
    CMapWnd map{QString()};
    QVERIFY(map.navData().waypoints().load("wpt.csv"));
    map.View().SetFlatWorld(flat);
    map.Resize(800, 600);
    const Route r = routeOf(route);
    map.route().assign(r.count(), {r.entry(0), r.entry(1)});

    map.zoomToRoute();
    QVERIFY2(std::fabs(map.View().CenterLon() - centreLon) < 0.01,
             qPrintable(QString::number(map.View().CenterLon())));
    QVERIFY2(map.View().Mag() >= 5, qPrintable(QString::number(map.View().Mag())));
    // Both ends are in the view (the flat view gives the eastern end as
    // seen from the western one).
    const WaypointTable &table = map.navData().waypoints();
    for (int k : route) {
        const WaypointRecord &w = table.record(k);
        const double lon = flat && w.lon < centreLon - 180 ? w.lon + 360 : w.lon;
        int x = 0, y = 0;
        QVERIFY2(map.View().GeoToScreen(lon, w.lat, x, y), qPrintable(w.icao));
    }
}

void TestRouteEditing::oneWaypointFramedWithItsSurroundings_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<QList<int>>("route");
    QTest::newRow("Sydney, flat") << -33.9461 << 151.1772 << true << QList<int>{1};
    QTest::newRow("Sydney, globe") << -33.9461 << 151.1772 << false << QList<int>{1};
    QTest::newRow("on the equator, globe") << 0.0 << 10.0 << false << QList<int>{1};
    QTest::newRow("far north, flat") << 78.25 << 15.5 << true << QList<int>{1};
    QTest::newRow("same point twice, flat") << 51.47 << -0.46 << true << QList<int>{1, 1};
}

// A route of one waypoint (or of legs far shorter than the frame) is
// framed about 20 nm across: points 9.5 nm away every way are in view,
// not the deepest magnification with nothing around the waypoint.
void TestRouteEditing::oneWaypointFramedWithItsSurroundings()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(bool, flat);
    QFETCH(QList<int>, route);
    WorkDir dir;
    QVERIFY(dir.write("wpt.csv", QString("-1,_rgn,Region,0,90,0,0\n10,PT,Point,0,%1,%2,1\n")
                                     .arg(lat, 0, 'f', 6)
                                     .arg(lon, 0, 'f', 6)
                                     .toLatin1()));
    CMapWnd map{QString()};
    QVERIFY(map.navData().waypoints().load("wpt.csv"));
    map.View().SetFlatWorld(flat);
    map.Resize(800, 600);
    const Route r = routeOf(route);
    map.route().assign(r.count(), {r.entry(0), r.entry(1)});
    map.zoomToRoute();

    const double dLat = 9.5 / 60.0;
    const double dLon = dLat / std::cos(lat * M_PI / 180.0);
    for (const QPointF &d : {QPointF(0, dLat), QPointF(0, -dLat), QPointF(dLon, 0), QPointF(-dLon, 0)}) {
        int x = 0, y = 0;
        const bool seen = map.View().GeoToScreen(lon + d.x(), lat + d.y(), x, y);
        QVERIFY2(seen && x >= 0 && x < 800 && y >= 0 && y < 600,
                 qPrintable(QString("%1 %2 at %3 %4, magnification %5")
                                .arg(d.x())
                                .arg(d.y())
                                .arg(x)
                                .arg(y)
                                .arg(map.View().Mag())));
    }
    QVERIFY2(map.View().Mag() > 5, qPrintable(QString::number(map.View().Mag())));
}

// A route file whose second identifier matches no waypoint loads as
// {YSSY, empty, YSCB, YMML}; the worksheets show three waypoint rows. What
// the pilot does on a row acts on the waypoint that row shows.
void TestRouteEditing::worksheetRowsPastAnEmptySlot()
{
    WorkDir dir;
    QVERIFY(dir.write("wpt.csv", "1,_rgn,Region,0,0,0,0\n"
                                 "10,YSSY,Sydney,21,-33.9461,151.1772,1\n"
                                 "11,YSCB,Canberra,1886,-35.3069,149.195,1\n"
                                 "12,YMML,Melbourne,434,-37.6733,144.8433,1\n"));
    // Count 4, then the identifiers 10, 99 (unknown), 11 and 12.
    QVERIFY(dir.write("trip.vrt", QByteArray::fromHex("00000004"
                                                      "0000000a"
                                                      "00000063"
                                                      "0000000b"
                                                      "0000000c")));
    CMapWnd map{QStringLiteral("velm.ini")};
    ScriptedPrompts prompts;
    QVERIFY(map.loadRoute(QStringLiteral("trip.vrt"), prompts, nullptr));
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 0, 2, 3}));
    map.rebuildWorksheets();
    const Worksheet &sheet = map.trueWorksheet();
    QCOMPARE(sheet.text(2, TrueIcao), QString("YMML"));

    // TAS typed on the YMML row is the TAS of the leg into YMML.
    QVERIFY(map.applyWorksheetEdit(2, TrueTas, "120").inputChanged);
    QCOMPARE(map.legInputs().tas(3), 120);
    QCOMPARE(map.legInputs().tas(2), 999);
    map.rebuildWorksheets();
    QCOMPARE(sheet.text(2, TrueTas), QString("120"));
    QCOMPARE(sheet.text(1, TrueTas), QString("999"));

    // The totals sit under the "----" row that follows the three waypoint
    // rows, in both tables; the total is the sum of the two legs.
    QCOMPARE(sheet.text(3, TrueLat), QString("----"));
    QCOMPARE(sheet.totalsRow(), 4);
    QCOMPARE(map.magneticResult().totalsRow(), 4);
    QCOMPARE(sheet.text(4, TrueDistance).toInt(),
             sheet.text(1, TrueDistance).toInt() + sheet.text(2, TrueDistance).toInt());
    QCOMPARE(map.magneticResult().text(4, MagDistance), sheet.text(4, TrueDistance));

    // Delete on the YMML row deletes YMML; on the "----" row nothing.
    QVERIFY(map.deleteWorksheetRow(2));
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 0, 2}));
    // The leg inputs belong to positions: they do not move with the entries.
    QCOMPARE(map.legInputs().tas(3), 120);
    QCOMPARE(map.legInputs().tas(2), 999);
    map.rebuildWorksheets();
    QVERIFY(!map.deleteWorksheetRow(2));
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 0, 2}));

    // Insert on the YSCB row copies YSCB before it; on the "----" row it
    // appends an empty entry after the last one, not in front of it.
    QVERIFY(map.insertAtWorksheetRow(1));
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 0, 2, 2}));
    map.rebuildWorksheets();
    QVERIFY(map.insertAtWorksheetRow(3));
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 0, 2, 2, 0}));
    // An ICAO typed on the "----" row now fills that empty entry.
    map.rebuildWorksheets();
    QVERIFY(map.applyWorksheetEdit(3, TrueIcao, "ymml").routeChanged);
    QCOMPARE(entriesOf(map.route()), (QList<int>{1, 0, 2, 2, 3}));
    QVERIFY(!map.insertAtWorksheetRow(5));
    QVERIFY(!map.insertAtWorksheetRow(-1));

    // Clearing the route empties the rows down to the totals.
    map.rebuildWorksheets();
    map.clearRoute();
    for (int r = 0; r < Worksheet::kRows; ++r)
        QVERIFY(sheet.text(r, TrueDistance).isEmpty());
    QCOMPARE(sheet.totalsRow(), -1);
}

int RunRouteEditingTests(int argc, char **argv)
{
    TestRouteEditing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_routeediting.moc"
