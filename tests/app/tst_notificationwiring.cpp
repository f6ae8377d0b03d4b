// Tools > Flight Plan through the window: the form pre-filled from the
// settings and the route, the browser opened on the page after Produce,
// and the six remembered fields saved however the form closes.

#include "appfixture.h"
#include "blankform.h"
#include "stdoutcapture.h"
#include "uiflightnotificationdlg.h"
#include "workdir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>

namespace {

// Runs `inside` on the modal form once it is up; `inside` closes it.
void whileFormRuns(const std::function<void(uiFlightNotificationDlg *)> &inside)
{
    // Must be called before the form is opened, since opening it blocks until it closes; the zero
    // timer then fires inside the form's event loop.
    QTimer::singleShot(0, [inside] {
        auto *form = qobject_cast<uiFlightNotificationDlg *>(QApplication::activeModalWidget());
        QVERIFY(form);
        inside(form);
        // A failing check inside `inside` returns early and can leave the form open. Rejecting it
        // here lets the blocked command return, so the test fails instead of hanging.
        if (form->isVisible())
            form->reject();
    });
}

QString field(uiFlightNotificationDlg *form, const char *name)
{
    return form->findChild<QLineEdit *>(name)->text();
}

void click(uiFlightNotificationDlg *form, const char *button)
{
    QTest::mouseClick(form->findChild<QPushButton *>(button), Qt::LeftButton);
}

} // namespace

class TestNotificationWiring : public QObject
{
    Q_OBJECT

private slots:
    void formIsPrefilledAndKeysSavedAfterDismiss();
    void produceOpensThePageOfTheRootFolder();
    void missingBlankPictureOpensNoBrowser();
};

void TestNotificationWiring::formIsPrefilledAndKeysSavedAfterDismiss()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    // Only two of the remembered fields are given. The values expected for the others, such as
    // VH-ABC, N125 and A075, are therefore defaults.
    dir.write("velm.ini", "[FlightPlan]\nAircraftType=C172\nPilotInCommand=SMITH\n");
    Fixture f;
    for (int row = 0; row < 3; ++row)
        typeInto(f.window->trueTable(), row, 0, QStringList{"YSSY", "YSCB", "YMML"}[row]);
    const Worksheet &result = f.map.magneticResult();
    const QString totalTime = result.text(result.totalsRow(), 8);
    // Checking the pattern first makes sure that the comparison with TotalEET below cannot pass on
    // two empty strings.
    QVERIFY2(QRegularExpression("^\\d\\d:\\d\\d$").match(totalTime).hasMatch(), qPrintable(totalTime));

    // The checks sit in a callback, and without this flag the test would not notice if the
    // callback was never run.
    bool ran = false;
    whileFormRuns([&](uiFlightNotificationDlg *form) {
        ran = true;
        QCOMPARE(form->objectName(), QString("FlightNotification"));
        QCOMPARE(form->parentWidget(), f.window.data());
        // No NotificationClientPath is set here, so the button is off; the next test sets one and
        // finds it on.
        QVERIFY(!form->findChild<QPushButton *>("btnNaips")->isEnabled());
        QCOMPARE(field(form, "AircraftType"), QString("C172"));
        QCOMPARE(field(form, "PilotInCommand"), QString("SMITH"));
        QCOMPARE(field(form, "AircraftId"), QString("VH-ABC"));
        QCOMPARE(field(form, "Departure"), QString("YSSY"));
        QCOMPARE(field(form, "Destination"), QString("YMML"));
        QCOMPARE(field(form, "DEST"), QString("YMML"));
        QCOMPARE(field(form, "TotalEET"), totalTime);
        // Only points between the ends of the route are listed: of YSSY, YSCB and YMML just YSCB
        // remains, which leaves sigPoint_1 empty.
        QCOMPARE(field(form, "sigPoint_0"), QString("YSCB"));
        QCOMPARE(field(form, "sigPoint_1"), QString());
        // Edited just before Dismiss, to show below that dismissing stores these values and does
        // not discard them.
        form->findChild<QLineEdit *>("AircraftId")->setText("VH-XYZ");
        form->findChild<QLineEdit *>("ContactPhoneNumber")->setText("555 000 1111");
        click(form, "btnDismiss");
    });
    StdoutCapture capture;
    findAction(f.window, "Flight Plan")->trigger();
    QVERIFY(capture.finish().startsWith("ApplicationWindow::flightplan\n"));
    QVERIFY(ran);

    QVERIFY(f.opener.addresses.isEmpty());
    QCOMPARE(ini("FlightPlan", "AircraftId"), QString("VH-XYZ"));
    QCOMPARE(ini("FlightPlan", "AircraftType"), QString("C172"));
    QCOMPARE(ini("FlightPlan", "InitCruiseSpeed"), QString("N125"));
    QCOMPARE(ini("FlightPlan", "InitCruiseLevel"), QString("A075"));
    QCOMPARE(ini("FlightPlan", "PilotInCommand"), QString("SMITH"));
    QCOMPARE(ini("FlightPlan", "ContactPhoneNumber"), QString("555 000 1111"));
}

// The page is opened as an absolute file address of the root folder's
// html/7233-4.html, next to the picture Produce wrote.
void TestNotificationWiring::produceOpensThePageOfTheRootFolder()
{
    WorkDir dir;
    // The trips folder is not created, so ./trips/../root must be reduced to root as text for the
    // page to be found in root/html.
    dir.write("velm.ini", "[Initze]\nszAppRootPath=./trips/../root\n[FlightPlan]\nNotificationClientPath=client\n");
    QVERIFY(QDir().mkdir("client"));
    QString error;
    // The blank form has to be in place before btnPrint is clicked; the last test shows what
    // happens without it.
    QVERIFY2(writeBlankFormFiles("root/html", &error), qPrintable(error));
    Fixture f;
    whileFormRuns([&](uiFlightNotificationDlg *form) {
        QVERIFY(form->findChild<QPushButton *>("btnNaips")->isEnabled());
        form->findChild<QLineEdit *>("InitCruiseLevel")->setText("A085");
        click(form, "btnPrint");
    });
    QVERIFY(f.invoke("flightplan"));
    const QString page = QDir::current().absoluteFilePath("root/html/7233-4.html");
    QCOMPARE(f.opener.addresses, QStringList{QUrl::fromLocalFile(page).toString()});
    // Three slashes mean an empty host and an absolute path, so the browser does not depend on the
    // current folder.
    QVERIFY(f.opener.addresses.first().startsWith("file:///"));
    QVERIFY(QFile::exists("root/html/7233-4_out.png"));
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(ini("FlightPlan", "InitCruiseLevel"), QString("A085"));
}

void TestNotificationWiring::missingBlankPictureOpensNoBrowser()
{
    WorkDir dir;
    Fixture f;
    whileFormRuns([&](uiFlightNotificationDlg *form) {
        click(form, "btnPrint");
        // A failed attempt must leave the form open so the pilot's entries are not lost; it is
        // then dismissed by hand.
        QVERIFY(form->isVisible());
        click(form, "btnDismiss");
    });
    QVERIFY(f.invoke("flightplan"));
    // Dismissing adds no prompt of its own: the one box is about the missing picture.
    QCOMPARE(f.prompts.asked().size(), 1);
    QVERIFY2(f.prompts.asked().first().text.contains("html/7233-4_1.png"), qPrintable(f.prompts.asked().first().text));
    QVERIFY(f.opener.addresses.isEmpty());
    QVERIFY(!QFile::exists("html/7233-4_out.png"));
    // The fields are saved even after the failed attempt, here with the default since nothing was
    // typed.
    QCOMPARE(ini("FlightPlan", "AircraftId"), QString("VH-ABC"));
}

int RunNotificationWiringTests(int argc, char **argv)
{
    TestNotificationWiring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_notificationwiring.moc"
