// Clicks in the tree list: the selection they record, the popup's entries,
// and Route, Locate and Edit on an airport of the "Database" branch.
#include "appfixture.h"
#include "cmapwnd.h"
#include "mapwidget.h"
#include "utextbrowser.h"
#include "workdir.h"

#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// The first item of the tree whose text is `text`.
QTreeWidgetItem *findItem(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList enabledEntries(QMenu *menu)
{
    QStringList enabled;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator() && a->isEnabled())
            enabled << a->text();
    }
    return enabled;
}

} // namespace

class TestTreePopup : public QObject
{
    Q_OBJECT

private slots:
    void rightClickOnAirportOffersRouteLocateEdit();
    void rightClickOnCountryOffersLocateAndPlot();
    void locateShowsPageAndCentresOnAirport();
    void routeAddsClickedAirport();
    void editOpensEditorOnClickedAirport();
    void topLevelAndEmptyClicksChangeNothing();
    void clickedItemForgottenWhenItLeavesTheTree();
};

void TestTreePopup::rightClickOnAirportOffersRouteLocateEdit()
{
    PageDir d;
    Fixture f;
    QTreeWidget *tree = f.window->treeView();
    QTreeWidgetItem *item = findItem(tree, "YSCB");
    QVERIFY(item);
    f.window->lv_mouseButtonClicked(Qt::RightButton, item, QPoint(10, 10));
    QMenu *menu = tree->findChild<QMenu *>();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());   // popped up, not run modally
    QStringList all;
    for (QAction *a : menu->actions())
        all << (a->isSeparator() ? QString("-") : a->text());
    QCOMPARE(all, (QStringList{"Route", "Locate", "Plot", "Animate", "-", "Edit", "Remove"}));
    // Plot is always offered; Animate and Remove only for tracks.
    QCOMPARE(enabledEntries(menu), (QStringList{"Route", "Locate", "Plot", "Edit"}));
    menu->close();
}

void TestTreePopup::rightClickOnCountryOffersLocateAndPlot()
{
    PageDir d;
    Fixture f;
    QTreeWidget *tree = f.window->treeView();
    QTreeWidgetItem *item = findItem(tree, "Australia");
    QVERIFY(item);
    f.window->lv_mouseButtonClicked(Qt::RightButton, item, QPoint(10, 10));
    QMenu *menu = tree->findChild<QMenu *>();
    QVERIFY(menu);
    // Plot is enabled everywhere; on a country it selects nothing.
    QCOMPARE(enabledEntries(menu), (QStringList{"Locate", "Plot"}));
    menu->close();
}

// Locate on YSCB shows its page and centres the map on it: the airport's
// pixel is the middle of the map widget afterwards.
void TestTreePopup::locateShowsPageAndCentresOnAirport()
{
    PageDir d;
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QTreeWidgetItem *item = findItem(f.window->treeView(), "YSCB");
    QVERIFY(item);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, item, QPoint());
    QVERIFY(!f.map.MarkerActive());
    QVERIFY(f.invoke("popup_locate"));
    QCOMPARE(f.window->informationPane()->icao(), QString("YSCB"));
    QVERIFY(f.window->informationPane()->toPlainText().contains("CANBERRA"));
    QVERIFY(f.map.MarkerActive());
    f.window->mapWidget()->repaint();
    int x = 0;
    int y = 0;
    QVERIFY(f.map.GeoToScreen(149.195, -35.3069, x, y));
    const QSize size = f.window->mapWidget()->size();
    QVERIFY2(qAbs(x - size.width() / 2) <= 2 && qAbs(y - size.height() / 2) <= 2,
             qPrintable(QString("%1,%2 in %3x%4").arg(x).arg(y).arg(size.width()).arg(size.height())));
}

void TestTreePopup::routeAddsClickedAirport()
{
    PageDir d;
    Fixture f;
    for (const char *code : {"YMML", "YSSY"}) {
        QTreeWidgetItem *item = findItem(f.window->treeView(), code);
        QVERIFY(item);
        f.window->lv_mouseButtonClicked(Qt::LeftButton, item, QPoint());
        QVERIFY(f.invoke("popup_route"));
    }
    QCOMPARE(f.map.route().count(), 2);
    QCOMPARE(f.map.navData().waypoints().record(f.map.route().entry(0)).icao, QString("YMML"));
    QCOMPARE(f.map.navData().waypoints().record(f.map.route().entry(1)).icao, QString("YSSY"));
}

void TestTreePopup::editOpensEditorOnClickedAirport()
{
    PageDir d;
    Fixture f;
    QTreeWidgetItem *item = findItem(f.window->treeView(), "YSSY");
    QVERIFY(item);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, item, QPoint());
    QString caption;
    QTimer::singleShot(0, [&caption] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible()) {
                caption = dialog->windowTitle();
                dialog->reject();
            }
        }
    });
    QVERIFY(f.invoke("popup_edit"));
    QCOMPARE(caption, QString("Velmora - Airport Information Editor"));
    QCOMPARE(f.window->informationPane()->icao(), QString("YSSY"));
}

// A click beside the items records nothing; a top-level item ("Database")
// is recorded but not classified, so Locate still does nothing.
void TestTreePopup::topLevelAndEmptyClicksChangeNothing()
{
    PageDir d;
    Fixture f;
    QTreeWidget *tree = f.window->treeView();
    f.window->lv_mouseButtonClicked(Qt::RightButton, nullptr, QPoint());
    QVERIFY(!tree->findChild<QMenu *>());
    QTreeWidgetItem *top = findItem(tree, "Database");
    QVERIFY(top);
    f.window->lv_mouseButtonClicked(Qt::RightButton, top, QPoint());
    QVERIFY(!tree->findChild<QMenu *>());
    QVERIFY(f.invoke("popup_locate"));
    QVERIFY(!f.map.MarkerActive());
    QVERIFY(f.window->informationPane()->icao().isEmpty());
}

// Remove acts on the item last clicked; once that item has left the tree
// (the branch was built again) nothing is asked.
void TestTreePopup::clickedItemForgottenWhenItLeavesTheTree()
{
    PageDir d;
    Fixture f;
    QTreeWidget *tree = f.window->treeView();
    QTreeWidgetItem *item = findItem(tree, "YSSY");
    QVERIFY(item);
    f.window->lv_mouseButtonClicked(Qt::LeftButton, item, QPoint());
    delete item;
    QVERIFY(f.invoke("popup_remove"));
    QVERIFY(f.prompts.asked().isEmpty());
}

int RunTreePopupTests(int argc, char **argv)
{
    TestTreePopup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_treepopup.moc"
