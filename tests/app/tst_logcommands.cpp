/*
 * Checks the flight log and planning log commands by the files they leave, the text they print,
 * the address handed to the browser opener and the warnings they raise. Each test lays out its
 * input files in a WorkDir, builds a Fixture, types a route and then either calls LogCommands
 * directly with a fixed clock or invokes a window slot by name. The fixed clock makes the numbered
 * file names predictable, so whole paths can be compared.
 */
#include "appfixture.h"
#include "htmlpagetext.h"
#include "logcommands.h"
#include "stdoutcapture.h"
#include "workdir.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QtTest>

namespace {

// 2024-03-15 12:34:56 gives file number 2171055504 (see the reports
// tests for how the reference is worked out).
QDateTime fixedNow()
{
    return QDateTime(QDate(2024, 3, 15), QTime(12, 34, 56));
}
// Belongs to fixedNow(): changing the date or time there needs a new number here, because the
// expected file names are built from it.
const QString kNumber = "2171055504";

// A file that cannot be opened gives "<missing>" instead of empty bytes, so a failed check that
// prints the text tells an absent file from an empty one.
QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}


} // namespace

class TestLogCommands : public QObject
{
    Q_OBJECT

private slots:
    void flightLogWritesBothFormsAndOpensHtml();
    void planningLogGoesToTemp();
    void unwritableLogIsReported_data();
    void unwritableLogIsReported();
    void oneFormToAPath_data();
    void oneFormToAPath();
};

// Both forms into html/ of the root folder (created), the text form also
// on standard output; the HTML form opened in a browser window.
void TestLogCommands::flightLogWritesBothFormsAndOpensHtml()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    dir.write("plane.ad", "[Performance]\nTAS=100\nFuelFlow=30\n[Options]\nUnits=0\n");
    // The root path passes through trips, a folder the test does not make, yet the name expected
    // below is logs/html/..., so ./trips/../logs has to be reduced to logs as text.
    dir.write("velm.ini", "[Prefs]\nLastUsedAd=plane.ad\n[Initze]\nszAppRootPath=./trips/../logs\n");
    QVERIFY(QDir().mkdir("logs"));
    Fixture f;
    typeRoute(f, {"YSSY", "YSCB", "YMML"});
    LogCommands logs(f.map, f.prompts, f.window, "velm.ini", fixedNow);

    // Capture starts after the route is typed, since the startsWith() check on the output leaves
    // no room for anything printed during set-up.
    StdoutCapture capture;
    logs.flightlog();
    const QByteArray printed = capture.finish();

    const QString html = "logs/html/flightlog~" + kNumber + ".html";
    QCOMPARE(f.opener.addresses, QStringList{html});
    QVERIFY(f.prompts.asked().isEmpty());
    const QByteArray text = fileText("logs/html/flightlog~" + kNumber + ".txt");
    QVERIFY2(text.startsWith("+------+--------+"), text.constData());
    QVERIFY(text.contains("\nYSSY - SYDNEY\n-33.95 151.18  (21ft)\n"));
    // The aircraft counts fuel in litres.
    QVERIFY2(QRegularExpression("\\| [0-9.]+lit +\\|").match(QString::fromLatin1(text)).hasMatch(), text.constData());
    // The text form must appear between the two trace lines byte for byte as it stands in the
    // file, which also fixes the order: text first, then HTML.
    QVERIFY(printed.startsWith("ApplicationWindow::flightlog\ncalling the text function\n"
                               "ApplicationWindow::flightlogTxt\n" + text + "calling the html function\n"));
    QVERIFY(fileText(html).contains("<font face=\"Courier\"><b>Total Fuel = "));
}

// The text form goes to the fixed scratch name, the HTML form to a
// numbered one in TEMP, which is opened.
void TestLogCommands::planningLogGoesToTemp()
{
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    QVERIFY(QDir().mkdir("scratch"));
    // TEMP is an absolute path here, so the opened address is absolute too, unlike the relative
    // one of the flight log.
    const TempVariable temp(QDir::current().filePath("scratch"));
    Fixture f;
    typeRoute(f, {"YSSY", "YMML"});
    LogCommands logs(f.map, f.prompts, f.window, "velm.ini", fixedNow);

    StdoutCapture capture;
    logs.planninglog();
    const QByteArray printed = capture.finish();

    const QString html = QDir::current().filePath("scratch/planninglog~" + kNumber + ".html");
    QCOMPARE(f.opener.addresses, QStringList{html});
    QVERIFY(fileText(html).contains("<td>&nbsp;YMML<td>&nbsp;MELBOURNE<br>"));
    // This is the text form in spite of its .html suffix, hence the check for a plain table row.
    const QByteArray text = fileText("scratch/planninglog~0.html");
    QVERIFY2(text.contains("\n| YMML | MELBOURNE             |"), text.constData());
    QVERIFY(printed.startsWith("ApplicationWindow::planninglog\ncalling the text function\n"
                               "ApplicationWindow::planninglogTxt\n" + text + "calling the html function\n"));
}

void TestLogCommands::unwritableLogIsReported_data()
{
    QTest::addColumn<bool>("flight");
    QTest::newRow("flight log, html is a file") << true;
    QTest::newRow("planning log, TEMP is a file") << false;
}

// One warning box names each file and why; no browser opens on a file
// that was not written now.
void TestLogCommands::unwritableLogIsReported()
{
    QFETCH(bool, flight);
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    // One plain file blocks both commands: the flight log needs html as a folder, and the planning
    // log is given it as TEMP.
    dir.write("html", "a file where a folder should be");
    const TempVariable temp(QDir::current().filePath("html"));
    Fixture f;
    typeRoute(f, {"YSSY", "YMML"});
    LogCommands logs(f.map, f.prompts, f.window, "velm.ini", fixedNow);

    if (flight)
        logs.flightlog();
    else
        logs.planninglog();

    QVERIFY(f.opener.addresses.isEmpty());
    QCOMPARE(f.prompts.asked().size(), 1);
    const auto &box = f.prompts.asked().first();
    QCOMPARE(box.kind, Prompts::Kind::Warning);
    QCOMPARE(box.caption, QString("Velmora"));
    QVERIFY(box.parent == f.window);
    // Only the name and the colon are compared, as the reason after them may vary by system. For
    // the planning log, contains() also allows the absolute folder before html/.
    const QString text = flight ? "html/flightlog~" + kNumber + ".txt: " : "html/planninglog~0.html: ";
    const QString html = flight ? "html/flightlog~" + kNumber + ".html: " : "html/planninglog~" + kNumber + ".html: ";
    QVERIFY2(box.text.startsWith("The log could not be written:\n"), qPrintable(box.text));
    QVERIFY2(box.text.contains(text) && box.text.contains(html), qPrintable(box.text));
    QCOMPARE(fileText("html"), QByteArray("a file where a folder should be"));
}

void TestLogCommands::oneFormToAPath_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QByteArray>("begins");
    // The second column tells the text tables apart: 8 dashes in the flight log, 23 in the
    // planning log.
    QTest::newRow("flightlogTxt") << "flightlogTxt" << QByteArray("+------+--------+---------+");
    QTest::newRow("planninglogTxt") << "planninglogTxt" << QByteArray("+------+-----------------------+");
    const QByteArray htmlOpening = "<html>\n<head>" + QByteArray(kLatin1CharsetMeta) + "</head>\n<body>\n<!-- Header Line -->";
    QTest::newRow("flightlogHtml") << "flightlogHtml" << htmlOpening;
    QTest::newRow("planninglogHtml") << "planninglogHtml" << htmlOpening;
}

// The window's one-form slots replace the file at the path they are given,
// open nothing, and report a path they cannot write.
void TestLogCommands::oneFormToAPath()
{
    QFETCH(QString, slot);
    QFETCH(QByteArray, begins);
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    dir.write("out.log", "an earlier file");
    Fixture f;
    typeRoute(f, {"YSSY", "YSCB"});

    // The slot is looked up by name at run time, so a renamed slot or changed parameter shows up
    // as a false result here, not as a build error.
    QVERIFY(QMetaObject::invokeMethod(f.window, slot.toLatin1(), Q_ARG(QString, "out.log")));
    QVERIFY(fileText("out.log").startsWith(begins));
    QVERIFY(fileText("out.log").contains("YSCB"));
    QVERIFY(f.opener.addresses.isEmpty());
    QVERIFY(f.prompts.asked().isEmpty());

    // out.log is now a plain file, so no path below it can be created.
    QVERIFY(QMetaObject::invokeMethod(f.window, slot.toLatin1(), Q_ARG(QString, "out.log/inside")));
    QCOMPARE(f.prompts.asked().size(), 1);
    QVERIFY(f.prompts.asked().first().text.contains("out.log/inside: "));
}

int RunLogCommandTests(int argc, char **argv)
{
    TestLogCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logcommands.moc"
