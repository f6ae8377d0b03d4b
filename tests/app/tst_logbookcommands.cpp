// Tools > Logbook in the main window: a GPX flight imported as Download >
// Track > File does makes its row, with the airports of the map's
// waypoints; Export CSV through the file prompt, Print through the web
// browser window, the double click that plots the trip, and a database
// that fails.
#include "appfixture.h"
#include "logbookcommands.h"
#include "logbookwindow.h"
#include "movementdatabase.h"
#include "movementstore.h"
#include "trackdisplaycommands.h"
#include "trackingcommands.h"
#include "workdir.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QtTest>

namespace {

// Runs the logbook from an imported GPX track to its table, CSV file, printed page and map plot,
// against a real SQLite database. LogbookDir supplies the folder and the connection and must
// outlive the Fixture, so each test declares it first. openLogbook imports the flight and triggers
// the menu item; the tests then press the window's buttons and read the scripted prompts and the
// recorded addresses. The constants here are the expected results that the table and the CSV
// checks share.
const QString kFlightGpx = QStringLiteral(VELM_APP_DATA "/yssy-yscb.gpx");
const QByteArray kLogbookHeader =
    "date,device,from,takeoff,to,landing,block_off,block_on,air_time,block_time,landings,distance_nm,max_alt_ft\n";
// Has no line end, so it serves both as a table row joined with commas and as a CSV line. The
// flight passes midnight: 22:59:27 to 00:12:42 is 1:13:15, shown as 1:13, and 22:49:12 to 00:16:57
// is 1:27:45, rounded up to 1:28. The date is that of the takeoff.
const QByteArray kFlightLine = "2026-03-14,90000000,YSSY,22:59:27,YSCB,00:12:42,22:49:12,00:16:57,1:13,1:28,1,125.0,5500";

// A working folder with the fixture's waypoints, TEMP inside it and a
// SQLite movement database open on the default connection.
struct LogbookDir
{
    // Declared before temp, whose initializer reads the current path; members are built in this
    // order and destroyed in reverse.
    WorkDir dir;
    TempVariable temp{QDir::currentPath()};
    LogbookDir()
    {
        dir.write("wpt.csv", kWaypoints);
        DatabaseSettings settings;
        QString error;
        QVERIFY2(openMovementDatabase(settings, &error), qPrintable(error));
    }
    ~LogbookDir()
    {
        // The false argument fetches the connection without reopening it, which matters when a
        // test has already closed it. The handle is a temporary that is gone by the next line,
        // because removeDatabase needs a connection that no QSqlDatabase object still uses.
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
};

LogbookCommands *logbookCommands(Fixture &f)
{
    return f.window->findChild<LogbookCommands *>();
}

// Imports the flight through the window's own import and opens the logbook.
LogbookWindow *openLogbook(Fixture &f)
{
    f.window->findChild<TrackingCommands *>()->importTrackFile(kFlightGpx);
    // Drops whatever the import asked, so the tests count the logbook's own prompts from zero.
    f.prompts.clear();
    QAction *item = findAction(f.window, "Logbook");
    if (!item)
        return nullptr;
    // Returns the logbook window afterwards, which is null when the menu item is missing or the
    // logbook did not open. Callers check for that.
    item->trigger();
    return logbookCommands(f)->logbookWindow();
}

// Joins the cells as displayed, without CSV quoting. Each cell of the row must hold an item.
QByteArray rowText(QTableWidget *table, int row)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->item(row, c)->text();
    return texts.join(',').toUtf8();
}

} // namespace

class TestLogbookCommands : public QObject
{
    Q_OBJECT

private slots:
    void importedFlightMakesItsRow();
    void exportCsv();
    void exportFailureIsReported();
    void printOpensThePage();
    void doubleClickPlotsTheTrip();
    void databaseFailureIsReported();
};

void TestLogbookCommands::importedFlightMakesItsRow()
{
    LogbookDir dir;
    Fixture f;
    LogbookWindow *window = openLogbook(f);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->table()->rowCount(), 1);
    QCOMPARE(rowText(window->table(), 0), kFlightLine);
    QCOMPARE(window->totals()->text(), QString("1 flight, air time 1:13, block time 1:28"));
    QVERIFY(f.prompts.asked().isEmpty());

    // Chosen again after another import: one window, read afresh, newest
    // first.
    f.window->findChild<TrackingCommands *>()->importTrackFile(kFlightGpx);
    findAction(f.window, "Logbook")->trigger();
    QCOMPARE(logbookCommands(f)->logbookWindow(), window);
    QCOMPARE(window->table()->rowCount(), 2);
    // The totals are twice the times shown in a row: 1:13 doubled is 2:26 and 1:28 doubled is
    // 2:56, although the exact air time would be 2:26:30.
    QCOMPARE(window->totals()->text(), QString("2 flights, air time 2:26, block time 2:56"));
}

void TestLogbookCommands::exportCsv()
{
    LogbookDir dir;
    Fixture f;
    LogbookWindow *window = openLogbook(f);
    QVERIFY(window);
    // The answer has to be queued before the click, since the save prompt is answered during it.
    f.prompts.answerFile(dir.dir.path() + "/out.csv");
    QTest::mouseClick(window->exportButton(), Qt::LeftButton);
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().what, QString("save"));
    QCOMPARE(f.prompts.asked().first().dir, QString("logbook.csv"));
    QCOMPARE(dir.dir.read("out.csv"), kLogbookHeader + kFlightLine + "\n");

    // Cancel writes nothing.
    f.prompts.clear();
    QTest::mouseClick(window->exportButton(), Qt::LeftButton);
    QCOMPARE(f.prompts.asked().size(), 1);
    // "logbook.csv" is the name the prompt suggests, so this shows that a cancelled prompt does
    // not fall back to it.
    QVERIFY(!QFile::exists("logbook.csv"));
}

void TestLogbookCommands::exportFailureIsReported()
{
    LogbookDir dir;
    Fixture f;
    LogbookWindow *window = openLogbook(f);
    QVERIFY(window);
    f.prompts.answerFile("no such folder/out.csv");
    QTest::mouseClick(window->exportButton(), Qt::LeftButton);
    // The first prompt is the save dialog, the second the warning. The text is compared up to the
    // file name and colon, because the reason that follows comes from the system and varies.
    QCOMPARE(f.prompts.asked().size(), 2);
    const ScriptedPrompts::Asked &warning = f.prompts.asked().at(1);
    QCOMPARE(warning.kind, Prompts::Kind::Warning);
    QVERIFY2(warning.text.startsWith("The logbook could not be written:\nno such folder/out.csv: "),
             qPrintable(warning.text));
}

void TestLogbookCommands::printOpensThePage()
{
    LogbookDir dir;
    Fixture f;
    LogbookWindow *window = openLogbook(f);
    QVERIFY(window);
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    QCOMPARE(f.opener.addresses.size(), 1);
    const QString page = f.opener.addresses.first();
    // The number in the page's name varies, so the name is matched by pattern and the file is then
    // read from the address that the opener received.
    QVERIFY2(QRegularExpression("/logbook~\\d+\\.html$").match(page).hasMatch(), qPrintable(page));
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    QVERIFY(html.contains("<td>YSSY</td>"));
    // Matched from the closing bracket of the tag, so the cell may carry attributes.
    QVERIFY(html.contains(">22:59:27</td>"));
    QVERIFY(html.contains("1 flight, air time 1:13, block time 1:28"));
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestLogbookCommands::doubleClickPlotsTheTrip()
{
    LogbookDir dir;
    Fixture f;
    f.window->resize(1200, 800);
    LogbookWindow *window = openLogbook(f);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    TrackDisplayCommands *display = f.window->findChild<TrackDisplayCommands *>();
    // Importing alone must not plot anything; otherwise the box checked at the end would not prove
    // that the double click did it.
    QVERIFY(display->trackBox().empty());
    QTableWidget *table = window->table();
    const QPoint centre = table->visualItemRect(table->item(0, 2)).center();
    // The view accepts a double click on the item that was pressed last, so a plain click on the
    // same cell comes first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    // The whole trip is plotted and the map fitted to it.
    QCOMPARE(int(display->animator().points().size()), 1271);
    const TrackBox &box = display->trackBox();
    QVERIFY(!box.empty());
    // Southern latitudes are negative, so the northern edge is the larger value, near -33.946 at
    // the Sydney end, and the southern edge is near -35.31 at the Canberra end.
    QVERIFY(qAbs(box.north - -33.946) < 0.01);
    QVERIFY(qAbs(box.south - -35.31) < 0.05);
}

void TestLogbookCommands::databaseFailureIsReported()
{
    LogbookDir dir;
    Fixture f;
    // Closed after the window was built, so start-up succeeds and the logbook's own query is what
    // fails. No logbook window may be created then, and the single prompt must be the warning.
    QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
    findAction(f.window, "Logbook")->trigger();
    QVERIFY(!logbookCommands(f)->logbookWindow());
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().kind, Prompts::Kind::Warning);
    QVERIFY(f.prompts.asked().first().text.startsWith("The logbook could not be read:\n\n"));
}

int RunLogbookCommandTests(int argc, char **argv)
{
    TestLogbookCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logbookcommands.moc"
