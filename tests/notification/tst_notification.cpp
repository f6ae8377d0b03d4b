// The flight notification's plain functions: NAV/COM letters, the route
// and other-information texts, the line wrapping, the route prefill, the
// details file and the remembered settings.

#include "detailsfile.h"
#include "flightplansettings.h"
#include "notificationtestutil.h"
#include "notificationtext.h"
#include "routeprefill.h"
#include "webenginesandbox.h"
#include "workdir.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

// Checks the text and file output behind the flight notification by comparing exact strings and
// bytes, so a single changed blank or line end fails a test. A slot ending in _data fills a table,
// and Qt Test runs the slot of the same name once per row, where QFETCH picks the columns up by
// name and type. The form tests fill a NotificationForm and pass it to the text or details-file
// functions; the prefill tests go the other way, from a route to form values. The tests that touch
// the disk create a WorkDir first, because they use relative file names and expect to start
// without a velm.ini or velm.dtl.
class TestNotification : public QObject
{
    Q_OBJECT

private slots:
    void navComOrder_data();
    void navComOrder();
    void routeRows_data();
    void routeRows();
    void otherInformationOrder();
    void wrapping_data();
    void wrapping();
    void otherInformationWrapsAt48();
    void prefill_data();
    void prefill();
    void prefillFillsAtMost17Rows();
    void detailsFileForThreeWaypoints();
    void detailsFileSegments_data();
    void detailsFileSegments();
    void unwritableDetailsFile();
    void settingsDefaultsAndRoundTrip();
    void clientFolderMustExist();
    void htmlFolderFollowsRoot();
};

// The result follows one fixed sequence, N S D F G H I J L O R T U V W Z, which is neither
// alphabetical nor the order of the boxes. The order of the input has no influence.
void TestNotification::navComOrder_data()
{
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("letters");
    QTest::newRow("none") << "" << "";
    // Check-box order on the form is L D O I F S N G H J R Z W V U T.
    QTest::newRow("all, in the form's box order") << "LDOIFSNGHJRZWVUT" << "NSDFGHIJLORTUVWZ";
    // S and D precede G and O in the fixed sequence, so OGSD becomes SDGO.
    QTest::newRow("typical light aircraft") << "OGSD" << "SDGO";
    // The repeated Z is written once; x, A and the blank are not in the sequence and are dropped
    // without an error.
    QTest::newRow("twice and unknown letters") << "ZZxA N" << "NZ";
}

void TestNotification::navComOrder()
{
    QFETCH(QString, checked);
    QFETCH(QString, letters);
    QCOMPARE(navComLetters(checked), letters);
}

// A row's text ends in one blank even when its fields are empty. ATS code and rules are set off by
// blanks, while point, speed and level run together.
void TestNotification::routeRows_data()
{
    QTest::addColumn<QStringList>("row");   // ats, point, speed, level, rules
    QTest::addColumn<QString>("text");
    QTest::newRow("DCT TESAT N0120 A065") << QStringList{"DCT", "TESAT", "N0120", "A065", ""}
                                          << "DCT TESAT/N0120A065 ";
    // The slash belongs to the speed, not to the level: without a speed the level follows the
    // point directly, giving TESATA065.
    QTest::newRow("point and level only") << QStringList{"", "TESAT", "", "A065", ""} << "TESATA065 ";
    QTest::newRow("new rules") << QStringList{"W45", "TESAT", "", "", "VFR"} << "W45 TESAT VFR ";
    QTest::newRow("speed without point") << QStringList{"", "", "N0120", "", ""} << "/N0120 ";
    QTest::newRow("empty row") << QStringList{"", "", "", "", ""} << " ";
}

// The first row as given, the other 16 empty: one blank each.
void TestNotification::routeRows()
{
    QFETCH(QStringList, row);
    QFETCH(QString, text);
    NotificationForm form;
    // The braces fill the row's fields by position, so the table must keep the order ats, point,
    // speed, level, rules.
    form.route[0] = {row[0], row[1], row[2], row[3], row[4]};
    QCOMPARE(routeText(form), text + QString(16, QLatin1Char(' ')));
}

// The fields are set in a different order from the one expected, which shows that the output order
// is fixed by the function. Unlike an empty route row, an empty field here adds nothing, not even
// a blank.
void TestNotification::otherInformationOrder()
{
    NotificationForm form;
    QCOMPARE(otherInformationText(form), QString());
    form.rif = "YMML";
    form.reg = "VHABC";
    form.sts = "SAR";
    form.code = "7C6DE5";
    form.sel = "ABCD";
    form.toAtnsUnit = "CENSAR";
    form.forNNNat = "ARR";
    form.forNNNatMMMM = "YSCB";
    // Without a DTG the SARTIME group is left out, whatever else is set.
    QCOMPARE(otherInformationText(form), QString("REG/VHABC STS/SAR CODE/7C6DE5 SEL/ABCD RIF/YMML "));
    // The DTG brings in the whole SARTIME group, which lands between STS and CODE. DEP is a group
    // of its own and appears because dep is now set too.
    form.dtg = "0430";
    form.dep = "YSSY";
    QCOMPARE(otherInformationText(form),
             QString("REG/VHABC DEP/YSSY STS/SAR SARTIME 0430 CENSAR FOR ARR AT YSCB CODE/7C6DE5 SEL/ABCD RIF/YMML "));
}

// A line can end only at a blank, and the blank that ends the last word counts as well. Five lines
// are expected in each row, unused ones empty; whatever cannot be placed is returned in rest.
void TestNotification::wrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("rest");
    const QString none;
    // The text has 16 characters, but the line holds 15: the final blank ends the line and is not
    // part of it, nor is it left in rest.
    QTest::newRow("four words, 16 characters") << "DCT P2 DCT P3X. " << QStringList{"DCT P2 DCT P3X.", none, none, none, none}
                                               << "";
    // Without a blank there is no place to break, so even the wider later lines stay empty and all
    // 40 characters go to rest.
    QTest::newRow("no blank at all") << QString(40, 'A') << QStringList{none, none, none, none, none}
                                     << QString(40, 'A');
    // A 33-character word cannot end the first line (limit 32): the
    // first line stays empty and the word goes on the second.
    QTest::newRow("33-character word") << QString(33, 'W') + " " << QStringList{none, QString(33, 'W'), none, none, none}
                                       << "";
    // A later line starts at the blank that ended the one before.
    QTest::newRow("second line") << QString(30, 'A') + " " + QString(10, 'B') + " "
                                 << QStringList{QString(30, 'A'), " " + QString(10, 'B'), none, none, none} << "";
    // The limit counts the characters before the blank: with 32 letters the blank sits at index 32
    // and the line is still accepted, one letter fewer than in the 33-character case above.
    QTest::newRow("blank exactly at the limit") << QString(32, 'A') + " B " << QStringList{QString(32, 'A'), " B", none, none, none}
                                                << "";
    // 30 words of 9 characters: lines end at 29, 79, 129, 179 and 219.
    QString words;
    // Each word takes 10 characters with its blank, so the blanks are at 9, 19, 29 and so on. The
    // first line ends at 29 because 39 is over 32. The next three take 50 characters each, and the
    // fifth takes only 40, so its limit is below 50. Words 22 to 29 remain, and rest loses its
    // outer blanks.
    for (int i = 0; i < 30; ++i)
        words += QString("WORD%1XXX ").arg(i, 2, 10, QChar('0'));
    QTest::newRow("more than five lines hold")
        << words
        << QStringList{words.left(29), words.mid(29, 50), words.mid(79, 50), words.mid(129, 50), words.mid(179, 40)}
        << words.mid(219).trimmed();
}

void TestNotification::wrapping()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QString, rest);
    const WrappedText wrapped = wrapText(text, routeLineLimits());
    QCOMPARE(wrapped.lines, lines);
    QCOMPARE(wrapped.rest, rest);
}

// This text wraps onto four lines, not the route's five, and the first one is wider: a
// 47-character word fits here but would be pushed off the route's first line. The second line
// again keeps its leading blank.
void TestNotification::otherInformationWrapsAt48()
{
    const QString text = QString(47, 'A') + " " + QString(20, 'B') + " ";
    const WrappedText wrapped = wrapText(text, otherInformationLineLimits());
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    QCOMPARE(wrapped.lines, (QStringList{QString(47, 'A'), " " + QString(20, 'B'), QString(), QString()}));
    QVERIFY(wrapped.rest.isEmpty());
}

// The first waypoint becomes the departure, the last the destination, and those between fill the
// rows from row 0. With P1 to P4, row 0 gets P2 and row 1 gets P3; DCT is set for row 1 but not
// for row 0.
void TestNotification::prefill_data()
{
    QTest::addColumn<QStringList>("route");
    QTest::addColumn<QString>("departure");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QStringList>("points");   // sigPoint_0, sigPoint_1, ...
    QTest::addColumn<QList<bool>>("direct");   // atsRoute_k set to DCT
    QTest::newRow("P1 P2 P3 P4") << QStringList{"P1", "P2", "P3", "P4"} << "P1" << "P4" << QStringList{"P2", "P3"}
                                 << QList<bool>{false, true};
    // A single waypoint serves as both departure and destination and leaves no point for the rows.
    QTest::newRow("one waypoint") << QStringList{"YSSY"} << "YSSY" << "YSSY" << QStringList{} << QList<bool>{};
    QTest::newRow("two waypoints") << QStringList{"YSSY", "YMML"} << "YSSY" << "YMML" << QStringList{}
                                   << QList<bool>{};
    // A name containing -- still takes up its row, but the row's point is left empty.
    QTest::newRow("a point with --") << QStringList{"P1", "A--B", "P3"} << "P1" << "P3" << QStringList{""}
                                     << QList<bool>{false};
    QTest::newRow("no route") << QStringList{} << "" << "" << QStringList{} << QList<bool>{};
}

void TestNotification::prefill()
{
    QFETCH(QStringList, route);
    QFETCH(QString, departure);
    QFETCH(QString, destination);
    QFETCH(QStringList, points);
    QFETCH(QList<bool>, direct);
    const RoutePrefill p = routePrefill(resultOf(route, "01:35"), int(route.size()));
    QCOMPARE(p.waypointRows, int(route.size()));
    QCOMPARE(p.departure, departure);
    QCOMPARE(p.destination, destination);
    // The time is taken over only when there is a route; with none it stays empty although 01:35
    // was supplied.
    QCOMPARE(p.totalEet, route.isEmpty() ? QString() : QString("01:35"));
    // The loop runs over all rows, not just the expected ones. Past the end of the short lists,
    // value() gives an empty string or false, so the unused rows are checked to be blank too.
    for (int k = 0; k < NotificationForm::kRouteRows; ++k) {
        QCOMPARE(p.sigPoints[k], points.value(k));
        QCOMPARE(p.direct[k], direct.value(k, false));
    }
}

// 28 waypoints: the 17 rows take waypoints 2 to 18.
void TestNotification::prefillFillsAtMost17Rows()
{
    QStringList route;
    for (int i = 1; i <= 28; ++i)
        route << QString("P%1").arg(i);
    const RoutePrefill p = routePrefill(resultOf(route, "09:59"), int(route.size()));
    QCOMPARE(p.sigPoints[0], QString("P2"));
    QCOMPARE(p.sigPoints[16], QString("P18"));
    // The destination is the end of the whole route, not the last row that was filled: P19 to P27
    // find no row, yet P28 is kept.
    QCOMPARE(p.destination, QString("P28"));
    QCOMPARE(p.totalEet, QString("09:59"));
}

namespace {

// Built for a call with three waypoints, which makes two segments, so route[2] holds text that
// must not reach the file. Row 1 has only speed and level, to show that empty fields still get
// their lines. The alternate is left unset and comes out as a bare ALT= line.
NotificationForm threeWaypointForm()
{
    NotificationForm f;
    f.aircraftId = "VH-ABC";
    f.flightRules = "V - VFR";
    f.typeOfFlight = "G - General Aviation";
    f.numberOfAircraft = "1";
    f.aircraftType = "PA28";
    f.wakeTurbulenceCategory = "L - Light";
    f.ssrEquip = "C - Mode A + C";
    f.departure = "YSSY";
    f.etd = "23:30";
    f.initCruiseSpeed = "N125";
    f.initCruiseLevel = "A075";
    f.destination = "YMML";
    f.totalEet = "02:41";
    f.route[0] = {"DCT", "YSCB", "", "", ""};
    f.route[1] = {"", "", "N0110", "A085", ""};
    f.route[2] = {"DCT", "NOT WRITTEN", "", "", ""};
    // A line end typed into a field must not start a line of its own.
    f.pilotInCommand = "ZEBBLE\r\nEND=99:99";
    f.contactPhoneNumber = "555 123 4567";
    f.endurance = "04:30";
    f.personsOnBoard = "2\n";
    return f;
}

} // namespace

// Compares the file byte for byte, including the order of the keys. Each CR or LF inside a field
// becomes one blank, so the pilot's CR LF gives two blanks before END=99:99 and the 2 for persons
// on board is followed by one.
void TestNotification::detailsFileForThreeWaypoints()
{
    const QByteArray expected = "Details Ver2 nfw_3.3.1\r\n"
                                "FNT=ICAO\r\n"
                                "STAGE=1\r\n"
                                "ACFTID=VH-ABC\r\n"
                                "RULES=V - VFR\r\n"
                                "FTYPE=G - General Aviation\r\n"
                                "NAC=1\r\n"
                                "ACFTTYPE=PA28\r\n"
                                "WAKE=L - Light\r\n"
                                "SSR=C - Mode A + C\r\n"
                                "DEP=YSSY\r\n"
                                "ETD=23:30\r\n"
                                "SPEED=N125\r\n"
                                "LEVEL=A075\r\n"
                                "DEST=YMML\r\n"
                                "EET=02:41\r\n"
                                "ALT=\r\n"
                                "SEG=1\r\nATSCODE=DCT\r\nSIGPT=YSCB\r\nNSPEED=\r\nNLEVEL=\r\nNRULES=\r\n"
                                "SEG=2\r\nATSCODE=\r\nSIGPT=\r\nNSPEED=N0110\r\nNLEVEL=A085\r\nNRULES=\r\n"
                                "PIC=ZEBBLE  END=99:99\r\n"
                                "PHONE=555 123 4567\r\n"
                                "END=04:30\r\n"
                                "POB=2 \r\n";
    QCOMPARE(detailsFileBytes(threeWaypointForm(), 3), expected);

    WorkDir dir;
    // The file exists beforehand, so the write has to replace its content rather than add to it.
    // An empty return value from writeDetailsFile means success.
    QVERIFY(dir.write("velm.dtl", "an older and much longer details file\r\n"));
    QCOMPARE(writeDetailsFile("velm.dtl", threeWaypointForm(), 3), QString());
    QCOMPARE(dir.read("velm.dtl"), expected);
}

// Segments are the waypoints less one, not below 0 and not above the 17 route rows: 18 waypoints
// just fill them, and 28 give no more.
void TestNotification::detailsFileSegments_data()
{
    QTest::addColumn<int>("waypoints");
    QTest::addColumn<int>("segments");
    QTest::newRow("no route") << 0 << 0;
    QTest::newRow("one waypoint") << 1 << 0;
    QTest::newRow("P1 to P4") << 4 << 3;
    QTest::newRow("18 waypoints") << 18 << 17;
    QTest::newRow("28 waypoints") << 28 << 17;
}

void TestNotification::detailsFileSegments()
{
    QFETCH(int, waypoints);
    QFETCH(int, segments);
    const QByteArray bytes = detailsFileBytes(NotificationForm(), waypoints);
    // The leading line end in the search makes sure that only SEG= at the start of a line is
    // counted.
    QCOMPARE(int(bytes.count("\r\nSEG=")), segments);
    // There are 17 lines before the segments and 4 after them, and a segment has 6. Four waypoints
    // thus give 21 + 6 * 3 = 39 lines.
    QCOMPARE(int(bytes.count("\r\n")), 21 + 6 * segments);
    QVERIFY(!bytes.contains("\n\n") && !bytes.contains("\r\r"));
    // Segments are numbered from 1, so the last number equals their count.
    if (segments > 0)
        QVERIFY(bytes.contains(QByteArray("\r\nSEG=") + QByteArray::number(segments) + "\r\n"));
}

// Two ways to fail: the target name is a folder, or its parent folder does not exist. Both must
// return a non-empty text, and the second must leave no file behind.
void TestNotification::unwritableDetailsFile()
{
    WorkDir dir;
    QVERIFY(QDir().mkdir("details"));
    QVERIFY(!writeDetailsFile("details", threeWaypointForm(), 3).isEmpty());
    QVERIFY(!writeDetailsFile("missing/velm.dtl", threeWaypointForm(), 3).isEmpty());
    QVERIFY(!QFile::exists("missing/velm.dtl"));
}

void TestNotification::settingsDefaultsAndRoundTrip()
{
    WorkDir dir;
    // No velm.ini exists yet, so these values are the built-in defaults.
    const FlightPlanSettings defaults = readFlightPlanSettings("velm.ini");
    QCOMPARE(defaults.aircraftId, QString("VH-ABC"));
    QCOMPARE(defaults.aircraftType, QString("PA28"));
    QCOMPARE(defaults.initCruiseSpeed, QString("N125"));
    QCOMPARE(defaults.initCruiseLevel, QString("A075"));
    QCOMPARE(defaults.pilotInCommand, QString("ZEBBLE"));
    QVERIFY(QRegularExpression("^\\d{3} \\d{3} \\d{4}$").match(defaults.contactPhoneNumber).hasMatch());

    // Defaults apply key by key: the section exists but names only the aircraft type, so the
    // aircraft ID still falls back to VH-ABC.
    QVERIFY(dir.write("velm.ini", "[Prefs]\nDisclaimer=0\n[FlightPlan]\nAircraftType=C172\n"));
    FlightPlanSettings values = readFlightPlanSettings("velm.ini");
    QCOMPARE(values.aircraftType, QString("C172"));
    QCOMPARE(values.aircraftId, QString("VH-ABC"));
    values.pilotInCommand = "NEWMAN";
    QVERIFY(writeFlightPlanSettings("velm.ini", values));
    const FlightPlanSettings back = readFlightPlanSettings("velm.ini");
    QCOMPARE(back.pilotInCommand, QString("NEWMAN"));
    QCOMPARE(back.aircraftType, QString("C172"));
    // Saving the flight plan values must keep the sections it does not own, so the Disclaimer
    // entry has to survive the write.
    QVERIFY(dir.read("velm.ini").contains("Disclaimer=0"));
}

// The result stays empty until the configured path is an existing folder. The cases run in order
// on one ini file: no entry, an entry with nothing there, a plain file of that name, then a
// folder.
void TestNotification::clientFolderMustExist()
{
    WorkDir dir;
    QCOMPARE(notificationClientFolder("velm.ini"), QString());
    QVERIFY(dir.write("velm.ini", "[FlightPlan]\nNotificationClientPath=client\n"));
    QCOMPARE(notificationClientFolder("velm.ini"), QString());
    QVERIFY(dir.write("client", "a file, not a folder"));
    QCOMPARE(notificationClientFolder("velm.ini"), QString());
    // The file has to go first, since mkdir fails while the name is taken.
    QVERIFY(QFile::remove("client"));
    QVERIFY(QDir().mkdir("client"));
    QCOMPARE(notificationClientFolder("velm.ini"), QString("client"));
}

// Without a root entry the folder is plain html. A configured root is tidied before html is added:
// ./trips/../root// becomes root. No folder is created here, so unlike the client folder it need
// not exist.
void TestNotification::htmlFolderFollowsRoot()
{
    WorkDir dir;
    QCOMPARE(notificationHtmlFolder("velm.ini"), QString("html"));
    QVERIFY(dir.write("velm.ini", "[Initze]\nszAppRootPath=./trips/../root//\n"));
    QCOMPARE(notificationHtmlFolder("velm.ini"), QString("root/html"));
}

int RunFormPictureTests(int argc, char **argv);
int RunFormDialogTests(int argc, char **argv);

int main(int argc, char **argv)
{
    allowWebEngineAsRoot();
    QApplication app(argc, argv);
    // The results are combined with OR, so a failure in one suite does not stop the later ones and
    // still makes the exit status non-zero.
    int status = 0;
    {
        TestNotification test;
        status |= QTest::qExec(&test, argc, argv);
    }
    status |= RunFormPictureTests(argc, argv);
    status |= RunFormDialogTests(argc, argv);
    return status;
}

#include "tst_notification.moc"
