// Stored tracks in the main window: the tree popup on a trip, Plot with its
// fit, Animate with the playback panel steered by its buttons, Locate on a
// trip and on an item without a position, following a device, and the
// recent movements marked while the track layer is on.
#include "appfixture.h"
#include "digadget.h"
#include "mapwidget.h"
#include "movementdatabase.h"
#include "movementstore.h"
#include "playcontrol.h"
#include "trackdisplaycommands.h"
#include "trackingtime.h"
#include "workdir.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Trip 5 of the GPS device: three fixes a minute apart near the equator
// (course 90, then unknown, then 180), and one newer fix of device 777.
struct TripDir
{
    WorkDir dir;
    std::vector<MovementFix> trip;

    TripDir()
    {
        dir.write("wpt.csv", kWaypoints);
        DatabaseSettings settings;
        QString error;
        QVERIFY2(openMovementDatabase(settings, &error), qPrintable(error));
        const double lats[] = {2.0, 4.0, 3.0};
        const double lons[] = {10.0, 12.0, 15.0};
        const int courses[] = {90, 999, 180};
        for (int i = 0; i < 3; ++i) {
            MovementFix m;
            m.movementId = i + 1;
            m.deviceId = kGpsDeviceId;
            m.tripId = 5;
            m.dtg = 600 + 60 * i;
            m.datetime = trackingInstant(m.dtg);
            m.lat = lats[i];
            m.lon = lons[i];
            m.course = courses[i];
            m.speed = 100 + i;
            m.height = 1000 + 100 * i;
            trip.push_back(m);
        }
        MovementFix other = trip.back();
        other.movementId = 4;
        other.deviceId = 777;
        other.tripId = 6;
        other.dtg = 900;
        other.lat = -5;
        other.lon = 20;
        std::vector<MovementFix> rows = trip;
        rows.push_back(other);
        QVERIFY(MovementStore().insert(rows));
    }
    ~TripDir()
    {
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
};

QTreeWidgetItem *tripItem(Fixture &f)
{
    const QList<QTreeWidgetItem *> found =
        f.window->treeView()->findItems("trip:5", Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first()->parent();
}

QPoint pixelOf(Fixture &f, const MovementFix &fix)
{
    int x = 0, y = 0;
    f.map.GeoToScreen(fix.lon, fix.lat, x, y);
    return QPoint(x, y);
}

QColor screenPixel(Fixture &f, const QPoint &p)
{
    return f.window->mapWidget()->ScreenImage().pixelColor(p);
}

PlayControl *panel(Fixture &f)
{
    return f.window->findChild<PlayControl *>("playcontrol");
}

TrackDisplayCommands *display(Fixture &f)
{
    return f.window->findChild<TrackDisplayCommands *>();
}

void showWindow(Fixture &f)
{
    f.window->resize(1200, 800);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
}

// Ticks until the next animation step has been drawn.
void step(Fixture &f)
{
    do
        QVERIFY(f.invoke("pollTimerDone"));
    while (display(f)->animator().phase() != 1);
}

} // namespace

class TestTrackDisplayCommands : public QObject
{
    Q_OBJECT

private slots:
    void tripPopupOffersAllButRoute();
    void plotFitsAndDrawsTrip();
    void animateStepsWithPanelButtons();
    void playReleasedAtLastFix();
    void locateTripAndItemsWithoutPosition();
    void gpsWaypointLocatedByPosition();
    void followShowsNewestFix();
    void followFromActionMenu();
    void recentMovementsWhileTrackLayerOn();
};

void TestTrackDisplayCommands::tripPopupOffersAllButRoute()
{
    TripDir d;
    Fixture f;
    QTreeWidgetItem *item = tripItem(f);
    QVERIFY(item);
    f.window->lv_mouseButtonClicked(Qt::RightButton, item, QPoint(10, 10));
    QMenu *menu = f.window->treeView()->findChild<QMenu *>();
    QVERIFY(menu);
    QStringList enabled;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator() && a->isEnabled())
            enabled << a->text();
    }
    QCOMPARE(enabled, (QStringList{"Locate", "Plot", "Animate", "Edit", "Remove"}));
    menu->close();
}

// Plot draws the trip in dark magenta (a square on each fix) and fits the
// map to it; the view keeps the track while other things repaint.
void TestTrackDisplayCommands::plotFitsAndDrawsTrip()
{
    TripDir d;
    Fixture f;
    showWindow(f);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, tripItem(f), QPoint());
    const double magBefore = f.map.View().Mag();
    QVERIFY(f.invoke("popup_trail"));
    QVERIFY(f.map.View().Mag() > magBefore);
    const TrackBox &box = display(f)->trackBox();
    QCOMPARE(box.south, 2.0);
    QCOMPARE(box.north, 4.0);
    QCOMPARE(box.west, 10.0);
    QCOMPARE(box.east, 15.0);
    const QSize size = f.window->mapWidget()->size();
    for (const MovementFix &fix : d.trip) {
        const QPoint p = pixelOf(f, fix);
        QVERIFY(QRect(QPoint(0, 0), size).contains(p));
        QCOMPARE(screenPixel(f, p - QPoint(2, 2)), QColor(Qt::darkMagenta));
    }
    QVERIFY(!display(f)->pollTimer().isActive());
}

// Animate shows the panel with its buttons on the "Mimic Panel" tab and
// steps once a second; an unknown course leaves the direction indicator;
// Next moves on; Quit stops the timer.
void TestTrackDisplayCommands::animateStepsWithPanelButtons()
{
    TripDir d;
    Fixture f;
    showWindow(f);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, tripItem(f), QPoint());
    PlayControl *p = panel(f);
    QVERIFY(p);
    p->diGadget4()->setValue(45);
    QVERIFY(f.invoke("popup_animate"));
    QVERIFY(display(f)->pollTimer().isActive());
    QCOMPARE(display(f)->pollTimer().interval(), 250);
    QCOMPARE(f.window->tabWidget()->tabText(f.window->tabWidget()->currentIndex()), QString("Mimic Panel"));
    QVERIFY(p->findChild<QPushButton *>("pushButtonPlay")->isVisibleTo(p));
    // The first step shows the second fix, whose course is unknown.
    QCOMPARE(p->LCDInfo()->text(), QString("2000-01-01 00:11 N04.00 E012.00 "));
    QCOMPARE(p->LCDInfoPerformance()->text(), QString("101kt 999deg 1100ft "));
    QCOMPARE(p->diGadget4()->value(), 45);

    p->findChild<QPushButton *>("pushButtonFwd")->click();
    step(f);   // still the rewound index 0, then Next is handled
    step(f);
    QCOMPARE(p->LCDInfo()->text(), QString("2000-01-01 00:12 N03.00 E015.00 "));
    QCOMPARE(p->diGadget4()->value(), 180);

    p->findChild<QPushButton *>("pushButtonExit")->click();
    QVERIFY(f.invoke("pollTimerDone"));
    QVERIFY(!display(f)->pollTimer().isActive());
}

// Playing stops at the last fix and releases the Play button, so that one
// click plays again.
void TestTrackDisplayCommands::playReleasedAtLastFix()
{
    TripDir d;
    Fixture f;
    showWindow(f);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, tripItem(f), QPoint());
    QVERIFY(f.invoke("popup_animate"));
    PlayControl *p = panel(f);
    QPushButton *play = p->findChild<QPushButton *>("pushButtonPlay");
    play->click();
    QVERIFY(play->isChecked());
    for (int i = 0; i < 4; ++i)
        step(f);
    QCOMPARE(p->LCDInfo()->text(), QString("2000-01-01 00:12 N03.00 E015.00 "));
    QVERIFY(!play->isChecked());
    QVERIFY(!p->isRequested(PlayControl::Play));
    play->click();
    QVERIFY(play->isChecked());
    QVERIFY(p->isRequested(PlayControl::Play));
}

// Locate on a trip marks its first fix; on a database region (no
// position) nothing moves and no marker appears.
void TestTrackDisplayCommands::locateTripAndItemsWithoutPosition()
{
    TripDir d;
    Fixture f;
    showWindow(f);
    const QList<QTreeWidgetItem *> regions =
        f.window->treeView()->findItems("Oceania", Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!regions.isEmpty());
    f.window->lv_mouseButtonClicked(Qt::LeftButton, regions.first(), QPoint());
    const MapViewState before = f.map.View().State();
    QVERIFY(f.invoke("popup_locate"));
    QVERIFY(!f.map.MarkerActive());
    QCOMPARE(f.map.View().CenterLon(), before.centerLon);
    QCOMPARE(f.map.View().CenterLat(), before.centerLat);

    f.window->lv_mouseButtonClicked(Qt::LeftButton, tripItem(f), QPoint());
    QVERIFY(f.invoke("popup_locate"));
    QVERIFY(f.map.MarkerActive());
    const QPoint at = pixelOf(f, d.trip.front());
    const QSize size = f.window->mapWidget()->size();
    QVERIFY2(qAbs(at.x() - size.width() / 2) <= 2 && qAbs(at.y() - size.height() / 2) <= 2,
             qPrintable(QString("%1,%2 in %3x%4").arg(at.x()).arg(at.y()).arg(size.width()).arg(size.height())));
}

// A GPS waypoint of the "Download" branch, clicked after a trip: Locate
// marks it and centres the map on its position; Plot and Animate leave
// the trip alone.
void TestTrackDisplayCommands::gpsWaypointLocatedByPosition()
{
    TripDir d;
    d.dir.write("gps-wpt.csv", "0, HOME, Home field, -1, -33.8688, 151.2093, 32\n");
    Fixture f;
    showWindow(f);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, tripItem(f), QPoint());
    QTreeWidgetItem *home = nullptr;
    for (QTreeWidgetItem *node : f.window->treeView()->findItems("Waypoint", Qt::MatchExactly | Qt::MatchRecursive)) {
        if (node->parent() && node->parent()->text(0) == "Download" && node->childCount() > 0)
            home = node->child(0);
    }
    QVERIFY(home);
    QCOMPARE(home->text(0).trimmed(), QString("HOME"));
    f.window->lv_mouseButtonClicked(Qt::RightButton, home, QPoint(10, 10));
    QMenu *menu = f.window->treeView()->findChild<QMenu *>();
    QVERIFY(menu);
    menu->close();
    QVERIFY(f.invoke("popup_locate"));
    QVERIFY(f.map.MarkerActive());
    const QPoint at = pixelOf(f, MovementFix{0, 0, 0, 0, {}, -33.8688, 151.209});
    const QSize size = f.window->mapWidget()->size();
    QVERIFY2(qAbs(at.x() - size.width() / 2) <= 2 && qAbs(at.y() - size.height() / 2) <= 2,
             qPrintable(QString("%1,%2 in %3x%4").arg(at.x()).arg(at.y()).arg(size.width()).arg(size.height())));

    const MapViewState before = f.map.View().State();
    QVERIFY(f.invoke("popup_trail"));
    QVERIFY(f.invoke("popup_animate"));
    QVERIFY(display(f)->animator().fixes().empty());
    QVERIFY(!display(f)->animator().animating());
    QCOMPARE(f.map.View().Mag(), before.mag);
    QCOMPARE(f.map.View().CenterLon(), before.centerLon);
}

// Follow on the GPS device shows its newest fix with the label and the
// panel's lines; Follow again changes nothing.
void TestTrackDisplayCommands::followShowsNewestFix()
{
    TripDir d;
    Fixture f;
    showWindow(f);
    QVERIFY(f.invoke("popup_followme"));
    QVERIFY(display(f)->animator().following());
    QVERIFY(display(f)->pollTimer().isActive());
    QCOMPARE(panel(f)->LCDInfo()->text(), QString("2000-01-01 00:12 N03.00 E015.00 "));
    const QPoint at = pixelOf(f, d.trip.back());
    QCOMPARE(screenPixel(f, at - QPoint(2, 2)), QColor(Qt::darkMagenta));
    QVERIFY(f.invoke("popup_followme"));
    QVERIFY(display(f)->animator().following());
}

// Follow is reached from Action > Follow.
void TestTrackDisplayCommands::followFromActionMenu()
{
    TripDir d;
    Fixture f;
    showWindow(f);
    QAction *follow = nullptr;
    for (QAction *menu : f.window->menuBar()->actions()) {
        if (menu->text() == "&Action" && menu->menu()) {
            for (QAction *a : menu->menu()->actions()) {
                if (a->text() == "&Follow")
                    follow = a;
            }
        }
    }
    QVERIFY(follow);
    follow->trigger();
    QVERIFY(display(f)->animator().following());
    QCOMPARE(panel(f)->LCDInfo()->text(), QString("2000-01-01 00:12 N03.00 E015.00 "));
}

// The newest movement (device 777's) is never marked; the others are, in
// grey, once the track layer is switched on.
void TestTrackDisplayCommands::recentMovementsWhileTrackLayerOn()
{
    TripDir d;
    Fixture f;
    showWindow(f);
    const QPoint newest = pixelOf(f, MovementFix{4, 777, 6, 900, {}, -5, 20});
    const QPoint older = pixelOf(f, d.trip.front());
    QVERIFY(screenPixel(f, older - QPoint(2, 2)) != QColor(Qt::gray));
    QVERIFY(f.invoke("toolbar_trk"));
    QCOMPARE(screenPixel(f, older - QPoint(2, 2)), QColor(Qt::gray));
    QVERIFY(screenPixel(f, newest - QPoint(2, 2)) != QColor(Qt::gray));
}

int RunTrackDisplayCommandTests(int argc, char **argv)
{
    TestTrackDisplayCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trackdisplaycommands.moc"
