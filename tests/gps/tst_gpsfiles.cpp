// velmora-gps and the files it writes, run through the real GPSBabel with
// GPX fixtures standing in for a receiver (Format "gpx").

#include "gpsfiles.h"
#include "gpstestsupport.h"
#include "gpstransfer.h"
#include "gpswaypointcsv.h"
#include "recordedtrack.h"
#include "waypointtable.h"
#include "workdir.h"

#include <QtTest>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// posix_spawn takes the environment as an argument; passing this one lets the helper inherit that
// of the test program.
extern char **environ;

// Checks the helper's output files byte by byte, then the readers that take them up again. A slot
// ending in _data fills the rows for the slot of the same name, which runs once for each row. Most
// tests start the helper as a process and look at its exit status and files; the others call the
// conversion functions directly.
class TestGpsFiles : public QObject
{
    Q_OBJECT

private slots:
    void trackFileOfTwoTracks();
    void trackFileImportsAsTheGpx_data();
    void trackFileImportsAsTheGpx();
    void longTrackInLittleMemory();
    void fixFieldPositions_data();
    void fixFieldPositions();
    void fixLineRoundsMinutesIntoDegrees();
    void waypointFile();
    void routeFile();
    void csvLineOfWaypointWithComma();
    void csvReadsLettersAndShortLines_data();
    void csvReadsLettersAndShortLines();
    void gpxReader_data();
    void gpxReader();
    void notGpxKeepsWhatWasRead();
    void nothingReceivedWritesNothing();
    void gpsbabelFailurePassesItsText();
    void badCommandLine();
};

namespace {

const QByteArray kTwoTracks = twoTracksG7t();

QByteArray trackLine(int n)
{
    // Lines count from 0 and include the track names: 0 is "N  FIRST", 1 its first fix, 3 "N
    // SECOND" and 4 the fix in December 2026.
    return kTwoTracks.split('\n').at(n);
}

} // namespace

void TestGpsFiles::trackFileOfTwoTracks()
{
    WorkDir dir;
    // The expected bytes include the fix without a time: it is written with a blank time field and
    // still counts as a success.
    QCOMPARE(runHelper({"--format", "gpx", "--device", gpsFixture("two-tracks.gpx"), "track"}), 0);
    QCOMPARE(fileBytes("gps/trk.g7t"), kTwoTracks);
    // Written under a temporary name and renamed: nothing else is left.
    QCOMPARE(QDir("gps").entryList(QDir::Files), QStringList{"trk.g7t"});
}

// What a device download stores is what importing GPSBabel's GPX as a file
// stores: the same fixes at the same times (a receiver hit by the week
// roll-over dates its fixes in 1999; 2100 is no year 2000), and fixes
// without a time left out and counted on both paths.
void TestGpsFiles::trackFileImportsAsTheGpx_data()
{
    QTest::addColumn<QByteArray>("gpx");
    QTest::addColumn<int>("skipped");
    QTest::newRow("two tracks") << fileBytes(gpsFixture("two-tracks.gpx")) << 1;
    // The year positions tested in fixFieldPositions hold two digits, 99 and 00 for these dates,
    // and 00 alone cannot tell 2100 from 2000. The third point has no time and is the one skipped.
    QTest::newRow("1999 and 2100")
        << QByteArray("<gpx><trk><name>ROLLOVER</name><trkseg>"
                      "<trkpt lat=\"1\" lon=\"2\"><time>1999-08-22T23:59:47Z</time></trkpt>"
                      "<trkpt lat=\"1.5\" lon=\"2\"><time>2100-03-01T00:00:00Z</time></trkpt>"
                      "<trkpt lat=\"2\" lon=\"2\"><ele>100</ele></trkpt>"
                      "</trkseg></trk></gpx>")
        << 1;
}

void TestGpsFiles::trackFileImportsAsTheGpx()
{
    QFETCH(QByteArray, gpx);
    QFETCH(int, skipped);
    WorkDir dir;
    dir.write("receiver.gpx", gpx);
    QCOMPARE(runHelper({"--format", "gpx", "--device", "receiver.gpx", "track"}), 0);
    // The same reader takes both files: first the track file the helper made, then the GPX it was
    // made from.
    const TrackFileContents device = readTrackFile("gps/trk.g7t");
    const TrackFileContents file = readTrackFile("receiver.gpx");
    QVERIFY2(device.ok, qPrintable(device.error));
    QVERIFY2(file.ok, qPrintable(file.error));
    QCOMPARE(device.skipped, skipped);
    QCOMPARE(file.skipped, skipped);
    // The sizes are compared before the loops index both sides. A failed QCOMPARE leaves the
    // function, so neither index can run past the end.
    QCOMPARE(device.tracks.size(), file.tracks.size());
    for (std::size_t t = 0; t < file.tracks.size(); ++t) {
        QCOMPARE(device.tracks[t].points.size(), file.tracks[t].points.size());
        for (std::size_t i = 0; i < file.tracks[t].points.size(); ++i)
            QCOMPARE(device.tracks[t].points[i].dtg, file.tracks[t].points[i].dtg);
    }
}

// GPSBabel's GPX of a long track goes into the track file as it comes: the
// helper's memory stays small however long the track is (300,000 fixes,
// some 40 MB of GPX, here).
void TestGpsFiles::longTrackInLittleMemory()
{
    WorkDir dir;
    constexpr int kFixes = 300000;
    {
        // The inner block closes the file at its end, so the buffered rest is on disk before the
        // script prints it.
        QFile gpx("long.gpx");
        QVERIFY(gpx.open(QIODevice::WriteOnly));
        gpx.write("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\"><trk><name>LONG</name><trkseg>\n");
        const QDateTime start(QDate(2026, 12, 16), QTime(0, 0), Qt::UTC);
        for (int i = 0; i < kFixes; ++i) {
            // Position, height and time all follow from the index, so the expected last line can
            // be worked out from i = 299999.
            gpx.write(QString::asprintf("<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%d</ele><time>%s</time></trkpt>\n",
                                        -33.0 + i * 1e-5, 151.0 + i * 1e-5, 300 + i % 100,
                                        qPrintable(start.addSecs(i).toString(Qt::ISODate)))
                          .toLatin1());
        }
        gpx.write("</trkseg></trk></gpx>\n");
    }
    // The stand-in prints the file as a receiver's GPSBabel would.
    const QString babel = writeScript("babel.sh", "exec cat long.gpx\n");
    const QByteArray helper = VELM_GPS_HELPER;
    const QByteArray program = babel.toLocal8Bit();
    // posix_spawn wants pointers to non-const char and a null pointer at the end. The byte arrays
    // own the text and have to outlive the call.
    char *argv[] = {const_cast<char *>(helper.constData()), const_cast<char *>("--program"),
                    const_cast<char *>(program.constData()), const_cast<char *>("--device"),
                    const_cast<char *>("x"), const_cast<char *>("track"), nullptr};
    pid_t pid = 0;
    // The helper is spawned directly and not through runHelper, because the peak memory of this
    // one process is needed and wait4 hands it over together with the exit status.
    QCOMPARE(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ), 0);
    int status = 0;
    rusage usage{};
    QCOMPARE(wait4(pid, &status, 0, &usage), pid);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // Linux gives ru_maxrss in KiB, so the limit of 100 * 1024 is 100 MiB.
    const long peakKiB = usage.ru_maxrss;
    QVERIFY2(peakKiB < 100 * 1024, qPrintable(QString("peak %1 KiB").arg(peakKiB)));
    QFile g7t("gps/trk.g7t");
    QVERIFY(g7t.open(QIODevice::ReadOnly));
    int lines = 0;
    QByteArray last;
    // The result is read line by line too, keeping just the last one. readLine leaves the line end
    // in place, hence the newline in the expected text.
    while (!g7t.atEnd()) {
        last = g7t.readLine();
        ++lines;
    }
    // One line for the track name and one for each fix.
    QCOMPARE(lines, kFixes + 1);
    // 299999 seconds are 3 days and 11:19:59. The latitude is -33 + 2.99999 = -30.00001, so 0.0006
    // minutes; the longitude 153.99999 gives 59.9994 minutes. The height is 300 + 99 = 399 m, or
    // 1309.05 ft, cut to 1309.
    QCOMPARE(last, QByteArray("T  S30 00.0006 E153 59.9994 Sat Dec 19 11:19:59 2026   1309\n"));
}

void TestGpsFiles::fixFieldPositions_data()
{
    // The reader of the track file takes each field from these positions
    // (counted from 0).
    QTest::addColumn<int>("line");
    // Both ends belong to the field: 7 to 13 are the seven characters of "52.1234".
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::newRow("latitude hemisphere") << 1 << 3 << 3 << "S";
    QTest::newRow("latitude degrees") << 1 << 4 << 5 << "33";
    QTest::newRow("latitude minutes") << 1 << 7 << 13 << "52.1234";
    QTest::newRow("longitude hemisphere") << 1 << 15 << 15 << "W";
    // Longitude has three digits for the degrees where latitude has two, so its minutes start 5
    // places after the hemisphere letter and not 4.
    QTest::newRow("longitude degrees") << 1 << 16 << 18 << "151";
    QTest::newRow("longitude minutes") << 1 << 20 << 26 << "12.3456";
    QTest::newRow("date") << 1 << 28 << 51 << "Sun Jan 02 03:04:05 2005";
    QTest::newRow("month") << 4 << 32 << 34 << "Dec";
    QTest::newRow("day") << 4 << 36 << 37 << "16";
    QTest::newRow("hour") << 4 << 39 << 40 << "13";
    QTest::newRow("minute") << 4 << 42 << 43 << "49";
    QTest::newRow("second") << 4 << 45 << 46 << "29";
    // Just the last two digits of the year are covered; the full year starts at 48.
    QTest::newRow("year") << 4 << 50 << 51 << "26";
    QTest::newRow("altitude") << 2 << 54 << 58 << "10000";
    // The altitude is set to the right in five places, so the blanks before "-32" belong to the
    // field.
    QTest::newRow("negative altitude") << 4 << 54 << 58 << "  -32";
    QTest::newRow("northern hemisphere") << 4 << 3 << 3 << "N";
    QTest::newRow("eastern hemisphere") << 4 << 15 << 15 << "E";
}

void TestGpsFiles::fixFieldPositions()
{
    QFETCH(int, line);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    // The end position is inclusive, so the length is one more than the difference.
    QCOMPARE(QString::fromLatin1(trackLine(line).mid(from, to - from + 1)), text);
}

void TestGpsFiles::fixLineRoundsMinutesIntoDegrees()
{
    GpsPoint fix;
    // Rounding the minutes alone would print "S27 60.0000"; the carry has to reach the degrees.
    // The sign goes into the letter S, so 28 is written without a minus.
    fix.lat = -27.999999999;   // 59.99999994 minutes: rounds to the next degree
    fix.lon = 153.0;
    fix.hasElevation = true;
    fix.elevation = 1.0e9;     // held at the field's largest value
    fix.time = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC);
    // The function returns the line without a line end.
    QCOMPARE(g7tFixLine(fix), QByteArray("T  S28 00.0000 E153 00.0000 Thu Feb 29 23:59:59 2024  99999"));
}

void TestGpsFiles::waypointFile()
{
    WorkDir dir;
    QCOMPARE(runHelper({"--format", "gpx", "--device", gpsFixture("waypoints.gpx"), "waypoints"}), 0);
    // The identifier fills 3-18 (cut to 16), the positions 19-42, the
    // comment starts at 69 and keeps at most 20 characters. GPSBabel gives a
    // waypoint without a comment its name as description.
    const QByteArray expected =
        "W  SYDNEY HARBOUR BS33 52.1234 E151 12.3456                          North, pylon\n"
        "W  YSSY            S33 56.7667 E151 10.6333                          YSSY\n"
        "W  EGLL            N51 28.6500 W000 27.6833                          London Heathrow Airp\n";
    // The comparison covers the blanks as well: a waypoint's comment column stays at 69 whatever
    // the length of its identifier.
    QCOMPARE(fileBytes("g3/g3.wpt"), expected);
    const QByteArray first = expected.left(expected.indexOf('\n'));
    // An identifier of full length runs right up to the hemisphere letter at 19. Readers therefore
    // have to cut by position and cannot split at blanks.
    QCOMPARE(first.mid(3, 16), QByteArray("SYDNEY HARBOUR B"));
    QCOMPARE(first.mid(19, 11), QByteArray("S33 52.1234"));
    QCOMPARE(first.mid(31, 12), QByteArray("E151 12.3456"));
    // Taking all from 69 to the end shows that no padding follows a short comment.
    QCOMPARE(first.mid(69), QByteArray("North, pylon"));
}

void TestGpsFiles::routeFile()
{
    WorkDir dir;
    QCOMPARE(runHelper({"--format", "gpx", "--device", gpsFixture("waypoints.gpx"), "route"}), 0);
    // The route name comes first, then its points in order. A point without a comment ends after
    // its longitude, so the first W line has no trailing blanks.
    QCOMPARE(fileBytes("g3/g3.rte"), QByteArray("R  HOME\n"
                                                "W  YSSY            S33 56.7667 E151 10.6333\n"
                                                "W  YSCB            S35 18.4166 E149 11.7000"
                                                "                          Canberra\n"));
}

void TestGpsFiles::csvLineOfWaypointWithComma()
{
    WorkDir dir;
    // The helper has to run first, since the conversion below reads the g3/g3.wpt it writes.
    QCOMPARE(runHelper({"--format", "gpx", "--device", gpsFixture("waypoints.gpx"), "waypoints"}), 0);
    QString error;
    QVERIFY2(convertGpsWaypoints("g3/g3.wpt", "gps-wpt.csv", &error), qPrintable(error));
    const QList<QByteArray> lines = fileBytes("gps-wpt.csv").split('\n');
    // Three waypoints give four pieces, because the line end after the last one leaves an empty
    // piece.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QByteArray("0, SYDNEY HARBOUR B, North  pylon, -1, -33.8687, 151.2058, 32"));
    // The longitude W000 27.6833 is -(27.6833 / 60), or -0.4614. The identifier keeps its padding
    // to 16 characters.
    QCOMPARE(lines[2], QByteArray("0, EGLL            , London Heathrow Airp, -1, 51.4775,  -0.4614, 32"));

    // The table reads the comment whole and the position from its own
    // columns: a comma left in the comment would have moved them.
    WaypointTable table;
    QVERIFY(table.load("gps-wpt.csv"));
    QCOMPARE(table.count(), 3);
    // The leading blank is the one after the separating comma; the other two come from "North,
    // pylon" with its comma turned into a blank.
    QCOMPARE(table.record(0).info, QString(" North  pylon"));
    QCOMPARE(table.record(0).lat, -33.8687);
    QCOMPARE(table.record(0).lon, 151.2058);
    QCOMPARE(table.record(0).kind, 32);
    // The waypoint file has no elevation column, so the CSV line carries -1 and the table returns
    // just that.
    QCOMPARE(table.record(0).elevation, -1.0);
}

void TestGpsFiles::csvReadsLettersAndShortLines_data()
{
    QTest::addColumn<QByteArray>("wpt");
    QTest::addColumn<QByteArray>("csv");
    // South gives a negative latitude and east a positive longitude; the next row has both the
    // other way round.
    QTest::newRow("south and east") << QByteArray("W  A               S33 52.1234 E151 12.3456\n")
                                    << QByteArray("0, A               , , -1, -33.8687, 151.2058, 32\n");
    // The carriage return must not end up in the CSV line, which closes with a plain line feed.
    QTest::newRow("north and west, CR LF") << QByteArray("W  B               N51 28.6500 W000 27.6833\r\n")
                                           << QByteArray("0, B               , , -1, 51.4775,  -0.4614, 32\n");
    // Lines that do not start with W yield nothing, not even a blank line. The "x" stands at 45,
    // before the comment column at 69, so the comment stays empty.
    QTest::newRow("other lines passed over") << QByteArray("H  header\nR  HOME\n\nW  C               N01 00.0000 E002 00.0000  x\n")
                                             << QByteArray("0, C               , , -1,  1.0000,   2.0000, 32\n");
    // The comment field may hold 20 characters, but this line stops after two; what is there is
    // taken without padding.
    QTest::newRow("short comment ends with the line")
        << QByteArray("W  D               N01 00.0000 E002 00.0000                          ab\n")
        << QByteArray("0, D               , ab, -1,  1.0000,   2.0000, 32\n");
    // A comma left in the identifier would split it into two columns and move the position one to
    // the right, so it becomes a blank.
    QTest::newRow("comma in the identifier") << QByteArray("W  E,F             N01 00.0000 E002 00.0000\n")
                                             << QByteArray("0, E F             , , -1,  1.0000,   2.0000, 32\n");
    // Found by fuzzing: a NUL in the identifier cut the table's line short,
    // so the waypoint was lost.
    QTest::newRow("control characters in the identifier")
        << QByteArray("W  G\0H\tI           N01 00.0000 E002 00.0000\n", 44)
        << QByteArray("0, G H I           , , -1,  1.0000,   2.0000, 32\n");
}

// The row with the NUL gives its length, 44 bytes: 3 + 16 + 11 + 1 + 12 and the line end. Built
// from the bare literal, the array would stop at the NUL and the case would test nothing.
void TestGpsFiles::csvReadsLettersAndShortLines()
{
    QFETCH(QByteArray, wpt);
    QFETCH(QByteArray, csv);
    QCOMPARE(gpsWaypointCsv(wpt), csv);
}

void TestGpsFiles::gpxReader_data()
{
    QTest::addColumn<QByteArray>("gpx");
    QTest::addColumn<int>("waypoints");
    QTest::addColumn<QString>("comment");   // of the first waypoint
    QTest::addColumn<bool>("timed");        // the first waypoint has a time
    // With both elements present the comment wins over the description, and the namespace does not
    // keep the elements from being recognised.
    QTest::newRow("GPX 1.0 namespace")
        << QByteArray("<gpx xmlns=\"http://www.topografix.com/GPX/1/0\"><wpt lat=\"1\" lon=\"2\"><cmt>c</cmt>"
                      "<desc>d</desc><time>2001-02-03T04:05:06Z</time></wpt></gpx>")
        << 1 << "c" << true;
    QTest::newRow("description when no comment")
        << QByteArray("<gpx><wpt lat=\"1\" lon=\"2\"><desc>d</desc></wpt></gpx>") << 1 << "d" << false;
    // Four of the five waypoints drop out: latitude 91, longitude -180.5, a missing latitude and
    // one that is no number. The limits themselves count as valid, so -90 and 180 stay.
    QTest::newRow("positions out of range or missing left out")
        << QByteArray("<gpx><wpt lat=\"91\" lon=\"2\"/><wpt lat=\"1\" lon=\"-180.5\"/><wpt lon=\"2\"/>"
                      "<wpt lat=\"x\" lon=\"2\"/><wpt lat=\"-90\" lon=\"180\"><cmt>pole</cmt></wpt></gpx>")
        << 1 << "pole" << false;
    // A bad time costs the waypoint its time but not its place in the list.
    QTest::newRow("unreadable time") << QByteArray("<gpx><wpt lat=\"1\" lon=\"2\"><time>soon</time></wpt></gpx>")
                                     << 1 << "" << false;
    // The comment inside the extensions comes first in the text, so a reader that went into
    // unknown elements would return "no".
    QTest::newRow("unknown elements skipped")
        << QByteArray("<gpx><metadata><name>x</name></metadata><wpt lat=\"1\" lon=\"2\"><extensions><cmt>no</cmt>"
                      "</extensions><cmt>yes</cmt></wpt></gpx>")
        << 1 << "yes" << false;
}

void TestGpsFiles::gpxReader()
{
    QFETCH(QByteArray, gpx);
    GpsData data;
    QString error;
    QVERIFY2(readGpx(gpx, data, &error), qPrintable(error));
    // QTEST compares with the named column of the current row and needs the same type on both
    // sides, hence the cast. Each row expects one waypoint, so first() below is reached with a
    // list that is not empty.
    QTEST(int(data.waypoints.size()), "waypoints");
    QTEST(data.waypoints.first().comment, "comment");
    QTEST(data.waypoints.first().time.isValid(), "timed");
}

void TestGpsFiles::notGpxKeepsWhatWasRead()
{
    GpsData data;
    QVERIFY(readGpx("<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>", data));
    QString error;
    // The waypoint at 3, 4 is complete; the document breaks off after it, inside the track.
    QVERIFY(!readGpx("<gpx><wpt lat=\"3\" lon=\"4\"/><trk>", data, &error));
    QVERIFY(!error.isEmpty());
    // This text is well-formed XML, so it is the root element that has to be turned down.
    QVERIFY(!readGpx("<kml/>", data, &error));
    QCOMPARE(error, QString("not a GPX file"));
    // The list holds the result of the first, successful call. The waypoint at 3, 4 was not added,
    // so a failed read leaves the caller's data as it was.
    QCOMPARE(data.waypoints.size(), 1);
    QCOMPARE(data.waypoints.first().lat, 1.0);

    // GPSBabel printing something that is not GPX ends the helper with 4
    // and writes nothing.
    WorkDir dir;
    // The script ends with status 0, so the helper has to recognise the failure from the output
    // alone.
    const QString babel = writeScript("babel.sh", "echo 'Garmin unit busy'\n");
    QByteArray err;
    QCOMPARE(runHelper({"--program", babel, "--device", "x", "track"}, &err), 4);
    QVERIFY2(err.contains("did not write GPX"), err.constData());
    QVERIFY(!QFile::exists("gps/trk.g7t"));
    // GPX cut short after a fix: the fixes already written into the new
    // track file are thrown away with it.
    const QString cut = writeScript("cut.sh", "printf '<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/>'\n");
    // runHelper assigns to err and does not append, so the text checked next belongs to this run.
    QCOMPARE(runHelper({"--program", cut, "--device", "x", "track"}, &err), 4);
    QVERIFY2(err.contains("did not write GPX"), err.constData());
    QVERIFY(!QFile::exists("gps/trk.g7t"));
    // Listing the directory also catches a leftover under a temporary name, which the check for
    // trk.g7t would miss.
    QCOMPARE(QDir("gps").entryList(QDir::Files), QStringList());
}

void TestGpsFiles::nothingReceivedWritesNothing()
{
    WorkDir dir;
    QDir().mkpath("gps");
    // An older track is put in place first, to show that a transfer without points leaves it as it
    // is.
    dir.write("gps/trk.g7t", "N  OLD\n");
    QByteArray err;
    // Status 3 sets an empty transfer apart from a failed one.
    QCOMPARE(runHelper({"--format", "gpx", "--device", gpsFixture("empty.gpx"), "track"}, &err), 3);
    QCOMPARE(err.trimmed(), QByteArray("The GPS unit sent no track points."));
    QCOMPARE(fileBytes("gps/trk.g7t"), QByteArray("N  OLD\n"));
}

void TestGpsFiles::gpsbabelFailurePassesItsText()
{
    WorkDir dir;
    QByteArray err;
    // Status 1 stands for a GPSBabel that ran and failed; one that cannot be started gives 4, as
    // checked below.
    QCOMPARE(runHelper({"--format", "gpx", "--device", "no-such-file.gpx", "waypoints"}, &err), 1);
    // Just a part is compared, because the sentence around the file name is GPSBabel's own.
    QVERIFY2(err.contains("no-such-file.gpx' for read"), err.constData());
    QVERIFY(!QFile::exists("g3/g3.wpt"));

    QCOMPARE(runHelper({"--program", "./no-such-gpsbabel", "--device", "x", "track"}, &err), 4);
    QVERIFY2(err.contains("cannot start ./no-such-gpsbabel"), err.constData());
}

void TestGpsFiles::badCommandLine()
{
    WorkDir dir;
    QByteArray err;
    // A kind without a device is turned down with status 2 before any transfer.
    QCOMPARE(runHelper({"track"}, &err), 2);
    QVERIFY(err.contains("usage: velmora-gps"));
    // The kind has to match in full: "tracks" is not taken for "track".
    QCOMPARE(runHelper({"--device", "x", "tracks"}, &err), 2);
    QVERIFY(err.contains("unknown kind \"tracks\""));
}

int RunGpsFileTests(int argc, char **argv)
{
    TestGpsFiles test;
    // The number of failed tests goes back to main, which combines it with the results of the
    // other suites.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gpsfiles.moc"
