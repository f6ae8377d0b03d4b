#include "tst_map.h"

#include "cmapwnd.h"
#include "mapwidget.h"
#include "workdir.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

class CountingMap : public CMapWnd
{
public:
    // Every render draws the overlays once, whether or not the base is kept.
    void DrawOverlays(QPainter &painter) override
    {
        ++draws;
        CMapWnd::DrawOverlays(painter);
    }
    int draws = 0;
};

void SetView(CGenMapWnd &map, bool flat, double mag)
{
    MapViewState s;
    s.flatWorld = flat;
    s.mag = mag;
    s.mag2 = std::pow(2.0, mag - 1);
    map.View().SetState(s);
}

void Mouse(QWidget &w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos)
{
    QMouseEvent e(type, QPointF(pos), QPointF(w.mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void Click(QWidget &w, Qt::MouseButton button, QPoint pos)
{
    Mouse(w, QEvent::MouseButtonPress, button, button, pos);
    Mouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, pos);
}

void Wheel(QWidget &w, QPoint pos, int delta)
{
    QWheelEvent e(QPointF(pos), QPointF(w.mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

bool Near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

} // namespace

class TestMapWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickRecentresAndRepaintsOnce_data();
    void clickRecentresAndRepaintsOnce();
    void wheel_data();
    void wheel();
    void zoomInStopsAt15_data();
    void zoomInStopsAt15();
    void motionSignalsEveryTime();
    void rightClickInBandMode();
    void rubberBandOnScreenImageOnly();
    void directStrokes();
    void keptBaseMatchesFullDraw_data();
    void keptBaseMatchesFullDraw();
    void baseDrawnOnlyWhenItsStateChanges();

private:
    // The map outlives the widget, as in the application.
    void Show(bool flat, double mag);
    // Waypoints and labels around Sydney, the map rose and a small "relief"
    // level with blank.png, for the kept-base tests.
    void WriteNavData(bool relief);
    // The whole map drawn straight onto a blank picture like the widget's.
    QImage FullDraw() const;

    std::unique_ptr<WorkDir> m_dir;
    std::unique_ptr<CountingMap> m_map;
    std::unique_ptr<MapWidget> m_widget;
};

void TestMapWidget::init()
{
    m_dir = std::make_unique<WorkDir>();
}

void TestMapWidget::cleanup()
{
    m_widget.reset();
    m_map.reset();
    m_dir.reset();
}

void TestMapWidget::Show(bool flat, double mag)
{
    m_map = std::make_unique<CountingMap>();
    SetView(*m_map, flat, mag);
    m_widget = std::make_unique<MapWidget>(*m_map);
    m_widget->resize(800, 600);
    m_widget->setMouseTracking(true);  // as the main window does
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
    QCOMPARE(m_map->View().Width(), 800);
    QVERIFY(!m_widget->ScreenImage().isNull());
    m_map->draws = 0;
}

void TestMapWidget::clickRecentresAndRepaintsOnce_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("paintCache");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    QTest::addColumn<int>("draws");
    // Flat 800 x 600 world: -180..180 by -135..135.
    QTest::newRow("flat") << true << false << QPoint(600, 200) << 90.0 << 45.0 << 1;
    QTest::newRow("flat, paint cache") << true << true << QPoint(600, 200) << 90.0 << 45.0 << 1;
    QTest::newRow("beside the globe") << false << false << QPoint(5, 5) << 0.0 << 0.0 << 0;
}

void TestMapWidget::clickRecentresAndRepaintsOnce()
{
    QFETCH(bool, flat);
    QFETCH(bool, paintCache);
    QFETCH(QPoint, at);
    QFETCH(double, lon);
    QFETCH(double, lat);
    QFETCH(int, draws);
    Show(flat, 1);
    m_widget->SetPaintCache(paintCache);
    QSignalSpy info(m_widget.get(), &MapWidget::infoChanged);

    Mouse(*m_widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    QCOMPARE(m_map->draws, 0);
    Mouse(*m_widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
    QCOMPARE(m_map->draws, draws);
    QVERIFY(Near(m_map->View().CenterLon(), lon));
    QVERIFY(Near(m_map->View().CenterLat(), lat));
    QCOMPARE(m_widget->ScreenImage(), m_widget->BackBuffer());
    QCOMPARE(info.count(), 0);
}

void TestMapWidget::wheel_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("mag");
    QTest::addColumn<bool>("recentred");
    QTest::addColumn<int>("draws");
    const QByteArray panZoom = "[Prefs]\r\nMouseWheel=2\r\n";
    // From flat mag 2 (-90..90 by -67.5..67.5), pixel (600, 200) is 45 E, 22.5 N.
    QTest::newRow("mode 2 forward") << panZoom << 120 << 3.0 << true << 1;
    QTest::newRow("mode 2 backward") << panZoom << -120 << 1.0 << false << 1;
    QTest::newRow("mode 2 half a notch") << panZoom << 60 << 2.0 << false << 0;
    QTest::newRow("mode 1 forward") << QByteArray("[Prefs]\r\nMouseWheel=1\r\n") << 120 << 3.0 << false << 1;
    QTest::newRow("no setting forward") << QByteArray() << 120 << 3.0 << false << 1;
}

void TestMapWidget::wheel()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, delta);
    QFETCH(double, mag);
    QFETCH(bool, recentred);
    QFETCH(int, draws);
    QVERIFY(m_dir->write("velm.ini", ini));
    Show(true, 2);
    QCursor::setPos(m_widget->screen(), QPoint(3, 4));
    const QPoint cursor = QCursor::pos(m_widget->screen());

    Wheel(*m_widget, QPoint(600, 200), delta);
    QCOMPARE(m_map->View().Mag(), mag);
    QCOMPARE(m_map->draws, draws);
    QVERIFY(Near(m_map->View().CenterLon(), recentred ? 45 : 0));
    QVERIFY(Near(m_map->View().CenterLat(), recentred ? 22.5 : 0));
    QCOMPARE(QCursor::pos(m_widget->screen()),
             recentred ? m_widget->mapToGlobal(QPoint(400, 300)) : cursor);
}

// Every way of zooming in stops at magnification 15, where the extent is
// still 1/16384 of the world's; one notch back doubles it again.
void TestMapWidget::zoomInStopsAt15_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("way");
    QTest::newRow("wheel") << QByteArray() << "wheel";
    QTest::newRow("wheel, pan and zoom") << QByteArray("[Prefs]\r\nMouseWheel=2\r\n") << "wheel";
    QTest::newRow("zoom tool click") << QByteArray() << "click";
    // The main window's commands and keys call the map's ZoomIn.
    QTest::newRow("command") << QByteArray() << "command";
}

void TestMapWidget::zoomInStopsAt15()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, way);
    QVERIFY(m_dir->write("velm.ini", ini));
    Show(true, 1);
    const double worldWidth = m_map->View().Right() - m_map->View().Left();
    m_map->SetZoomActive(way == "click");
    m_map->SetZoomMode(0);

    for (int i = 0; i < 60; ++i) {
        if (way == "wheel")
            Wheel(*m_widget, QPoint(400, 300), 120);
        else if (way == "click")
            Click(*m_widget, Qt::LeftButton, QPoint(400, 300));
        else
            m_map->ZoomIn();
    }
    QCOMPARE(m_map->View().Mag(), 15.0);
    QCOMPARE(m_map->View().Right() - m_map->View().Left(), worldWidth / 16384);

    Wheel(*m_widget, QPoint(400, 300), -120);
    QCOMPARE(m_map->View().Mag(), 14.0);
    QCOMPARE(m_map->View().Right() - m_map->View().Left(), worldWidth / 8192);
}

void TestMapWidget::motionSignalsEveryTime()
{
    Show(true, 1);
    QSignalSpy latlon(m_widget.get(), &MapWidget::latlonChanged);
    const QImage before = m_widget->ScreenImage();
    Mouse(*m_widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(100, 100));
    const QString first = m_map->Readout();
    Mouse(*m_widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(101, 100));
    Mouse(*m_widget, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(600, 500));
    QCOMPARE(latlon.count(), 3);
    QVERIFY(first != QStringLiteral("0 0"));
    QVERIFY(m_map->Readout() != first);
    QCOMPARE(m_map->draws, 0);
    QCOMPARE(m_widget->ScreenImage(), before);
}

void TestMapWidget::rightClickInBandMode()
{
    Show(true, 3);
    m_map->SetZoomActive(true);
    m_map->SetZoomMode(1);
    QSignalSpy info(m_widget.get(), &MapWidget::infoChanged);
    Click(*m_widget, Qt::RightButton, QPoint(200, 200));
    QCOMPARE(m_map->View().Mag(), 1.0);
    QCOMPARE(info.count(), 1);
    QCOMPARE(m_map->draws, 1);
}

void TestMapWidget::rubberBandOnScreenImageOnly()
{
    Show(true, 1);
    m_map->SetZoomActive(true);
    m_map->SetZoomMode(1);
    const QImage back = m_widget->BackBuffer().copy();
    Mouse(*m_widget, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(100, 100));
    Mouse(*m_widget, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(150, 150));
    Mouse(*m_widget, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(290, 240));
    QCOMPARE(m_map->draws, 0);
    QCOMPARE(m_widget->BackBuffer(), back);
    QVERIFY(m_widget->ScreenImage() != back);
    // The widget shows the band.
    QCOMPARE(m_widget->grab().toImage().convertToFormat(QImage::Format_RGB32),
             m_widget->ScreenImage());

    // 190 x 140 px of the flat world fit mag 3, not 4.
    Mouse(*m_widget, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(290, 240));
    QCOMPARE(m_map->View().Mag(), 3.0);
    QCOMPARE(m_map->draws, 1);
    QCOMPARE(m_widget->ScreenImage(), m_widget->BackBuffer());
}

void TestMapWidget::directStrokes()
{
    Show(true, 1);
    const QImage back = m_widget->BackBuffer().copy();
    const QColor red(Qt::red);

    // 0, 0 is pixel (400, 300): a 4 x 4 square from (398, 298).
    m_widget->MarkPosition(red, 0, 0, false);
    QCOMPARE(m_widget->ScreenImage().pixelColor(398, 298), red);
    QCOMPARE(m_widget->ScreenImage().pixelColor(401, 301), red);
    QCOMPARE(m_widget->ScreenImage().pixelColor(402, 302), back.pixelColor(402, 302));
    QCOMPARE(m_widget->ScreenImage().pixelColor(400, 300), back.pixelColor(400, 300));
    QCOMPARE(m_widget->grab().toImage().pixelColor(398, 298), red);

    m_widget->DrawTrackOverlay([](QPainter &p) {
        p.setPen(Qt::blue);
        p.drawLine(10, 20, 60, 20);
    });
    QCOMPARE(m_widget->ScreenImage().pixelColor(30, 20), QColor(Qt::blue));
    QCOMPARE(m_widget->BackBuffer(), back);
    QCOMPARE(m_map->draws, 0);

    m_widget->ShowBackBuffer();
    QCOMPARE(m_widget->ScreenImage(), back);

    // 130 N is 11 px from the top edge: the map recentres on it and redraws.
    m_widget->MarkPosition(red, 130, 0, true);
    QCOMPARE(m_map->draws, 1);
    QVERIFY(std::fabs(m_map->View().CenterLat() - 130) < 0.5);
}

void TestMapWidget::WriteNavData(bool relief)
{
    QVERIFY(m_dir->write("wpt.csv", "0,_rgn,Oceania,0,0,0,0\n1,_cnt,Australia,0,0,0,0\n"
                                    "10,YSSY,SYDNEY,21,-33.9461,151.1772,16\n"
                                    "11,YSCB,CANBERRA,1886,-35.3069,149.195,1\n"
                                    "12,YMML,MELBOURNE,434,-37.6733,144.8433,16\n"
                                    "13,SY,SYDNEY VOR,0,-33.94,151.18,2\n"));
    QVERIFY(m_dir->write("txt.csv", "Sydney,AU,-33.87,151.21,5000000\nCanberra,AU,-35.28,149.13,400000\n"));
    QVERIFY(m_dir->write("velm.ini", QByteArray("[Spatial]\nRoseActive=1\nShadeActive=") + (relief ? "1" : "0")
                                         + "\n[Prefs]\nwptMask=55\n"));
    if (relief) {
        QImage tile(8, 8, QImage::Format_RGB32);
        tile.fill(Qt::darkGreen);
        QDir().mkpath("relief/deg90");
        QDir().mkpath("relief/deg10");
        QVERIFY(tile.save("blank.png") && tile.save("relief/deg90/sh-90+090.png")
                && tile.save("relief/deg10/sh-90+170.png"));
    }
}

QImage TestMapWidget::FullDraw() const
{
    const QImage &shown = m_widget->ScreenImage();
    QImage full(shown.size(), shown.format());
    full.setDevicePixelRatio(shown.devicePixelRatio());
    full.fill(m_widget->palette().color(m_widget->backgroundRole()));
    QPainter painter(&full);
    m_map->Draw(painter);
    return full;
}

void TestMapWidget::keptBaseMatchesFullDraw_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("mag");
    QTest::addColumn<bool>("relief");
    QTest::newRow("flat 1, relief") << true << 1.0 << true;
    QTest::newRow("flat 5") << true << 5.0 << false;
    QTest::newRow("globe 3") << false << 3.0 << false;
}

// A render over the kept base gives the same pixels as drawing everything,
// before and after a route edit and with the marker set. The base's labels
// make room for the route's, so a route edit draws the base again; the
// marker keeps it.
void TestMapWidget::keptBaseMatchesFullDraw()
{
    QFETCH(bool, flat);
    QFETCH(double, mag);
    QFETCH(bool, relief);
    WriteNavData(relief);
    Show(flat, mag);
    m_map->View().RecentreOnPixelOf(149.0, -35.0);
    m_map->addRoutePoint(2);
    m_map->addRoutePoint(3);
    m_widget->Redraw();
    QCOMPARE(m_widget->ScreenImage(), FullDraw());
    // The texts on the kept base, for what is drawn over it (the replay's
    // label): the scale bar's at least.
    QVERIFY(!m_widget->TextBoxes().empty());

    const int renders = m_widget->BaseCache().renders();
    m_map->addRoutePoint(4);
    QCOMPARE(m_map->route().count(), 3);
    m_widget->Redraw();
    QCOMPARE(m_widget->BaseCache().renders(), renders + 1);
    QCOMPARE(m_widget->ScreenImage(), FullDraw());
    m_map->SetMarker(-34.5, 150.0);
    m_widget->Redraw();
    QCOMPARE(m_widget->BaseCache().renders(), renders + 1);   // the base was kept
    QCOMPARE(m_widget->ScreenImage(), FullDraw());
}

void TestMapWidget::baseDrawnOnlyWhenItsStateChanges()
{
    WriteNavData(false);
    Show(true, 4);
    int renders = m_widget->BaseCache().renders();
    const auto redrawn = [&](const char *what, bool expected) {
        m_widget->Redraw();
        const int now = m_widget->BaseCache().renders();
        if ((now != renders) != expected)
            QTest::qFail(qPrintable(QString("%1: base %2").arg(what, expected ? "kept" : "drawn")), __FILE__,
                         __LINE__);
        renders = now;
    };
    redrawn("unchanged", false);
    m_map->addRoutePoint(2);
    redrawn("route edit (labels make room for it)", true);
    m_map->SetMarker(-33, 151);
    redrawn("marker", false);
    m_map->layerFlags().wptMask ^= LayerFlags::kNavAidBits;
    redrawn("layer switch", true);
    m_map->SetLabelsOn(false);
    redrawn("labels off", true);
    m_map->ZoomIn();
    redrawn("zoom", true);
    m_map->Recentre(300, 300);
    redrawn("pan", true);
    m_map->navData().gpsWaypoints().load("wpt.csv");
    redrawn("data loaded", true);
    m_map->LoadData();
    redrawn("vector layers loaded", true);
    m_map->InvalidateBase();
    redrawn("invalidated", true);
    m_map->SetShadeActive(true);
    redrawn("relief switched", true);
    m_map->SetRadarActive(true);
    redrawn("radar on", true);
    redrawn("radar still on", true);
}

int RunMapWidgetTests(int argc, char **argv)
{
    TestMapWidget t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mapwidget.moc"
