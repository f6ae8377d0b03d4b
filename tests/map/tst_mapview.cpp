#include "tst_map.h"

#include "mapview.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

MapView MakeView(bool flat, int w, int h, double mag = 1, double centerLon = 0,
                 double centerLat = 0)
{
    MapViewState s;
    s.flatWorld = flat;
    s.mag = mag;
    s.mag2 = std::pow(2.0, mag - 1);
    s.centerLon = centerLon;
    s.centerLat = centerLat;
    s.left = centerLon - 180;
    s.right = centerLon + 180;
    s.top = centerLat + 90;
    s.bottom = centerLat - 90;
    MapView v;
    v.SetState(s);
    v.Resize(w, h);
    return v;
}

bool SameState(const MapView &a, const MapView &b)
{
    const MapViewState &x = a.State();
    const MapViewState &y = b.State();
    auto near = [](double p, double q) { return std::fabs(p - q) <= 1e-9 * (1 + std::fabs(p)); };
    return x.flatWorld == y.flatWorld && near(x.top, y.top) && near(x.bottom, y.bottom)
        && near(x.left, y.left) && near(x.right, y.right) && near(x.convX, y.convX)
        && near(x.convY, y.convY) && x.mag == y.mag && x.mag2 == y.mag2
        && near(x.centerLon, y.centerLon) && near(x.centerLat, y.centerLat)
        && a.Width() == b.Width() && a.Height() == b.Height();
}

} // namespace

class TestMapView : public QObject
{
    Q_OBJECT

private slots:
    void flatExtentFitsAspect_data();
    void flatExtentFitsAspect();
    void projection_data();
    void projection();
    void centrePixelIsViewCentre_data();
    void centrePixelIsViewCentre();
    void offDiscRefused();
    void zoomInThenOutRestores_data();
    void zoomInThenOutRestores();
    void zoomOutStopsAtWorld();
    void zoomInStopsAt15_data();
    void zoomInStopsAt15();
    void zoomToWorldResets();
    void zoomToBox_data();
    void zoomToBox();
    void rubberBand_data();
    void rubberBand();
    void resizeIgnoresEmptySizes_data();
    void resizeIgnoresEmptySizes();
    void damagedViewsEnd_data();
    void damagedViewsEnd();
};

void TestMapView::flatExtentFitsAspect_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    // Equal degrees per pixel: wider than 2:1 keeps 180 degrees of latitude
    // (480 / 1600 = 180 / 600), narrower keeps 360 of longitude.
    QTest::newRow("1600x600") << 1600 << 600 << -240.0 << 240.0 << 90.0 << -90.0;
    QTest::newRow("800x600") << 800 << 600 << -180.0 << 180.0 << 135.0 << -135.0;
    QTest::newRow("2:1") << 1000 << 500 << -180.0 << 180.0 << 90.0 << -90.0;
}

void TestMapView::flatExtentFitsAspect()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(double, top);
    QFETCH(double, bottom);
    const MapView v = MakeView(true, w, h);
    QCOMPARE(v.Left(), left);
    QCOMPARE(v.Right(), right);
    QCOMPARE(v.Top(), top);
    QCOMPARE(v.Bottom(), bottom);
}

void TestMapView::projection_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("centerLon");
    QTest::addColumn<double>("centerLat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("visible");

    // Flat 800 x 600 shows -180..180 by -135..135: 2.222 pixels per degree.
    QTest::newRow("flat top-left") << true << 800 << 600 << 0.0 << 0.0 << -180.0 << 135.0 << 0 << 0 << true;
    QTest::newRow("flat bottom-right") << true << 800 << 600 << 0.0 << 0.0 << 180.0 << -135.0 << 800 << 600 << true;
    QTest::newRow("flat centre") << true << 800 << 600 << 0.0 << 0.0 << 0.0 << 0.0 << 400 << 300 << true;
    // trunc(380 / 360 * 800) = 844: outside, but the pixel is still given.
    QTest::newRow("flat east of view") << true << 800 << 600 << 0.0 << 0.0 << 200.0 << 0.0 << 844 << 300 << false;
    QTest::newRow("flat far east clamps") << true << 800 << 600 << 0.0 << 0.0 << 1e7 << 0.0 << 30000 << 300 << false;
    QTest::newRow("flat far south clamps") << true << 800 << 600 << 0.0 << 0.0 << 0.0 << -1e7 << 400 << 30000 << false;

    // Orthographic, radius 300 px on 600 x 600: x = 300 + trunc(300 sin 45) = 512.
    QTest::newRow("globe 45E") << false << 600 << 600 << 0.0 << 0.0 << 45.0 << 0.0 << 512 << 300 << true;
    QTest::newRow("globe 45W") << false << 600 << 600 << 0.0 << 0.0 << -45.0 << 0.0 << 88 << 300 << true;
    QTest::newRow("globe 60N") << false << 600 << 600 << 0.0 << 0.0 << 0.0 << 60.0 << 300 << 41 << true;
    // With pi taken as 3.14159265359, cos 90 degrees is -1e-13: the rim is
    // just out of sight.
    QTest::newRow("globe rim") << false << 600 << 600 << 0.0 << 0.0 << 0.0 << 90.0 << 300 << 0 << false;
    QTest::newRow("globe far side") << false << 600 << 600 << 0.0 << 0.0 << 180.0 << 0.0 << 300 << 300 << false;
    // 800 x 600 keeps the globe round: convX = 600 / 800, radius 300 px,
    // 300 sin 60 = 259.8.
    QTest::newRow("globe wide 60E") << false << 800 << 600 << 0.0 << 0.0 << 60.0 << 0.0 << 659 << 300 << true;
    QTest::newRow("globe centred Brisbane") << false << 800 << 600 << 153.0 << -27.0 << 153.0 << -27.0 << 400 << 300 << true;
    // 10 degrees north of the centre on the same meridian: 300 sin 10 = 52.09.
    QTest::newRow("globe 10 north of centre") << false << 800 << 600 << 153.0 << -27.0 << 153.0 << -17.0 << 400 << 248 << true;
}

void TestMapView::projection()
{
    QFETCH(bool, flat);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(double, centerLon);
    QFETCH(double, centerLat);
    QFETCH(double, lon);
    QFETCH(double, lat);
    const MapView v = MakeView(flat, w, h, 1, centerLon, centerLat);
    QFETCH(bool, visible);
    QFETCH(int, x);
    QFETCH(int, y);
    int px = -1, py = -1;
    QCOMPARE(v.GeoToScreen(lon, lat, px, py), visible);
    QCOMPARE(px, x);
    QCOMPARE(py, y);
}

void TestMapView::centrePixelIsViewCentre_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("mag");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::newRow("flat world") << true << 1.0 << 0.0 << 0.0;
    QTest::newRow("flat Brisbane mag 6") << true << 6.0 << 153.0 << -27.0;
    QTest::newRow("globe world") << false << 1.0 << 0.0 << 0.0;
    QTest::newRow("globe Brisbane mag 6") << false << 6.0 << 153.0 << -27.0;
    QTest::newRow("globe Anchorage") << false << 3.0 << -150.0 << 61.0;
}

void TestMapView::centrePixelIsViewCentre()
{
    QFETCH(bool, flat);
    QFETCH(double, mag);
    QFETCH(double, lon);
    QFETCH(double, lat);
    const MapView v = MakeView(flat, 800, 600, mag, lon, lat);
    double gLon = 0, gLat = 0;
    QVERIFY(v.ScreenToGeo(400, 300, gLon, gLat));
    QVERIFY2(std::fabs(gLon - lon) < 1e-9 && std::fabs(gLat - lat) < 1e-9,
             qPrintable(QStringLiteral("%1 %2").arg(gLon).arg(gLat)));
}

void TestMapView::offDiscRefused()
{
    MapView v = MakeView(false, 800, 600);
    double lon = 123, lat = 45;
    QVERIFY(!v.ScreenToGeo(10, 10, lon, lat));
    QCOMPARE(lon, 123.0);
    QCOMPARE(lat, 45.0);
    const MapViewState before = v.State();
    QVERIFY(!v.Recentre(10, 10));
    QCOMPARE(v.CenterLon(), before.centerLon);
    QVERIFY(!v.ViewChanged());
}

void TestMapView::zoomInThenOutRestores_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("centerLon");
    QTest::addColumn<double>("centerLat");
    QTest::newRow("flat") << true << 0.0 << 0.0;
    QTest::newRow("flat off centre") << true << 153.0 << -27.0;
    QTest::newRow("globe") << false << 0.0 << 0.0;
    QTest::newRow("globe off centre") << false << -70.5 << 41.25;
}

void TestMapView::zoomInThenOutRestores()
{
    QFETCH(bool, flat);
    QFETCH(double, centerLon);
    QFETCH(double, centerLat);
    MapView v = MakeView(flat, 1600, 600, 1, centerLon, centerLat);
    const MapView before = v;
    for (int i = 0; i < 3; ++i)
        v.ZoomIn();
    QCOMPARE(v.Mag(), 4.0);
    QCOMPARE(v.Mag2(), 8.0);
    QCOMPARE(v.Right() - v.Left(), (before.Right() - before.Left()) / 8);
    for (int i = 0; i < 3; ++i)
        v.ZoomOut();
    QVERIFY(SameState(v, before));
}

void TestMapView::zoomOutStopsAtWorld()
{
    MapView v = MakeView(true, 800, 600);
    const MapView before = v;
    v.ZoomOut();
    QVERIFY(SameState(v, before));
    QVERIFY(!v.ViewChanged());
}

// Each zoom in halves the extent; at 151 E in the flat view about 54
// halvings leave a longitude extent of width 0 (the doubles around 151 are
// 2.8e-14 apart), which no zoom out can open again. Zooming in stops at 15,
// where the box and rubber-band zooms stop too.
void TestMapView::zoomInStopsAt15_data()
{
    QTest::addColumn<bool>("flat");
    QTest::newRow("flat") << true;
    QTest::newRow("globe") << false;
}

void TestMapView::zoomInStopsAt15()
{
    QFETCH(bool, flat);
    MapView v = MakeView(flat, 1600, 600, 1, 151, -33);
    const double worldWidth = v.Right() - v.Left();
    for (int i = 0; i < 60; ++i)
        v.ZoomIn();
    QCOMPARE(v.Mag(), 15.0);
    QCOMPARE(v.Mag2(), 16384.0);
    QCOMPARE(v.Right() - v.Left(), worldWidth / 16384);
    const MapView deepest = v;
    v.SetViewChanged(false);
    v.ZoomIn();
    QVERIFY(SameState(v, deepest));
    QVERIFY(!v.ViewChanged());

    v.ZoomOut();
    QCOMPARE(v.Mag(), 14.0);
    QCOMPARE(v.Right() - v.Left(), worldWidth / 8192);
    QVERIFY(std::fabs((v.Left() + v.Right()) / 2 - 151) < 1e-9);
}

void TestMapView::zoomToWorldResets()
{
    MapView v = MakeView(true, 800, 600, 1, 153, -27);
    v.ZoomIn();
    v.ZoomIn();
    MapViewState odd = v.State();
    odd.mag2 = 5;  // out of step with mag
    v.SetState(odd);
    v.ZoomToWorld();
    QCOMPARE(v.Mag(), 1.0);
    QCOMPARE(v.Mag2(), 1.0);
    QCOMPARE(v.Left(), -180.0);
    QCOMPARE(v.Right(), 180.0);
    QCOMPARE(v.Top(), 135.0);
    QCOMPARE(v.CenterLon(), 0.0);
    QCOMPARE(v.CenterLat(), 0.0);
}

void TestMapView::zoomToBox_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("minLat");
    QTest::addColumn<double>("maxLat");
    QTest::addColumn<double>("minLon");
    QTest::addColumn<double>("maxLon");
    QTest::addColumn<double>("mag");
    QTest::addColumn<double>("centerLon");
    QTest::addColumn<double>("centerLat");

    // Flat 800 x 600: 270 / 2^8 = 1.05 degrees of latitude still hold the
    // 1-degree box at mag 9; 0.53 at mag 10 do not.
    QTest::newRow("flat 1-degree box") << true << -28.0 << -27.0 << 153.0 << 154.0 << 9.0 << 153.5 << -27.5;
    // Globe radius 300 * 2^(mag-1) px: one degree is 335 px at mag 7, 670 at 8.
    // The box lies on the far side of the starting globe.
    QTest::newRow("globe far-side box") << false << -28.0 << -27.0 << 153.0 << 154.0 << 7.0 << 153.5 << -27.5;
    // The world's south-west corner lies on the bottom edge: never inside.
    QTest::newRow("world does not fit") << true << -90.0 << 90.0 << -180.0 << 180.0 << 1.0 << 0.0 << 0.0;
    // An empty route's box (999, -999, ...) "fits" at every level.
    QTest::newRow("inverted box") << true << 999.0 << -999.0 << 999.0 << -999.0 << 15.0 << 0.0 << 0.0;
    QTest::newRow("NaN edge") << true << std::numeric_limits<double>::quiet_NaN() << 1.0 << 2.0 << 3.0 << 1.0 << 0.0 << 0.0;
}

void TestMapView::zoomToBox()
{
    QFETCH(bool, flat);
    QFETCH(double, minLat);
    QFETCH(double, maxLat);
    QFETCH(double, minLon);
    QFETCH(double, maxLon);
    QFETCH(double, mag);
    QFETCH(double, centerLon);
    QFETCH(double, centerLat);
    MapView v = MakeView(flat, 800, 600);
    v.ZoomToBox(minLat, maxLat, minLon, maxLon);
    QCOMPARE(v.Mag(), mag);
    QCOMPARE(v.Mag2(), std::pow(2.0, mag - 1));
    // Recentring goes through whole pixels.
    const double pixel = (v.Right() - v.Left()) / 800 * 2;
    QVERIFY2(std::fabs(v.CenterLon() - centerLon) <= pixel, qPrintable(QString::number(v.CenterLon())));
    QVERIFY2(std::fabs(v.CenterLat() - centerLat) <= pixel, qPrintable(QString::number(v.CenterLat())));
    if (mag > 1 && mag < 15) {
        int x, y;
        QVERIFY(v.GeoToScreen(minLon, minLat, x, y));
        QVERIFY(v.GeoToScreen(maxLon, maxLat, x, y));
    }
}

void TestMapView::rubberBand_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("mag");
    // Flat 800 x 600: a 190 x 140 px band is 85.5 x 63 degrees, held strictly
    // by the 90 x 67.5 degrees of mag 3 but not by mag 4.
    QTest::newRow("flat down-right") << true << QPoint(100, 100) << QPoint(290, 240) << 3.0;
    QTest::newRow("flat up-left") << true << QPoint(290, 240) << QPoint(100, 100) << 3.0;
    QTest::newRow("flat up-right") << true << QPoint(100, 240) << QPoint(290, 100) << 3.0;
    // A band of exactly a quarter of the view fits mag 3 only with equality.
    QTest::newRow("flat exact quarter") << true << QPoint(100, 100) << QPoint(300, 250) << 2.0;
    // Globe radius 300 px: 80 px are 15.3 degrees of latitude, more than the
    // 11.25 of the world extent at mag 5.
    QTest::newRow("globe down-right") << false << QPoint(350, 250) << QPoint(450, 330) << 4.0;
    QTest::newRow("globe up-left") << false << QPoint(450, 330) << QPoint(350, 250) << 4.0;
    // A click without movement zooms as far as the band allows.
    QTest::newRow("flat click") << true << QPoint(200, 200) << QPoint(200, 200) << 15.0;
}

void TestMapView::rubberBand()
{
    QFETCH(bool, flat);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(double, mag);
    MapView v = MakeView(flat, 800, 600);
    MapView reference = v;
    QVERIFY(v.ZoomToRectangle(from.x(), from.y(), to.x(), to.y()));
    QCOMPARE(v.Mag(), mag);
    // Same result as the band drawn from top-left to bottom-right.
    const QRect box = QRect(from, to).normalized();
    QVERIFY(reference.ZoomToRectangle(box.left(), box.top(), box.right(), box.bottom()));
    QVERIFY(SameState(v, reference));
}

void TestMapView::resizeIgnoresEmptySizes_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("0 x 0") << 0 << 0;
    QTest::newRow("0 high") << 800 << 0;
    QTest::newRow("0 wide") << 0 << 600;
    QTest::newRow("negative") << -5 << 300;
}

void TestMapView::resizeIgnoresEmptySizes()
{
    QFETCH(int, w);
    QFETCH(int, h);
    for (bool flat : {true, false}) {
        MapView v = MakeView(flat, 800, 600, 3, 10, 20);
        const MapView before = v;
        v.Resize(w, h);
        QVERIFY(SameState(v, before));
    }
}

void TestMapView::damagedViewsEnd_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("mag");
    QTest::addColumn<double>("mag2");
    QTest::newRow("globe mag2 0") << false << 1.0 << 0.0;
    QTest::newRow("flat mag2 0") << true << 1.0 << 0.0;
    QTest::newRow("flat mag very low") << true << -2e9 << 1.0;
    QTest::newRow("globe mag very low") << false << -2e9 << 1.0;
    QTest::newRow("flat mag very high") << true << 2e9 << 1.0;
}

// Views read from a damaged settings file: every operation ends and the
// globe refuses pixels it cannot convert.
void TestMapView::damagedViewsEnd()
{
    QFETCH(bool, flat);
    QFETCH(double, mag);
    QFETCH(double, mag2);
    MapViewState s;
    s.flatWorld = flat;
    s.mag = mag;
    s.mag2 = mag2;
    MapView v;
    v.SetState(s);
    v.Resize(800, 600);
    int x, y;
    QVERIFY(!v.GeoToScreen(std::numeric_limits<double>::quiet_NaN(), 0, x, y));
    double lon, lat;
    if (!flat && mag2 == 0)
        QVERIFY(!v.ScreenToGeo(400, 300, lon, lat));
    v.ZoomToRectangle(100, 100, 300, 250);
    v.ZoomToRectangle(400, 300, 400, 300);
    v.Recentre(200, 200);
    v.ZoomIn();
    v.ZoomOut();
    v.ZoomToBox(999, -999, 999, -999);
    QVERIFY(v.Mag() <= 15);
}

int RunMapViewTests(int argc, char **argv)
{
    TestMapView t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mapview.moc"
