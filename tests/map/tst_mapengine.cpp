/*
 * Qt Test checks for the map window as a whole: its settings file, mouse input, position readout,
 * rubber band, marker and rose. Each test builds a map on the stack, drives it through its public
 * calls and then looks at its state, at the pixels of an image or at velm.ini. The map reads that
 * file when constructed and writes it when destroyed, so the file has to be in place first, and
 * tests of the written text close the map's block before reading it back. Tests with a _data slot
 * run once per row of that table.
 */
#include "tst_map.h"

#include "cmapwnd.h"
#include "magvar.h"
#include "mapimages.h"
#include "workdir.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Flat 800 x 600 at mag 3 about 0, 0: -45..45 by -33.75..33.75, so pixel
// (600, 200) is 22.5 E, 11.25 N.
void SetFlatMag3(CGenMapWnd &map)
{
    MapViewState s;
    s.flatWorld = true;
    s.mag = 3;
    // Goes with mag: mag2 is 2^(mag - 1), so 4 here. The view then spans 360 / 4 = 90 degrees over
    // 800 pixels, 0.1125 degrees a pixel, and pixel x = 600 lies 200 * 0.1125 = 22.5 degrees east
    // of the centre.
    s.mag2 = 4;
    map.View().SetState(s);
    map.Resize(800, 600);
}

} // namespace

class TestMapEngine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so no row sees
    // the settings file another one left.
    void init();
    void cleanup();

    void settingsReadAtConstruction();
    void settingsWrittenAtDestruction();
    void otherSettingsKept();
    void layerSwitchesWrittenAtDestruction();
    void noSettingsFileWithoutName();
    void damagedSettings_data();
    void damagedSettings();
    void mouseButtons_data();
    void mouseButtons();
    void readout_data();
    void readout();
    void readoutKeptOffGlobe();
    void rubberBandErasesItself();
    void applicationMapDrawsMarkerAndRose();

private:
    std::unique_ptr<WorkDir> m_dir;
};

void TestMapEngine::init()
{
    m_dir = std::make_unique<WorkDir>();
}

void TestMapEngine::cleanup()
{
    m_dir.reset();
}

void TestMapEngine::settingsReadAtConstruction()
{
    // Leaves some keys out on purpose (convY, ShadeActive, the relief path), so that the checks
    // below cover defaults as well as values read.
    QVERIFY(m_dir->write("velm.ini",
                         "[Initze]\r\nszVectorDataPath=./vec/\r\n"
                         "[SpanThreshold]\r\n0100=5\r\n"
                         "[Spatial]\r\nflatWorld=1\r\nZoomMode=0\r\nbDisplayDMS=0\r\nRoseActive=1\r\n"
                         "[ZoomState]\r\ntop=10.5\r\nbottom=-10.5\r\nleft=100\r\nright=130\r\n"
                         "mag=4\r\nmag2=8\r\ncenterLon=115\r\ncenterLat=-2.25\r\nconvX=3\r\n"));
    CMapWnd map;
    const MapViewState &v = map.View().State();
    QVERIFY(v.flatWorld);
    QCOMPARE(v.top, 10.5);
    QCOMPARE(v.left, 100.0);
    QCOMPARE(v.right, 130.0);
    QCOMPARE(v.mag, 4.0);
    QCOMPARE(v.mag2, 8.0);
    QCOMPARE(v.convX, 3.0);
    QCOMPARE(v.convY, 1.0);
    QCOMPARE(v.centerLat, -2.25);
    QCOMPARE(map.ZoomMode(), 0);
    QVERIFY(!map.DisplayDMS());
    QVERIFY(map.RoseActive());
    QVERIFY(!map.ShadeActive());
    QCOMPARE(map.Settings().vectorDataPath, QStringLiteral("./vec/"));
    QCOMPARE(map.Settings().reliefDataPath, QStringLiteral("./relief/"));
    // The key 0100 sets entry 1; entry 2 has no key in the file and keeps its default of 8.
    QCOMPARE(map.Settings().spanThresholds[1], 5);
    QCOMPARE(map.Settings().spanThresholds[2], 8);
    QCOMPARE(map.Readout(), QStringLiteral("0 0"));
    QVERIFY(!map.ZoomActive());
    QVERIFY(!map.MarkerActive());
    // Buffer 0 has its room allocated from the start, even with no vector set loaded, but holds no
    // vertices yet.
    QCOMPARE(map.Buffer(0).Capacity(), 128000);
    QCOMPARE(map.Buffer(0).Count(), 0);
}

void TestMapEngine::settingsWrittenAtDestruction()
{
    {
        // The inner block ends the map's life, and so writes the file, before the text is
        // compared.
        CGenMapWnd map;
        map.SetRoseActive(true);
        // One step in from the world view halves the extent, -180..180 to -90..90 and -90..90 to
        // -45..45, and takes mag, mag2, convX and convY from 1 to 2.
        map.ZoomIn();
        // SetState takes a whole state, so the current one is copied and a single field changed; a
        // fresh MapViewState would discard the zoom.
        map.View().SetState([&] {
            MapViewState s = map.View().State();
            s.mag2 = 2.75;  // written truncated
            return s;
        }());
    }
    QCOMPARE(m_dir->read("velm.ini"),
             QByteArray("[Spatial]\r\nflatWorld=0\r\nShadeActive=0\r\nRoseActive=1\r\n\r\n"
                        "[ZoomState]\r\ntop=45.000000\r\nbottom=-45.000000\r\nleft=-90.000000\r\n"
                        "right=90.000000\r\nconvX=2.000000\r\nconvY=2.000000\r\nmag=2\r\nmag2=2\r\n"
                        "centerLon=0.000000\r\ncenterLat=0.000000\r\n\r\n"));
}

void TestMapEngine::otherSettingsKept()
{
    QVERIFY(m_dir->write("velm.ini", "[Prefs]\r\nMouseWheel=2\r\n\r\n[ZoomState]\r\nmag=3\r\nmag2=4\r\n"));
    {
        CGenMapWnd map;
        map.ZoomOut();
    }
    const QByteArray text = m_dir->read("velm.ini");
    // Keys already in the file are updated where they stand, mag from 3 to 2 and mag2 from 4 to 2,
    // and the missing ones follow in the same section. The foreign [Prefs] section stays in front
    // untouched.
    QVERIFY(text.startsWith("[Prefs]\r\nMouseWheel=2\r\n\r\n[ZoomState]\r\nmag=2\r\nmag2=2\r\ntop="));
    QVERIFY(text.contains("[Spatial]\r\nflatWorld=0\r\n"));
}

// The application map adds its layer switches to [Prefs]; bAirPenWide is
// read but never written.
void TestMapEngine::layerSwitchesWrittenAtDestruction()
{
    QVERIFY(m_dir->write("velm.ini", "[Prefs]\r\nwptMask=1\r\nbAirPenWide=0\r\n"));
    {
        CMapWnd map;
        // The file says 1 but the mask reads 9: bit 0x08 is added on loading, and the 9 is what
        // gets written back.
        QCOMPARE(int(map.layerFlags().wptMask), 0x09);
        QVERIFY(!map.layerFlags().airPenWide);
        map.layerFlags().gpsTrack = true;
    }
    QVERIFY(m_dir->read("velm.ini").startsWith(
        "[Prefs]\r\nwptMask=9\r\nbAirPenWide=0\r\nbGpsTrkActive=1\r\nbAirActive=0\r\n"
        "bNodeRoseActive=1\r\n\r\n[Spatial]"));
}

void TestMapEngine::noSettingsFileWithoutName()
{
    QVERIFY(m_dir->write("velm.ini", "[ZoomState]\r\nmag=3\r\n"));
    {
        CMapWnd map{QString()};
        QCOMPARE(map.View().Mag(), 1.0);
        // Changes the view, so that a write at destruction could not go unnoticed in the
        // comparison below.
        map.ZoomIn();
    }
    QCOMPARE(m_dir->read("velm.ini"), QByteArray("[ZoomState]\r\nmag=3\r\n"));
}

void TestMapEngine::damagedSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    // True where an infinite number in the file must make the map start from the whole world at
    // magnification 1, even if the file gives another one, such as mag=5 below.
    QTest::addColumn<bool>("worldView");
    QTest::newRow("globe mag2 0") << QByteArray("[ZoomState]\r\nmag2=0\r\n") << false;
    QTest::newRow("flat mag2 0") << QByteArray("[Spatial]\r\nflatWorld=1\r\n[ZoomState]\r\nmag2=0\r\n") << false;
    // 1e999 is beyond the range of a double and so reads as infinity.
    QTest::newRow("globe infinite extent") << QByteArray("[ZoomState]\r\ntop=1e999\r\nleft=-1e999\r\nmag=5\r\n") << true;
    QTest::newRow("flat infinite centre") << QByteArray("[Spatial]\r\nflatWorld=1\r\n[ZoomState]\r\ncenterLat=-1e400\r\n") << true;
    QTest::newRow("flat mag very low") << QByteArray("[Spatial]\r\nflatWorld=1\r\n[ZoomState]\r\nmag=-2000000000\r\n") << false;
    QTest::newRow("flat mag very high") << QByteArray("[Spatial]\r\nflatWorld=1\r\n[ZoomState]\r\nmag=2000000000\r\n") << false;
    QTest::newRow("globe conv 0") << QByteArray("[ZoomState]\r\nconvX=0\r\nconvY=0\r\n") << false;
}

// Every operation ends on a view from a damaged file, and the file is
// written back with finite numbers.
void TestMapEngine::damagedSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, worldView);
    QVERIFY(m_dir->write("velm.ini", ini));
    {
        CMapWnd map;
        if (worldView) {
            QCOMPARE(map.View().Left(), -180.0);
            QCOMPARE(map.View().Top(), 90.0);
            QCOMPARE(map.View().Mag(), 1.0);
        }
        // With the rose and marker on, Draw has to place them on the damaged view too.
        map.SetRoseActive(true);
        map.SetMarker(10, 10);
        // Empty, negative and zero-height windows come first; the last size is the usable one that
        // matches the image drawn on below.
        for (const QSize &size : {QSize(0, 0), QSize(-3, 40), QSize(800, 0), QSize(800, 600)})
            map.Resize(size.width(), size.height());
        QImage image = WhiteImage(800, 600);
        {
            // The painter's block closes before the next painter opens, since an image takes only
            // one active painter at a time.
            QPainter p(&image);
            map.Draw(p);
        }
        map.OnMouseMove(400, 300);
        map.SetZoomActive(true);
        map.OnLeftDown(400, 300);
        map.OnLeftUp(400, 300);
        map.OnRightDown(10, 10);
        // Corners far outside the window must still leave the magnification at 15 or less.
        map.ZoomToBox(999, -999, 999, -999);
        QVERIFY(map.View().Mag() <= 15);
        {
            QPainter p(&image);
            map.Draw(p);
        }
    }
    const QByteArray text = m_dir->read("velm.ini");
    QVERIFY(!text.contains("inf"));
    QVERIFY(!text.contains("nan"));
}

void TestMapEngine::mouseButtons_data()
{
    QTest::addColumn<bool>("zoomTool");
    QTest::addColumn<int>("zoomMode");
    QTest::addColumn<int>("button");  // Qt::MouseButton
    QTest::addColumn<double>("mag");
    QTest::addColumn<bool>("recentred");
    QTest::newRow("pan click") << false << 1 << int(Qt::LeftButton) << 3.0 << true;
    QTest::newRow("zoom tool click mode") << true << 0 << int(Qt::LeftButton) << 4.0 << true;
    // Press and release at one pixel make a band without area, which zooms to 15, the limit.
    QTest::newRow("zoom tool band, no drag") << true << 1 << int(Qt::LeftButton) << 15.0 << true;
    QTest::newRow("middle") << false << 1 << int(Qt::MiddleButton) << 3.0 << true;
    QTest::newRow("right, no zoom tool") << false << 1 << int(Qt::RightButton) << 3.0 << false;
    // The right button steps out by one in click mode, 3 to 2, and goes back to 1 in band mode;
    // neither moves the centre.
    QTest::newRow("right, click mode") << true << 0 << int(Qt::RightButton) << 2.0 << false;
    QTest::newRow("right, band mode") << true << 1 << int(Qt::RightButton) << 1.0 << false;
}

void TestMapEngine::mouseButtons()
{
    QFETCH(bool, zoomTool);
    QFETCH(int, zoomMode);
    QFETCH(int, button);
    QFETCH(double, mag);
    QFETCH(bool, recentred);
    CMapWnd map;
    SetFlatMag3(map);
    map.SetZoomActive(zoomTool);
    map.SetZoomMode(zoomMode);
    switch (button) {
    case Qt::LeftButton:
        map.OnLeftDown(600, 200);
        QVERIFY(map.Dragging());
        map.OnLeftUp(600, 200);
        QVERIFY(!map.Dragging());
        break;
    case Qt::MiddleButton:
        map.OnMiddleDown(600, 200);
        map.OnMiddleUp(600, 200);
        break;
    default:
        map.OnRightDown(600, 200);
        map.OnRightUp(600, 200);
        break;
    }
    QCOMPARE(map.View().Mag(), mag);
    // mag2 must follow mag through every kind of zoom: 4 gives 8, and 15 gives 16384.
    QCOMPARE(map.View().Mag2(), std::pow(2.0, mag - 1));
    // The band zoom's last recentre goes through a whole pixel (3e-5 degrees).
    QVERIFY(std::fabs(map.View().CenterLon() - (recentred ? 22.5 : 0.0)) < 1e-3);
    QVERIFY(std::fabs(map.View().CenterLat() - (recentred ? 11.25 : 0.0)) < 1e-3);
    // The row "right, no zoom tool" expects false here, so setting the state and size in
    // SetFlatMag3 must not count as a view change.
    QCOMPARE(map.ViewChanged(), recentred || mag != 3);
}

void TestMapEngine::readout_data()
{
    QTest::addColumn<bool>("dms");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimal") << false << "11.2500N 22.5000E (%1) - 3";
    // 11.25 degrees is 11 15 00 and 22.5 is 022 30 00: two digits for degrees of latitude, three
    // for longitude. The %1 is filled in by the test.
    QTest::newRow("dms") << true << "11 15 00 N 022 30 00 E (%1) - 3";
}

void TestMapEngine::readout()
{
    QFETCH(bool, dms);
    QFETCH(QString, text);
    CMapWnd map;
    SetFlatMag3(map);
    map.SetDisplayDMS(dms);
    map.OnMouseMove(600, 200);
    // The variation is computed for the same position, latitude first, so the expected text
    // follows the model instead of a fixed number.
    QCOMPARE(map.Readout(), text.arg(MagneticVariation(11.25, 22.5)));
}

void TestMapEngine::readoutKeptOffGlobe()
{
    CMapWnd map;
    map.Resize(800, 600);
    map.SetDisplayDMS(false);
    map.OnMouseMove(5, 5);  // beside the globe
    QCOMPARE(map.Readout(), QStringLiteral("0 0"));
    map.OnMouseMove(400, 300);
    const QString centre = map.Readout();
    QVERIFY(centre.startsWith(QStringLiteral("0.0000")));
    QVERIFY(centre.endsWith(QStringLiteral(") - 1")));
    // Off the globe there is no position to show, so the last valid text stays.
    map.OnMouseMove(795, 5);
    QCOMPARE(map.Readout(), centre);
}

void TestMapEngine::rubberBandErasesItself()
{
    const QImage blank = WhiteImage(400, 300);
    // All moves of one drag paint on the same image, so anything left of an earlier band shows in
    // the comparison.
    auto drag = [&](const std::vector<QPoint> &moves, bool zoomTool) {
        CMapWnd map;
        map.Resize(400, 300);
        map.SetZoomActive(zoomTool);
        map.SetZoomMode(1);
        map.OnLeftDown(50, 40);
        QImage image = blank;
        QPainter p(&image);
        for (const QPoint &m : moves)
            map.OnDrag(p, m.x(), m.y());
        return image;
    };
    // Moving the band leaves only the last rectangle.
    const QImage moved = drag({{60, 50}, {200, 120}, {300, 250}}, true);
    const QImage once = drag({{300, 250}}, true);
    // Without this, two images with no band at all would pass as equal.
    QVERIFY(once != blank);
    QCOMPARE(moved, once);
    // The band's left edge runs down x = 50. Either of two neighbouring pixels may be the coloured
    // one, which allows for a broken line.
    QVERIFY(moved.pixelColor(50, 100) != QColor(Qt::white) || moved.pixelColor(50, 101) != QColor(Qt::white));
    // No band without the zoom tool.
    QCOMPARE(drag({{60, 50}, {300, 250}}, false), blank);
}

void TestMapEngine::applicationMapDrawsMarkerAndRose()
{
    CMapWnd map;
    MapViewState s;
    s.flatWorld = true;
    map.View().SetState(s);
    map.Resize(800, 600);
    map.ZoomIn();
    map.ZoomOut();
    // Zooming in and out again returns to the same magnification but still counts as a change,
    // until Draw clears the flag.
    QVERIFY(map.ViewChanged());

    auto draw = [&] {
        QImage image = WhiteImage(800, 600);
        QPainter p(&image);
        map.Draw(p);
        return image;
    };
    const QColor magenta(Qt::magenta);
    QImage plain = draw();
    QVERIFY(!map.ViewChanged());
    QCOMPARE(plain.pixelColor(500, 590), QColor(Qt::white));
    // Columns 395 to 405 and rows 275 to 294, just above the window's centre at (400, 300).
    const QRect northSpoke(395, 275, 11, 20);
    QCOMPARE(CountColour(plain, northSpoke, magenta), 0);

    // Latitude first, then longitude: 45 degrees at 800 / 360 pixels a degree is 100 pixels right
    // of the centre.
    map.SetMarker(0, 45);  // pixel (500, 300)
    map.SetRoseActive(true);
    const QImage full = draw();
    QCOMPARE(full.pixelColor(500, 590), magenta);  // marker, south arm
    QVERIFY(CountColour(full, northSpoke, magenta) > 10);  // rose
    map.ClearMarker();
    QCOMPARE(draw().pixelColor(500, 590), QColor(Qt::white));
}

// Returns what qExec does, the number of failed tests, so 0 means all passed.
int RunMapEngineTests(int argc, char **argv)
{
    TestMapEngine t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mapengine.moc"
