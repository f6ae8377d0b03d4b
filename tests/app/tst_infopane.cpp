// The main window's information pane: pages looked up, generated and
// defaulted by displayInfoHtml, the map's right press, the worksheet's
// "Information" item and the pane's own clicks.
#include "appfixture.h"
#include "infohtml.h"
#include "mapwidget.h"
#include "utextbrowser.h"
#include "workdir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

// Puts pages up in a real main window and reads back what the pane then reports: its code, the
// path of its source page and its plain text. Each test creates its PageDir before its Fixture, so
// folders and pages can be arranged before the window exists, and the window is destroyed first.
// Pages are requested directly through displayInfoHtml, or through a map press, a worksheet row or
// the pane's own menu. Relative paths such as "airport" resolve inside the PageDir, so the checks
// on disk see what the window wrote.
class TestInfoPane : public QObject
{
    Q_OBJECT

private slots:
    void paneIsTheInformationBrowser();
    void generatesThenShowsPageFromFolderZero();
    void keptPageWinsAndIsNeverOverwritten();
    void unknownAndUnsafeCodesGetDefaultPage_data();
    void unknownAndUnsafeCodesGetDefaultPage();
    void missingAirportFolderKeepsPane();
    void mapRightPressShowsPickedWaypoint();
    void worksheetInformationShowsRowPage();
    void leftPressViewsRightPressOffersViewAndEdit();
    void editOpensModalEditor();
};

void TestInfoPane::paneIsTheInformationBrowser()
{
    PageDir d;
    Fixture f;
    UTextBrowser *pane = f.window->informationPane();
    QVERIFY(pane);
    QVERIFY(pane->icao().isEmpty());
    QVERIFY(pane->sourcePath().isEmpty());
}

// YSSY has no page: one is generated into "airport" and the second pass
// finds it in folder 0, the working folder's absolute path.
void TestInfoPane::generatesThenShowsPageFromFolderZero()
{
    PageDir d;
    Fixture f;
    // Called by name, so this also proves that displayInfoHtml is known to the meta-object system;
    // invokeMethod returns false if it is not. The other tests call it directly.
    QVERIFY(QMetaObject::invokeMethod(f.window, "displayInfoHtml", Q_ARG(QString, "YSSY")));
    UTextBrowser *pane = f.window->informationPane();
    QCOMPARE(pane->icao(), QString("YSSY"));
    QCOMPARE(pane->sourcePath(), d.absolute("airport") + "/YSSY.html");
    QVERIFY(pane->toPlainText().contains("SYDNEY"));
    QVERIFY(pane->toPlainText().contains("Australia"));
    // The generated page must be found without falling back, so no default page may have been
    // written on the way.
    QVERIFY(!QFile::exists(InfoHtml::defaultPagePath()));
}

void TestInfoPane::keptPageWinsAndIsNeverOverwritten()
{
    PageDir d;
    // The kept page ends in .htm while generated ones end in .html. A lookup that tried one ending
    // would miss it and generate a second page beside it, which the check for YSSY.html would
    // catch.
    d.dir.write("airport/YSSY.htm", "<html><body>kept page</body></html>\n");
    Fixture f;
    f.window->displayInfoHtml("YSSY");
    QCOMPARE(f.window->informationPane()->sourcePath(), d.absolute("airport") + "/YSSY.htm");
    QVERIFY(!QFile::exists("airport/YSSY.html"));
    QVERIFY(f.window->informationPane()->toPlainText().contains("kept page"));
}

void TestInfoPane::unknownAndUnsafeCodesGetDefaultPage_data()
{
    QTest::addColumn<QString>("code");
    // Each row is a separate run with its own folder and window. "ZZZZ" has the form of a code but
    // no waypoint; the others are zero, path fragments and the empty string.
    QTest::newRow("not in file") << "ZZZZ";
    QTest::newRow("zero") << "0";
    QTest::newRow("parent") << "../wpt";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("dots") << "..";
    QTest::newRow("empty") << "";
}

void TestInfoPane::unknownAndUnsafeCodesGetDefaultPage()
{
    QFETCH(QString, code);
    PageDir d;
    // A page that an unsafe code would reach if it were pasted into a path.
    d.dir.write("wpt", "<html><body>outside</body></html>\n");
    Fixture f;
    f.window->displayInfoHtml(code);
    UTextBrowser *pane = f.window->informationPane();
    QCOMPARE(pane->sourcePath(), d.absolute("tmp") + "/default.html");
    QVERIFY(pane->toPlainText().contains("Default Information"));
    // The default page belongs in "tmp". An empty "airport" folder shows that no page was
    // generated under the rejected code either.
    QCOMPARE(QDir("airport").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// No "airport" folder: nothing can be generated, the nested pass finds
// nothing and the pane keeps its page.
void TestInfoPane::missingAirportFolderKeepsPane()
{
    PageDir d;
    QDir("airport").removeRecursively();
    Fixture f;
    UTextBrowser *pane = f.window->informationPane();
    // Set directly on the pane, so the text has no source file. After the failed lookup both the
    // text and the empty path must be unchanged.
    pane->setHtml("<p>before</p>");
    f.window->displayInfoHtml("YSSY");
    QCOMPARE(pane->toPlainText(), QString("before"));
    QVERIFY(pane->sourcePath().isEmpty());
}

void TestInfoPane::mapRightPressShowsPickedWaypoint()
{
    PageDir d;
    Fixture f;
    f.window->show();
    MapWidget *map = f.window->mapWidget();
    // A typed waypoint brings the view to the route; then the pixel of YSCB.
    typeInto(f.window->trueTable(), 0, 0, "YSCB");
    QPoint centre;
    // GeoToScreen takes longitude before latitude and writes the pixel into centre through the
    // references from rx() and ry(). The check after it makes sure the pixel lies on the widget,
    // or the presses would miss the map.
    QVERIFY(f.map.View().GeoToScreen(149.195, -35.3069, centre.rx(), centre.ry()));
    QVERIFY(map->rect().contains(centre));

    // While zoom is active a right press must not pick a waypoint, so the pane still has no code.
    // The same press at the same pixel is then repeated with zoom off, which leaves the mode as
    // the sole difference.
    f.map.SetZoomActive(true);
    QTest::mousePress(map, Qt::RightButton, Qt::NoModifier, centre);
    QTest::mouseRelease(map, Qt::RightButton, Qt::NoModifier, centre);
    QVERIFY(f.window->informationPane()->icao().isEmpty());

    f.map.SetZoomActive(false);
    QTest::mousePress(map, Qt::RightButton, Qt::NoModifier, centre);
    QTest::mouseRelease(map, Qt::RightButton, Qt::NoModifier, centre);
    const QString picked = f.map.selectedWaypoint().icao;
    // Compared with the literal first. Otherwise an empty pick and an empty pane would agree with
    // each other and the next check would prove nothing.
    QCOMPARE(picked, QString("YSCB"));
    QCOMPARE(f.window->informationPane()->icao(), picked);
    QCOMPARE(f.window->informationPane()->sourcePath(), d.absolute("airport") + "/" + picked + ".html");
}

void TestInfoPane::worksheetInformationShowsRowPage()
{
    PageDir d;
    Fixture f;
    f.window->show();
    QTableWidget *table = f.window->trueTable();
    typeInto(table, 0, 0, "YSSY");
    typeInto(table, 1, 0, "YSCB");
    table->scrollToTop();
    // visualItemRect gives viewport coordinates, hence the scroll to the top and the click on the
    // viewport. The click lands in column 1 while the code is in column 0, so the page has to come
    // from the row and not from the text of the clicked cell.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualItemRect(table->item(1, 1)).center());
    QVERIFY(f.invoke("popup_info"));
    QCOMPARE(f.window->informationPane()->icao(), QString("YSCB"));
    QVERIFY(f.window->informationPane()->toPlainText().contains("CANBERRA"));
}

void TestInfoPane::leftPressViewsRightPressOffersViewAndEdit()
{
    PageDir d;
    Fixture f;
    f.window->show();
    f.window->displayInfoHtml("YSSY");
    UTextBrowser *pane = f.window->informationPane();
    // With no position given, QTest presses the centre of the widget. The fixture's opener records
    // the address, so the test can compare it with the pane's source path.
    QTest::mousePress(pane->viewport(), Qt::LeftButton);
    QCOMPARE(f.opener.addresses, QStringList{pane->sourcePath()});

    QTest::mousePress(pane->viewport(), Qt::MiddleButton);
    QCOMPARE(f.opener.addresses.size(), 1);

    QTest::mousePress(pane->viewport(), Qt::RightButton);
    // The menu is found as a child of the pane while it is still open: the press returns without
    // waiting for a choice. Triggering "View" must add a second address, just as a left press
    // added the first.
    QMenu *menu = pane->findChild<QMenu *>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QString("View"));
    QCOMPARE(menu->actions().at(1)->text(), QString("Edit"));
    menu->actions().at(0)->trigger();
    QCOMPARE(f.opener.addresses.size(), 2);
    menu->close();
}

// "Edit" runs the editor modally over the shown code's page; the test
// closes it from inside its event loop.
void TestInfoPane::editOpensModalEditor()
{
    PageDir d;
    Fixture f;
    f.window->show();
    f.window->displayInfoHtml("YSSY");
    QString name, caption, icao;
    // Has to be queued before popup_edit, which does not return until the dialog closes. The timer
    // fires in the dialog's event loop, copies what it needs into the locals and rejects the
    // dialog, which lets popup_edit return. If no modal widget is active the strings stay empty
    // and the comparisons below fail.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        name = modal->objectName();
        caption = modal->windowTitle();
        if (auto *edit = modal->findChild<QLineEdit *>("ICAOLineEdit"))
            icao = edit->text();
        static_cast<QDialog *>(modal)->reject();
    });
    f.window->informationPane()->popup_edit();
    QCOMPARE(name, QString("aptinfoeditor"));
    QCOMPARE(caption, QString("Velmora - Airport Information Editor"));
    QCOMPARE(icao, QString("YSSY"));
    // No dialog may remain under the pane once the editor has closed, or each edit would leave
    // another one behind.
    QVERIFY(!f.window->informationPane()->findChild<QDialog *>());
}

// Returns QTest's result, which is zero when no test failed, and passes the arguments on so that
// single tests can be selected.
int RunInfoPaneTests(int argc, char **argv)
{
    TestInfoPane test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_infopane.moc"
