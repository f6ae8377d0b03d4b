// The main window's mass and balance wiring: the loading sheet on
// its tab, the window's aircraftChanged(), Tools >
// Mass&Balance through its controller, the two-sheets mend and the printed
// sheet.

#include "appfixture.h"
#include "cinifile.h"
#include "envelopepanel.h"
#include "massbalancedlg.h"
#include "massbalancegadget.h"
#include "qlineeditsubclass.h"
#include "stdoutcapture.h"
#include "workdir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// Aircraft A (metric, litres) and B (imperial, US gallons).
const QByteArray kAircraftA = "[Options]\nName=Trainer A\nUnits=0\n"
                              "[LoadingSheet]\n0=Pilot,1000,80\n1=Main fuel,1200,100\n"
                              "[CGEnvelope]\n0=1000,100\n1=1000,300\n2=1200,300\n3=1200,100\n"
                              "[Performance]\nTAS=105\nFuelFlow=32\n";
const QByteArray kAircraftB = "[Options]\nName=Tourer B\nUnits=1\n"
                              "[LoadingSheet]\n0=Empty,40,1600\n1=Front seats,37,340\n2=Rear seats,73,170\n"
                              "3=Fuel 53 gal,48,318\n"
                              "[CGEnvelope]\n0=35,1500\n1=35,1950\n2=41,2550\n3=47.3,2550\n4=47.3,1500\n"
                              "[Performance]\nTAS=120\nFuelFlow=9\n";

void writeAircraft(const WorkDir &dir)
{
    QVERIFY(QDir().mkpath("aircraft"));
    QVERIFY(dir.write("aircraft/a.ad", kAircraftA));
    QVERIFY(dir.write("aircraft/b.ad", kAircraftB));
    QVERIFY(dir.write("velm.ini", "[Prefs]\nLastUsedAd=aircraft/a.ad\n"));
    QVERIFY(dir.write("wpt.csv", kWaypoints));
}

QString header(QTableWidget *table, int column)
{
    return table->horizontalHeaderItem(column)->text();
}

// Runs `inside` on the modal dialog once it is up, then dismisses it.
void whileDialogRuns(const std::function<void(MassBalanceDlg *)> &inside)
{
    QTimer::singleShot(0, [inside] {
        auto *dialog = qobject_cast<MassBalanceDlg *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inside(dialog);
        dialog->findChild<QPushButton *>("buttonCancel")->click();
    });
}

} // namespace

class TestMassBalanceWiring : public QObject
{
    Q_OBJECT

private slots:
    void sheetOnItsTab();
    void envelopeWholeOnTheTab();
    void noAircraftShowsTheZeroWeightMessage();
    void sheetChoiceReloadsPerformance();
    void dialogChoiceReloadsTheTabSheet();
    void dismissKeepsTypedWeights();
    void editOpensTheAircraftFile();
    void printedSheet();
};

void TestMassBalanceWiring::sheetOnItsTab()
{
    WorkDir dir;
    writeAircraft(dir);
    Fixture f;
    QVERIFY(f.constructionPrompts.isEmpty());
    QTabWidget *tabs = f.window->tabWidget();
    auto *page = qobject_cast<QScrollArea *>(tabs->widget(2));
    QVERIFY(page);
    QCOMPARE(tabs->tabText(2).replace("&&", "&"), QString("Mass & Balance"));
    QVERIFY(page->widgetResizable());
    MassBalanceGadget *sheet = f.window->massBalanceSheet();
    QCOMPARE(page->widget(), sheet);
    QCOMPARE(sheet->stationCount(), 2);
    QCOMPARE(sheet->aircraftButton()->text(), QString("Trainer A"));
    QCOMPARE(sheet->envelopePanel()->totalWeight(), 180.0);
}

// At the window's default size the tab shows fewer station rows than the
// sheet holds: the rows scroll, but the envelope (with its points and
// readout) stays whole in the visible part, and follows its height.
void TestMassBalanceWiring::envelopeWholeOnTheTab()
{
    WorkDir dir;
    writeAircraft(dir);
    Fixture f;
    QTabWidget *tabs = f.window->tabWidget();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    tabs->setCurrentIndex(2);
    auto *page = qobject_cast<QScrollArea *>(tabs->widget(2));
    QVERIFY(page);
    MassBalanceGadget *sheet = f.window->massBalanceSheet();
    EnvelopePanel *panel = sheet->envelopePanel();
    bool scrolled = false;
    for (int height : {580, 600, 900}) {
        f.window->resize(800, height);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QWidget *viewport = page->viewport();
        scrolled = scrolled || page->verticalScrollBar()->maximum() > 0;
        const QRect shown(panel->mapTo(viewport, QPoint(0, 0)), panel->size());
        QVERIFY2(viewport->rect().contains(shown),
                 qPrintable(QString("panel %1,%2 %3x%4 in a viewport of %5x%6 at window height %7")
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(viewport->width()).arg(viewport->height()).arg(height)));
    }
    // The 580-pixel window is too short for the station rows, which scroll.
    QVERIFY(scrolled);
}

void TestMassBalanceWiring::noAircraftShowsTheZeroWeightMessage()
{
    WorkDir dir;
    Fixture f;
    QCOMPARE(f.constructionPrompts.size(), 1);
    QCOMPARE(f.constructionPrompts.first().text,
             QString("Total weight or zero fuel weight is zero.\nEnsure the aircraft has a FUEL entry"));
    QCOMPARE(f.window->massBalanceSheet()->stationCount(), 0);
}

// The sheet's aircraftChanged() reaches the window: performance, worksheets,
// fuel headers and caption follow the new aircraft.
void TestMassBalanceWiring::sheetChoiceReloadsPerformance()
{
    WorkDir dir;
    writeAircraft(dir);
    Fixture f;
    QTableWidget *trueTable = f.window->trueTable();
    typeInto(trueTable, 0, 0, "YSSY");
    typeInto(trueTable, 1, 0, "YSCB");
    QCOMPARE(trueTable->item(1, 8)->text(), QString("105"));
    QCOMPARE(header(trueTable, 12), QString("FF lit/hr"));
    QCOMPARE(header(f.window->magneticTable(), 9), QString("Fuel lit"));

    f.prompts.answerFile("aircraft/b.ad");
    StdoutCapture capture;
    f.window->massBalanceSheet()->aircraftButton()->click();
    QVERIFY(capture.finish().contains("ApplicationWindow::aircraftChanged()\n"));
    QCOMPARE(ini("Prefs", "LastUsedAd"), QString("aircraft/b.ad"));
    QCOMPARE(f.map.performance().tas, 120);
    QCOMPARE(trueTable->item(1, 8)->text(), QString("120"));
    QCOMPARE(trueTable->item(1, 12)->text(), QString("9"));
    QCOMPARE(header(trueTable, 12), QString("FF usg/hr"));
    QCOMPARE(header(f.window->magneticTable(), 9), QString("Fuel usg"));
    QVERIFY(f.window->windowTitle().contains("aircraft/b.ad"));
    QCOMPARE(f.window->massBalanceSheet()->aircraftButton()->text(), QString("Tourer B"));
}

// Mend: an aircraft chosen in the dialog reloads the tab's sheet, so the
// next computation never mixes the old stations with the new envelope.
void TestMassBalanceWiring::dialogChoiceReloadsTheTabSheet()
{
    WorkDir dir;
    writeAircraft(dir);
    Fixture f;
    typeInto(f.window->trueTable(), 0, 0, "YSSY");
    typeInto(f.window->trueTable(), 1, 0, "YSCB");
    MassBalanceGadget *sheet = f.window->massBalanceSheet();

    QString title, name;
    QSize size;
    QWidget *parent = nullptr;
    int dialogStations = 0;
    whileDialogRuns([&](MassBalanceDlg *dialog) {
        title = dialog->windowTitle();
        name = dialog->objectName();
        size = dialog->size();
        parent = dialog->parentWidget();
        f.prompts.answerFile("aircraft/b.ad");
        dialog->sheet()->aircraftButton()->click();
        dialogStations = dialog->sheet()->stationCount();
    });
    StdoutCapture capture;
    findAction(f.window, "Mass&Balance")->trigger();
    const QByteArray printed = capture.finish();

    QCOMPARE(title, QString("Velmora - Mass & Balance"));
    QCOMPARE(name, QString("massbalance"));
    // Asked for 450 by 350; the layout keeps the sheet's minimum size.
    QVERIFY(size.width() >= 450 && size.height() >= 350);
    QCOMPARE(parent, f.window.data());
    QCOMPARE(dialogStations, 4);
    QVERIFY(printed.contains("MassBalanceDlg::aircraftChanged\n"));
    QVERIFY(printed.contains("ApplicationWindow::aircraftChanged()\n"));

    QCOMPARE(sheet->stationCount(), 4);
    QCOMPARE(sheet->stationName(3), QString("Fuel 53 gal"));
    QCOMPARE(sheet->fuelStation(), 3);
    QCOMPARE(sheet->units(), std::optional<int>(1));
    QCOMPARE(sheet->envelopePanel()->totalWeight(), 1600.0 + 340 + 170 + 318);
    QCOMPARE(f.window->trueTable()->item(1, 8)->text(), QString("120"));
    QVERIFY(f.window->windowTitle().contains("aircraft/b.ad"));

    // The tab's sheet now draws B's envelope with B's loading: inside.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        sheet->envelopePanel()->drawEnvelope(painter);
    }
    QCOMPARE(sheet->envelopePanel()->minArm(), 35.0);
    QVERIFY(!sheet->envelopePanel()->outsideEnvelope());
}

// Looking at the dialog and closing it keeps what the pilot typed on the
// tab, since the aircraft did not change.
void TestMassBalanceWiring::dismissKeepsTypedWeights()
{
    WorkDir dir;
    writeAircraft(dir);
    Fixture f;
    MassBalanceGadget *sheet = f.window->massBalanceSheet();
    sheet->weightField(0)->setText("75");
    whileDialogRuns([](MassBalanceDlg *) {});
    QVERIFY(f.invoke("massbalance"));
    QCOMPARE(sheet->stationWeight(0), QString("75"));
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestMassBalanceWiring::editOpensTheAircraftFile()
{
    WorkDir dir;
    writeAircraft(dir);
    Fixture f;
    whileDialogRuns([](MassBalanceDlg *dialog) { dialog->editButton()->click(); });
    findAction(f.window, "Mass&Balance")->trigger();
    QCOMPARE(f.runner.calls.size(), 1);
    QCOMPARE(f.runner.calls.first().first, QString("xdg-open"));
    QCOMPARE(f.runner.calls.first().second,
             QStringList{QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath("aircraft/a.ad")).toString()});
}

// The trip kit prints the tab's sheet through the window.
void TestMassBalanceWiring::printedSheet()
{
    WorkDir dir;
    writeAircraft(dir);
    Fixture f;
    f.window->massBalanceSheet()->weightField(0)->setText("95");   // above 80
    QImage page(794, 1123, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        f.window->printLoadingSheet(painter);
    }
    // Text on the heading and station lines, the weight of the pilot in red.
    // Ink is judged by darkness and hue, not by exact colours: smoothed
    // glyphs of a thin font ("Courier" is Nimbus Mono PS where Ghostscript's
    // fonts are installed) have few or no pure black pixels.
    int dark = 0, red = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            dark += qGray(c.rgb()) < 128 && qAbs(c.red() - c.green()) < 40;
            red += c.red() - std::max(c.green(), c.blue()) > 80;
        }
    }
    QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
    QVERIFY2(red > 5, qPrintable(QString::number(red)));
}

int RunMassBalanceWiringTests(int argc, char **argv)
{
    TestMassBalanceWiring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_massbalancewiring.moc"
