// The main window's tools: Edit > Preferences through its controller (a
// vector layer switched there reloads the map at once; three settings apply
// when it closes) and Tools > E6B Computer.

#include "appfixture.h"
#include "cinifile.h"
#include "e6bdlg.h"
#include "mapwidget.h"
#include "tabdialog.h"
#include "workdir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs `inside` on the modal dialog of type T once it is up, then closes
// it with OK (accept).
template <typename T> void whileDialogRuns(const std::function<void(T *)> &inside)
{
    QTimer::singleShot(0, [inside] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inside(dialog);
        dialog->accept();
    });
}

// Two polylines' worth of (longitude, negated latitude) pairs.
QByteArray vectorFile()
{
    const double values[] = {9999, 9999, 150, -33, 151, -34, 9999, 9999, 140, -20, 141, -21};
    return QByteArray(reinterpret_cast<const char *>(values), sizeof values);
}

} // namespace

class TestToolsWiring : public QObject
{
    Q_OBJECT

private slots:
    void preferencesFromTheEditMenu();
    void layerSwitchReloadsTheMapAtOnce();
    void settingsApplyWhenThePreferencesClose();
    void e6bFromTheToolsMenu();
};

void TestToolsWiring::preferencesFromTheEditMenu()
{
    WorkDir dir;
    Fixture f;
    bool ran = false;
    whileDialogRuns<TabDialog>([&ran](TabDialog *dialog) {
        ran = true;
        QCOMPARE(dialog->objectName(), QString("preferences"));
        QCOMPARE(dialog->size(), QSize(400, 300));
        QCOMPARE(dialog->windowTitle(), QString("Velmora - Preferences"));
        QVERIFY(dialog->isModal());
    });
    findAction(f.window, "&Preferences")->trigger();
    QVERIFY(ran);
}

void TestToolsWiring::layerSwitchReloadsTheMapAtOnce()
{
    WorkDir dir;
    QVERIFY(QDir().mkpath("vector"));
    QVERIFY(dir.write("vector/coast.bin", vectorFile()));
    QVERIFY(dir.write("velm.ini", "[StaticVector_1]\r\nFileName=coast.bin\r\nActive=0\r\n"));
    Fixture f;
    QCOMPARE(f.map.Buffer(1).Count(), 0);
    int shown = -1;
    int hidden = -1;
    whileDialogRuns<TabDialog>([&](TabDialog *dialog) {
        auto *available = dialog->findChild<QListWidget *>("available");
        auto *selected = dialog->findChild<QListWidget *>("selected");
        available->setCurrentRow(0);
        dialog->findChild<QPushButton *>("but2")->click();
        shown = f.map.Buffer(1).Count();
        selected->setCurrentRow(0);
        dialog->findChild<QPushButton *>("but1")->click();
        hidden = f.map.Buffer(1).Count();
    });
    QMetaObject::invokeMethod(f.window, "preferences");
    QCOMPARE(shown, 12);
    QCOMPARE(hidden, 0);
}

void TestToolsWiring::settingsApplyWhenThePreferencesClose()
{
    WorkDir dir;
    // No coordinate style in the file: the map shows degrees, minutes and
    // seconds, and still does after the preferences close.
    QVERIFY(dir.write("velm.ini", "[Prefs]\r\niPaintCache=0\r\nbAirPenWide=1\r\n"));
    Fixture f;
    QVERIFY(f.map.DisplayDMS());
    QVERIFY(!f.window->mapWidget()->PaintCache());
    whileDialogRuns<TabDialog>([](TabDialog *dialog) {
        QCOMPARE(dialog->findChild<QComboBox *>("LatLonStyle")->currentIndex(), 1);
        QTest::keyClick(dialog->findChild<QComboBox *>("DrawingStyle"), Qt::Key_Down);
        QTest::keyClick(dialog->findChild<QComboBox *>("AirspaceLineStyle"), Qt::Key_Up);
    });
    QMetaObject::invokeMethod(f.window, "preferences");
    QVERIFY(f.window->mapWidget()->PaintCache());
    QVERIFY(!f.map.layerFlags().airPenWide);
    QVERIFY(f.map.DisplayDMS());

    // Decimal degrees chosen: the map follows when the dialog closes.
    whileDialogRuns<TabDialog>([](TabDialog *dialog) {
        QTest::keyClick(dialog->findChild<QComboBox *>("LatLonStyle"), Qt::Key_Up);
    });
    QMetaObject::invokeMethod(f.window, "preferences");
    QCOMPARE(ini("Spatial", "bDisplayDMS"), QString("0"));
    QVERIFY(!f.map.DisplayDMS());
}

void TestToolsWiring::e6bFromTheToolsMenu()
{
    WorkDir dir;
    Fixture f;
    QAction *item = findAction(f.window, "E6B Computer");
    QVERIFY(item);
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F3));
    bool ran = false;
    whileDialogRuns<E6BDlg>([&ran](E6BDlg *dialog) {
        ran = true;
        QCOMPARE(dialog->objectName(), QString("e6bcomputer"));
        QCOMPARE(dialog->size(), QSize(450, 350));
        QCOMPARE(dialog->windowTitle(), QString("Velmora - e6b Computer"));
    });
    item->trigger();
    QVERIFY(ran);
}

int RunToolsWiringTests(int argc, char **argv)
{
    TestToolsWiring t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_toolswiring.moc"
