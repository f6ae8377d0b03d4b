// File > Print and the "Print File" button: the trip kit through the main
// window, its controller, the prompts' printer and the recording opener.

#include "appfixture.h"
#include "mapwidget.h"
#include "tripkit.h"
#include "workdir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstring>
#include <functional>

namespace {

const QByteArray kAircraft = "[Options]\nName=Trainer A\nUnits=0\n"
                             "[LoadingSheet]\n0=Pilot,1000,80\n1=Main fuel,1200,100\n"
                             "[CGEnvelope]\n0=1000,100\n1=1000,300\n2=1200,300\n3=1200,100\n"
                             "[Performance]\nTAS=105\nFuelFlow=32\n";

// Runs `inside` on the trip kit dialog once it is up; `inside` closes it.
void whileDialogRuns(const std::function<void(TripKit *)> &inside)
{
    QTimer::singleShot(0, [inside] {
        auto *dialog = qobject_cast<TripKit *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        inside(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

struct SavedView
{
    MapViewState state;
    int width;
    int height;

    explicit SavedView(const MapView &v) : state(v.State()), width(v.Width()), height(v.Height()) {}
    bool operator==(const SavedView &o) const
    {
        return std::memcmp(&state, &o.state, sizeof state) == 0 && width == o.width && height == o.height;
    }
};


} // namespace

class TestTripKitCommands : public QObject
{
    Q_OBJECT

private slots:
    void menuAndButtonOpenTheDialog_data();
    void menuAndButtonOpenTheDialog();
    void printsTheChosenDocuments();
    void cancelledPrinterPrintsNothing();
};

// Both open the dialog captioned "Velmora - Trip Kit"; its Cancel asks for
// no printer and prints nothing.
void TestTripKitCommands::menuAndButtonOpenTheDialog_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("File > Print") << true;
    QTest::newRow("Print File button") << false;
}

void TestTripKitCommands::menuAndButtonOpenTheDialog()
{
    QFETCH(bool, menu);
    WorkDir dir;
    Fixture f;
    QString caption;
    whileDialogRuns([&caption](TripKit *dialog) {
        caption = dialog->windowTitle();
        dialog->cbMapwin->setChecked(true);
        dialog->buttonCancel->click();
    });
    if (menu)
        findAction(f.window, "&Print")->trigger();
    else
        findButton(f.window, "Print File")->click();
    QCOMPARE(caption, QString("Velmora - Trip Kit"));
    QVERIFY(f.prompts.asked().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(ini("TripKit", "bTripKit"), QString("0"));
}

// The window, three leg charts and the loading sheet on five pages; the
// flight log written to the scratch folder and printed on its own; the
// screen's view as before.
void TestTripKitCommands::printsTheChosenDocuments()
{
    WorkDir dir;
    TempVariable temp(dir.path());
    QVERIFY(QDir().mkpath("aircraft"));
    dir.write("aircraft/a.ad", kAircraft);
    dir.write("wpt.csv", kWaypoints);
    dir.write("velm.ini", "[Prefs]\nLastUsedAd=aircraft/a.ad\n"
                          "[TripKit]\nbTripKit=1\nbRouteLegs=1\nbMassBalance=1\nbFlightLog=1\n");
    Fixture f;
    for (int row = 0; row < 3; ++row)
        typeInto(f.window->trueTable(), row, 0, QStringList{"YSSY", "YSCB", "YMML"}[row]);
    f.window->mapWidget()->resize(500, 300);
    f.map.ZoomIn();
    const SavedView before(f.map.View());

    const QString pdf = dir.path() + "/kit.pdf";
    f.prompts.answerPrinter(pdf);
    whileDialogRuns([](TripKit *dialog) {
        dialog->cbMapwin->setChecked(true);
        dialog->buttonOk->click();
    });
    f.invoke("print");

    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().what, QString("print"));
    QCOMPARE(f.prompts.asked().first().parent, f.window.data());
    QCOMPARE(pdfPages(pdf), 5);
    QCOMPARE(f.opener.printed.size(), 1);
    const QString log = f.opener.printed.first();
    QVERIFY2(QRegularExpression("/flightlog~\\d+\\.html$").match(log).hasMatch(), qPrintable(log));
    QCOMPARE(QFileInfo(log).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    QFile written(log);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("YMML - MELBOURNE"));
    QVERIFY(SavedView(f.map.View()) == before);
    QVERIFY(!f.map.Printing());
}

// A cancelled printer prints nothing and leaves the view; the boxes are
// kept all the same.
void TestTripKitCommands::cancelledPrinterPrintsNothing()
{
    WorkDir dir;
    TempVariable temp(dir.path());
    dir.write("wpt.csv", kWaypoints);
    Fixture f;
    typeInto(f.window->trueTable(), 0, 0, "YSSY");
    const SavedView before(f.map.View());
    f.prompts.answerPrinter(QString());
    whileDialogRuns([](TripKit *dialog) {
        dialog->cbMapwin->setChecked(true);
        dialog->cbTripKit->setChecked(true);
        dialog->cbFlightLog->setChecked(true);
        dialog->buttonOk->click();
    });
    f.invoke("print");
    QCOMPARE(f.prompts.asked().size(), 1);
    QVERIFY(f.opener.printed.isEmpty());
    QVERIFY(QDir().entryList({"*.pdf", "flightlog*"}, QDir::Files).isEmpty());
    QVERIFY(SavedView(f.map.View()) == before);
    QCOMPARE(ini("TripKit", "bFlightLog"), QString("1"));
}

int RunTripKitCommandTests(int argc, char **argv)
{
    TestTripKitCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tripkitcommands.moc"
