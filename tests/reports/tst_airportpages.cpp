// Airport information pages: the generator, the search order, the page
// reader and writer the editor shares, and the editor itself.
#include "airportpage.h"
#include "aptinfoeditorform.h"
#include "cinifile.h"
#include "htmlpagetext.h"
#include "infohtml.h"
#include "magvar.h"
#include "scriptedprompts.h"
#include "utextbrowser.h"
#include "workdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Writes `name` under the working folder, making its folders first.
bool writeFile(const WorkDir &dir, const QString &name, const QByteArray &bytes)
{
    // The relative path is resolved against the current folder, so this helper relies on the
    // working folder being current, as the tests here do throughout. A bare name such as "x" has
    // the path ".", which mkpath accepts, so it needs no folder of its own.
    return QDir().mkpath(QFileInfo(name).path()) && dir.write(name, bytes);
}

// A missing or unreadable file gives an empty string, the same as an empty file. Latin-1 turns
// each byte into one character, so nothing is lost, but the text of a UTF-8 page comes back as its
// single bytes.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// A page whose every section holds text that must be escaped.
AirportPage awkwardPage()
{
    AirportPage p;
    p.icao = "A&B";
    // The literal "&amp;" must come back as five characters. A writer that left existing
    // references alone would have it read back as a plain "&".
    p.info = "A&B <X> \"quoted\" 'single' &amp;";
    p.country = "<b>bold?</b>";
    p.region = "R&D";
    // The writer puts "<br>" before each line feed and the reader drops tags, so a "<br>" that
    // belongs to the text survives only if it is escaped. The comparison after a round trip would
    // show its loss.
    p.spatial = "line 1 <br>\nline 2 & more";
    p.freq = "118.1 <TWR>\n121.5";
    p.rwy = "16R/34L\n07/25 \"grass\"";
    // Text that looks like the closing marker of its own section. Written raw, it would end the
    // section at once and the rest of the comment would be lost.
    p.comment = "<!--/COMMENT--> is text here";
    p.fuel = "AVGAS & JetA1";
    // The blank line must survive as an empty line inside the section, so the reader may not skip
    // or join empty lines.
    p.opr = "Council\n\nsecond paragraph";
    // Image paths are written inside quoted attributes, and the reader takes the text between
    // quotes. A raw quote in "x\"y.jpg" would therefore cut the path short, and the space and
    // angle brackets must come back as well.
    p.images = {"airport/img/a b.png", "img/x\"y.jpg", "img/<z>.gif"};
    return p;
}

// QCOMPARE returns from the function it stands in, so a mismatch ends this helper and leaves later
// fields unchecked, while the calling test is marked as failed but runs on. Read the first
// reported failure first, since later ones may follow from it.
void compare(const AirportPage &a, const AirportPage &b)
{
    QCOMPARE(a.icao, b.icao);
    QCOMPARE(a.info, b.info);
    QCOMPARE(a.country, b.country);
    QCOMPARE(a.region, b.region);
    QCOMPARE(a.spatial, b.spatial);
    QCOMPARE(a.freq, b.freq);
    QCOMPARE(a.rwy, b.rwy);
    QCOMPARE(a.comment, b.comment);
    QCOMPARE(a.fuel, b.fuel);
    QCOMPARE(a.opr, b.opr);
    QCOMPARE(a.images, b.images);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test itself: it fills the table of rows, and the slot with the same name without the ending runs
// once for each row, fetching the columns by name. A new test has to be declared here to be run,
// and its column names and types must match its QFETCH lines.
class TestAirportPages : public QObject
{
    Q_OBJECT

private slots:
    void positionText_data();
    void positionText();
    void generatedPageHoldsRecordAndHeaders_data();
    void generatedPageHoldsRecordAndHeaders();
    void generatedPageNeverOverwritten();
    void generatedPageListsAirportDetails();
    void airportDetailLines_data();
    void airportDetailLines();
    void defaultPageForMissesAndUnsafeCodes_data();
    void defaultPageForMissesAndUnsafeCodes();
    void searchOrder_data();
    void searchOrder();
    void unsafeCodesHaveNoCandidates_data();
    void unsafeCodesHaveNoCandidates();
    void readerTakesOnlyMarkedLines();
    void escapedTextRoundTrips();
    void generatedPageIntoEditorFormat();
    void editorLoadsAndSavesRoundTrip();
    void editorObjectNamesAndTexts();
    void editorImagesAddAndRemove();
    void editorKeepsEditsWhenPageCannotBeWritten();
    void editorIgnoresUnsafeCode();
    void characterReferencesReadBack_data();
    void characterReferencesReadBack();
    void editorKeepsWhatItDidNotShow_data();
    void editorKeepsWhatItDidNotShow();
    void pageWithoutMarkersAsksFirst_data();
    void pageWithoutMarkersAsksFirst();
    void paneReadsPagesInTheirCharset_data();
    void paneReadsPagesInTheirCharset();
};

void TestAirportPages::positionText_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<QString>("expected");
    // Zero is neither north nor east; widths pad to 4 and 5 characters;
    // the elevation is truncated toward zero.
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0 << "0.00S 00.00W <br>\n 0ft";
    // The sign of the latitude moves into the letter and two decimals are kept, so -12.345 gives
    // "12.35S". The longitude 5.5 gets a leading zero, "05.50E", and 120.9 ft is cut to 120, not
    // rounded to 121.
    QTest::newRow("south east") << -12.345 << 5.5 << 120.9 << "12.35S 05.50E <br>\n 120ft";
    QTest::newRow("north west") << 51.4775 << -0.4614 << 83.0 << "51.48N 00.46W <br>\n 83ft";
    // Cutting toward zero gives -1300 for -1300.7, where rounding or taking the floor would give
    // -1301.
    QTest::newRow("below sea") << 31.5 << 35.4 << -1300.7 << "31.50N 35.40E <br>\n -1300ft";
}

void TestAirportPages::positionText()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, elevation);
    QFETCH(QString, expected);
    // The variation comes from the same function the generator's results are checked against, so
    // the rows fix the layout of the text and not the figures of the magnetic model.
    const int variation = MagneticVariation(lat, lon);
    // The leading "::" is needed: inside the class the plain name finds the test slot
    // positionText(), which hides the free function and takes no arguments.
    QCOMPARE(::positionText(lat, lon, elevation, variation), expected + QString(" (%1)").arg(variation));
}

void TestAirportPages::generatedPageHoldsRecordAndHeaders_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("region");
    // YBEF stands ahead of every header line in the file, so both its country and its region must
    // stay empty and not be taken from a header further down.
    QTest::newRow("before any header") << "YBEF" << "" << "";
    QTest::newRow("after both") << "YSSY" << "Australia" << "Oceania";
    // The second _cnt line replaces the country but leaves the region of the earlier _rgn line in
    // force, so NZAA gets "New Zealand" together with "Oceania".
    QTest::newRow("second country") << "NZAA" << "New Zealand" << "Oceania";
}

void TestAirportPages::generatedPageHoldsRecordAndHeaders()
{
    QFETCH(QString, code);
    QFETCH(QString, country);
    QFETCH(QString, region);
    WorkDir dir;
    // The _rgn and _cnt lines are headers that apply to the records after them, so the order of
    // these lines is part of the test. The first record's name holds "&" and "<AFTER>" to check
    // that the generator escapes what it copies from the file.
    dir.write("wpt.csv", "5,YBEF,BEFORE & <AFTER>,100,-20.5,140.25,16\n"
                         "0,_rgn,Oceania,0,0,0,0\n"
                         "1,_cnt,Australia,0,0,0,0\n"
                         "10,YSSY,SYDNEY,21,-33.9461,151.1772,16\n"
                         "2,_cnt,New Zealand,0,0,0,0\n"
                         "20,NZAA,AUCKLAND,23,-37.0081,174.7917,16\n");
    QDir().mkpath("airport");
    InfoHtml builder("wpt.csv", dir.path());
    QVERIFY(builder.buildPage(code));
    const QString text = readText("airport/" + code + ".html");
    // The start and end of the page are compared as exact text, because reading the page back
    // looks at the marked sections and would not notice a change in the frame around them.
    QVERIFY(text.startsWith("<html>\n<head>" + QString(kLatin1CharsetMeta) + "</head>\n<body>\n<!--TITLE-->\n<hr>\n"));
    QVERIFY(text.contains("bgcolor=\"#FFFF00\""));
    QVERIFY(text.endsWith("<br>System generated - No additional information found.\n</font></body>\n</html>\n"));
    // Reading the generated page with the editor's reader ties the two together: a marker renamed
    // in the generator alone would leave its field empty here.
    const AirportPage page = readAirportPage(text);
    QCOMPARE(page.icao, code);
    QCOMPARE(page.country, country);
    QCOMPARE(page.region, region);
    QVERIFY(page.freq.isEmpty() && page.rwy.isEmpty() && page.comment.isEmpty() && page.images.isEmpty());
    if (code == "YBEF") {
        QCOMPARE(page.info, QString("BEFORE & <AFTER>"));
        QVERIFY(text.contains("BEFORE &amp; &lt;AFTER&gt;"));
        // The page holds "20.50S 140.25E <br>", a line feed and " 100ft". The reader drops the tag
        // but keeps the spaces around it, which is why a space is left before the line feed.
        QCOMPARE(page.spatial, QString("20.50S 140.25E \n 100ft (%1)").arg(MagneticVariation(-20.5, 140.25)));
    }
    // The default page belongs to codes that are not found, so a successful build must not leave
    // one behind.
    QVERIFY(!QFile::exists(InfoHtml::defaultPagePath(dir.path())));
}

void TestAirportPages::generatedPageNeverOverwritten()
{
    WorkDir dir;
    dir.write("wpt.csv", "10,YSSY,SYDNEY,21,-33.9461,151.1772,16\n");
    QVERIFY(writeFile(dir, "airport/YSSY.html", "kept"));
    InfoHtml builder("wpt.csv", dir.path());
    // The result is true although nothing is written: it tells that a page for the code is there,
    // not that this call made it. The stored bytes are compared afterwards to show the old page is
    // untouched.
    QVERIFY(builder.buildPage("YSSY"));
    QCOMPARE(dir.read("airport/YSSY.html"), QByteArray("kept"));
}

// The detail file's runways and frequencies land in the page's marked
// sections (so the editor shows them), the kind and town outside them.
// Figures of YSCB as OurAirports lists them.
void TestAirportPages::generatedPageListsAirportDetails()
{
    WorkDir dir;
    dir.write("wpt.csv", "10,YSCB,CANBERRA,1886,-35.3069,149.195,16\n"
                         "11,YSSY,SYDNEY,21,-33.9461,151.1772,16\n");
    // Each line starts with the code and a record letter: A has kind, town and IATA code; F has
    // type, frequency and description; R has name, length, width, surface, lighted and closed. The
    // YSCBX line comes first to check that the whole code is compared, since a match on the first
    // four characters would add "TWR 999.9" to the page.
    dir.write("aptdetail.csv", "# code,record,...\n"
                               "YSCBX,F,TWR,999.9,NOT THIS ONE\n"
                               "YSCB,A,medium airport,Canberra,CBR\n"
                               "YSCB,F,TWR/CTAF,118.7,TWR (CTAF AH)\n"
                               "YSCB,F,ATIS,127.45,ATIS\n"
                               "YSCB,R,12/30,5509,98,Asphalt,1,0\n"
                               "YSCB,R,17/35,10771,148,Asphalt & <grass>,1,0\n");
    QDir().mkpath("airport");
    InfoHtml builder("wpt.csv", dir.path(), "aptdetail.csv");
    QVERIFY(builder.buildPage("YSCB"));
    const QString text = readText("airport/YSCB.html");
    const AirportPage page = readAirportPage(text);
    // Each frequency is type and number, followed by " - " and the description when that adds
    // something. The ATIS line's description repeats its type, so it shrinks to "ATIS 127.45". The
    // order of the file is kept.
    QCOMPARE(page.freq, QString("TWR/CTAF 118.7 - TWR (CTAF AH)\nATIS 127.45"));
    QCOMPARE(page.rwy, QString("12/30 5509 x 98 ft Asphalt, lighted\n17/35 10771 x 148 ft Asphalt & <grass>, lighted"));
    // Kind, town and IATA code are a section the editor shows and keeps.
    QCOMPARE(page.comment, QString("Medium airport, Canberra, IATA CBR"));
    QVERIFY(page.fuel.isEmpty() && page.opr.isEmpty());
    QVERIFY(text.contains("charset=ISO-8859-1"));
    QVERIFY(text.contains("Asphalt &amp; &lt;grass&gt;"));
    // The closing sentence about missing information would be untrue once details are listed, so
    // it has to give way to them.
    QVERIFY(!text.contains("No additional information found"));

    // An airport the file does not list keeps the plain generated page.
    QVERIFY(builder.buildPage("YSSY"));
    const QString plain = readText("airport/YSSY.html");
    QVERIFY(plain.contains("No additional information found"));
    QVERIFY(!plain.contains("<b>Runways</b>"));
}

void TestAirportPages::airportDetailLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("rwy");
    // An empty width drops the " x " part, leaving "2500 ft". The last two fields are the lighted
    // and closed flags, here 0 and 1, so the line ends in "closed" alone.
    QTest::newRow("closed, no width") << QByteArray("X,R,09/27,2500,,Turf,0,1") << "" << "09/27 2500 ft Turf, closed";
    // A length and width of 0 count as unknown and are left out. With no surface either, there is
    // nothing for a comma to separate, so the result is "H1 lighted" and not "H1, lighted".
    QTest::newRow("no length") << QByteArray("X,R,H1,0,0,,1,0") << "" << "H1 lighted";
    // Without a usable length the width 30 is dropped too, as a width alone would read like a
    // length.
    QTest::newRow("length not a number") << QByteArray("X,R,18,abc,30,Grass,0,0") << "" << "18 Grass";
    // A runway line that stops after the length gives no runway at all, rather than one with
    // guessed surface and flags.
    QTest::newRow("too few runway fields") << QByteArray("X,R,18,800") << "" << "";
    // The comparison of type and description ignores case, so "ctaf" adds nothing to "CTAF" and is
    // left out.
    QTest::newRow("type equals description") << QByteArray("X,F,CTAF,126.7,ctaf") << "CTAF 126.7" << "";
    QTest::newRow("no type") << QByteArray("X,F,,122.8,UNICOM") << "122.8 - UNICOM" << "";
    // The test adds the line feed, so the file holds a full CR LF. The CR has to be removed before
    // the description is compared, or "TWR\r" would differ from "TWR" and be shown as a
    // description.
    QTest::newRow("CR LF line end") << QByteArray("X,F,TWR,118.1,TWR\r") << "TWR 118.1" << "";
}

void TestAirportPages::airportDetailLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, freq);
    QFETCH(QString, rwy);
    WorkDir dir;
    dir.write("aptdetail.csv", line + "\n");
    const AirportDetails details = readAirportDetails("aptdetail.csv", "X");
    QCOMPARE(details.frequencies.join('\n'), freq);
    QCOMPARE(details.runways.join('\n'), rwy);
    // A detail file that cannot be found gives empty details, so pages can be built without one.
    QVERIFY(readAirportDetails("missing.csv", "X").isEmpty());
}

void TestAirportPages::defaultPageForMissesAndUnsafeCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("listed");   // the file holds a record with this code
    // The code "0" is refused although it is made of a plain character and the file holds a record
    // for it. It leads to the default page just like a code that is not found.
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("not in file") << "ZZZZ" << false;
    QTest::newRow("parent") << "../x" << true;
    QTest::newRow("slash") << "a/b" << true;
    QTest::newRow("dots") << ".." << true;
    QTest::newRow("backslash") << "a\\b" << true;
    QTest::newRow("nul") << QString("YS") + QChar(0) + "SY" << true;
}

// The generator writes only "airport/<plain code>.html": a code that could
// leave the folder is never matched, even when the file holds it.
void TestAirportPages::defaultPageForMissesAndUnsafeCodes()
{
    QFETCH(QString, code);
    QFETCH(bool, listed);
    WorkDir dir;
    // The folders exist beforehand so that a code such as "a/b" would have a place to write
    // "airport/a/b.html". Otherwise the write could fail for want of a folder and the test would
    // pass for the wrong reason.
    QDir().mkpath("airport/a");
    QDir().mkpath("tmp");
    QByteArray wpt = "10,YSSY,SYDNEY,21,-33.9,151.1,16\n";
    // Rows marked as listed get a real record, so the build must fail because of the code itself
    // and not because the search found nothing.
    if (listed)
        wpt += QString("11,%1,EVIL,0,1,1,16\n").arg(code).toLatin1();
    dir.write("wpt.csv", wpt);
    // The default page goes to its own folder, tmp, which keeps the working folder free for the
    // check at the end that it holds nothing but wpt.csv.
    InfoHtml builder("wpt.csv", dir.path() + "/tmp");
    QVERIFY(!builder.buildPage(code));
    const QString page = readText(dir.path() + "/tmp/default.html");
    QVERIFY(page.startsWith("<html>\n<head>" + QString(kLatin1CharsetMeta)
                            + "</head>\n<body>\n    <b>\n      Default Information\n"));
    QVERIFY(page.contains("    <!--\n    <img src=\"velm_small_logo.png\""));
    // Three places are checked: the airport folder itself, the subfolder that "a/b" would reach,
    // and the working folder, where "../x" would leave "x.html".
    QCOMPARE(QDir("airport").entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir("airport/a").entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{"wpt.csv"});
}

void TestAirportPages::searchOrder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");   // named like a code: skipped
    QTest::addColumn<QString>("found");
    // A found path starting with "0/" is shorthand for the airport folder under the working
    // folder, whose full path is not known until the test runs. It is replaced by the real path
    // further down.
    QTest::newRow("bare file in folder 0 wins")
        << QStringList{"airport/YSSY", "airport/YSSY.html", "one/YSSY", "two/YSSY.htm"} << QStringList() << "0/YSSY";
    QTest::newRow("html before htm") << QStringList{"airport/YSSY.htm", "airport/YSSY.html"} << QStringList()
                                     << "0/YSSY.html";
    // The folder ranks above the ending: one/YSSY.htm wins over two/YSSY, although within one
    // folder the bare name comes before ".htm".
    QTest::newRow("folder 1 before folder 2")
        << QStringList{"two/YSSY", "one/YSSY.htm"} << QStringList() << "one/YSSY.htm";
    QTest::newRow("folder 3") << QStringList{"three/YSSY.html"} << QStringList() << "three/YSSY.html";
    QTest::newRow("folder named like the code")
        << QStringList{"airport/YSSY.htm"} << QStringList{"airport/YSSY", "airport/YSSY.html"} << "0/YSSY.htm";
    QTest::newRow("none") << QStringList() << QStringList{"one/YSSY"} << "";
}

void TestAirportPages::searchOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, found);
    WorkDir dir;
    // The key szHtmlDataPath0 is set to a folder that must not be used for folder 0: the first
    // candidate is still the airport folder. The other three keys are searched in the order of
    // their numbers.
    dir.write("velm.ini", "[Initze]\nszHtmlDataPath0=./three/\nszHtmlDataPath1=./one/\n"
                          "szHtmlDataPath2=two/\nszHtmlDataPath3=./three/\n");
    for (const QString &f : files)
        QVERIFY(writeFile(dir, f, "<html></html>\n"));
    for (const QString &f : folders)
        QVERIFY(QDir().mkpath(f));
    const QString base = QDir(dir.path()).absolutePath();
    const QStringList candidates = infoPageCandidates("YSSY", "velm.ini", dir.path());
    // Four folders with three names each, in the order bare, ".html", ".htm", make 12 candidates.
    // Index 3 is therefore the first name in folder 1, and the last is the ".htm" name in folder
    // 3.
    QCOMPARE(candidates.size(), 12);
    QCOMPARE(candidates.first(), base + "/airport/YSSY");
    QCOMPARE(candidates.at(3), QString("./one/YSSY"));
    QCOMPARE(candidates.last(), QString("./three/YSSY.htm"));
    QString expected = found;
    // Paths from the settings file keep their spelling, so "./one/" gives "./one/YSSY.htm", while
    // folder 0 is given as an absolute path. An empty value stays empty and means that nothing was
    // found.
    if (found.startsWith("0/"))
        expected = base + "/airport/" + found.mid(2);
    else if (!found.isEmpty() && !found.startsWith("two/"))
        expected = "./" + found;
    QCOMPARE(findInfoPage("YSSY", "velm.ini", dir.path()), expected);
    QCOMPARE(CIniFile("velm.ini").Load(), true);
}

void TestAirportPages::unsafeCodesHaveNoCandidates_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("parent") << "../x";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("dots") << "..";
    QTest::newRow("empty") << "";
    QTest::newRow("space") << "YS SY";
}

void TestAirportPages::unsafeCodesHaveNoCandidates()
{
    QFETCH(QString, code);
    WorkDir dir;
    dir.write("x", "outside");
    QVERIFY(writeFile(dir, "airport/a/b", "inside a folder"));
    // The list of candidates is checked as well as the search, because the search alone could come
    // back empty simply for want of a matching file.
    QVERIFY(infoPageCandidates(code, "velm.ini", dir.path() + "/airport").isEmpty());
    QVERIFY(findInfoPage(code, "velm.ini", dir.path() + "/airport").isEmpty());
}

// Only the lines between the markers count; text before a closing marker
// on its line is not taken; lines of any length are read whole.
void TestAirportPages::readerTakesOnlyMarkedLines()
{
    const QString longLine(1000, QChar('x'));
    // ICAO has no closing marker here: the next opening marker ends it, and the text ahead of that
    // marker is dropped. The first lines end in CR LF and later ones in LF, and the CR must not
    // become part of "YSSY".
    const QString text = "<p>before <!--ICAO--> the marker</p>\r\n"
                         "YSSY\r\n"
                         "ignored <!--INFO-->\n"
                         "<b>Sydney</b> Kingsford Smith\n"
                         "<!--RWY-->\n"
                         "16R/34L<br>\n"
                         + longLine + "\n"
                         "07/25 tail <!--/RWY--> after\n"
                         "<!--FREQ-->\n"
                         "<!--/FREQ-->\n"
                         "<!--IMAGE-->\n"
                         "<br>no quotes on this line\n"
                         "<a href=\"img/one.png\"> <img src=\"img/other.png\">\n"
                         "<!--/IMAGE-->\n"
                         "<!--COMMENT-->\n"
                         "unterminated to the end";
    const AirportPage page = readAirportPage(text);
    QCOMPARE(page.icao, QString("YSSY"));
    QCOMPARE(page.info, QString("Sydney Kingsford Smith"));
    // The "<br>" at the line's end is removed and its line feed kept, and the long line arrives in
    // one piece. The text "07/25 tail" shares its line with the closing marker and is left out.
    QCOMPARE(page.rwy, "16R/34L\n" + longLine);
    QCOMPARE(page.freq, QString());
    // The first quoted text on a line is the image path, so the link's target is taken and not the
    // src that follows it. The line without quotes adds no entry.
    QCOMPARE(page.images, QStringList{"img/one.png"});
    // A section still open at the end of the page keeps what was read so far.
    QCOMPARE(page.comment, QString("unterminated to the end"));
    QCOMPARE(page.country, QString());
}

void TestAirportPages::escapedTextRoundTrips()
{
    const AirportPage page = awkwardPage();
    const QString text = writeAirportPage(page);
    // Raw angle brackets from the fields must not reach the page. The markers are also written as
    // tags, which is why the next check counts exactly one closing COMMENT marker: the section's
    // own, with the one in the text escaped.
    QVERIFY(!text.contains("<X>"));
    QVERIFY(!text.contains("<TWR>"));
    QCOMPARE(text.count("<!--/COMMENT-->"), 1);
    compare(readAirportPage(text), page);
    // Written again from what was read: the same page.
    QCOMPARE(writeAirportPage(readAirportPage(text)), text);
}

// The generator's page read into the editor and saved: the editor's heading
// row, no <pre>, no "System generated", line feeds written as "<br>\n".
void TestAirportPages::generatedPageIntoEditorFormat()
{
    // A fixed variation of 3 is passed in, so the expected text can be written out in full without
    // calling the magnetic model.
    const QString position = ::positionText(-12.345, 5.5, 120.9, 3);
    const AirportPage page =
        readAirportPage(generatedAirportPage("FXXX", "TEST & FIELD", "Land", "Region", position));
    QCOMPARE(page.icao, QString("FXXX"));
    QCOMPARE(page.info, QString("TEST & FIELD"));
    QCOMPARE(page.spatial, QString("12.35S 05.50E \n 120ft (3)"));
    QVERIFY(page.freq.isEmpty() && page.opr.isEmpty() && page.images.isEmpty());
    const QString saved = writeAirportPage(page);
    QVERIFY(saved.contains("bgcolor=\"#CCCCFF\""));
    QVERIFY(!saved.contains("#FFFF00"));
    QVERIFY(!saved.contains("<pre>"));
    QVERIFY(!saved.contains("System generated"));
    // The reader turned "<br>" and line feed into a line feed, and the writer turns it back. The
    // generator's and the editor's position lines are thus the same text and do not gather extra
    // breaks with each save.
    QVERIFY(saved.contains("<!--SPATIAL-->\n12.35S 05.50E <br>\n 120ft (3)\n<!--/SPATIAL-->\n"));
    // An empty text section still has an empty line between its markers, whereas an image section
    // without images has its two markers directly after one another.
    QVERIFY(saved.contains("<p><b>Frequencies</b><br>\n<!--FREQ-->\n\n<!--/FREQ-->\n"));
    QVERIFY(saved.endsWith("<p>\n<!--IMAGE-->\n<!--/IMAGE-->\n</body>\n</html>\n"));
}

void TestAirportPages::editorLoadsAndSavesRoundTrip()
{
    WorkDir dir;
    ScriptedPrompts prompts;
    QDir().mkpath("airport");
    {
        // The block destroys the first dialog before the second one is opened, so what the second
        // shows can have come only from the file.
        AptInfoEditorForm form(prompts);
        form.loadAirport("YSSY");
        // The path is set even when no page exists yet, because OK needs to know where to create
        // it. The fields stay empty in that case.
        QCOMPARE(form.pagePath(), QString("airport/YSSY.html"));
        QVERIFY(form.findChild<QLineEdit *>("ICAOLineEdit")->text().isEmpty());
        form.setPage(awkwardPage());
        form.show();
        form.ok_clicked();
        QVERIFY(!form.isVisible());
        // Saving closes the dialog but leaves its result at Rejected, so a caller cannot use the
        // result to tell a save from a cancel.
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
    // No page existed before, so there was nothing to ask about replacing and no failure to
    // report.
    QVERIFY(prompts.asked().isEmpty());
    AptInfoEditorForm again(prompts);
    again.loadAirport("YSSY");
    compare(again.page(), awkwardPage());
    QCOMPARE(again.findChild<QLineEdit *>("NameLineEdit")->text(), awkwardPage().info);
    QCOMPARE(again.findChild<QListWidget *>("ImgListBox")->count(), 3);
}

void TestAirportPages::editorObjectNamesAndTexts()
{
    ScriptedPrompts prompts;
    AptInfoEditorForm form(prompts);
    QCOMPARE(form.objectName(), QString("Form1"));
    QCOMPARE(form.windowTitle(), QString("Form1"));
    QVERIFY(form.width() >= 550 && form.height() >= 550);
    // The object names are the handles by which the other tests find the fields and buttons, so
    // renaming a widget breaks those tests too. The name is passed as the message to show which
    // one is absent.
    for (const char *name : {"ICAOLineEdit", "NameLineEdit", "CountryLineEdit", "RegionLineEdit"})
        QVERIFY2(form.findChild<QLineEdit *>(name), name);
    for (const char *name : {"GeographicMultiLineEdit", "FreqMultiLineEdit", "RwyMultiLineEdit",
                             "CommentMultiLineEdit", "FuelMultiLineEdit", "OprMultiLineEdit"})
        QVERIFY2(form.findChild<QPlainTextEdit *>(name), name);
    const QList<QPair<const char *, const char *>> labels = {
        {"ICAOTextLabel", "ICAO"},           {"NameTextLabel", "Name"},         {"CountryTextLabel", "Country"},
        {"RegionTextLabel", "Region"},       {"GeographicTextLabel", "Geographic info"},
        {"FrequenciesTextLabel", "Frequencies"}, {"RunwaysTextLabel", "Runways"}, {"CommentsTextLabel", "Comments"},
        {"FuelTextLabel", "Fuel"},           {"OperatorTextLabel", "Operator"}, {"ImageTextLabel", "Images"}};
    for (const auto &l : labels)
        QCOMPARE(form.findChild<QLabel *>(l.first)->text(), QString(l.second));
    const QList<QPair<const char *, const char *>> buttons = {
        {"AddButton", "Add"}, {"RemoveButton", "Remove"}, {"OKButton", "OK"}, {"CancelButton", "Cancel"}};
    for (const auto &b : buttons)
        QCOMPARE(form.findChild<QPushButton *>(b.first)->text(), QString(b.second));
    // A name given to the constructor replaces the default "Form1".
    QCOMPARE(AptInfoEditorForm(prompts, nullptr, "aptinfoeditor").objectName(), QString("aptinfoeditor"));
}

void TestAirportPages::editorImagesAddAndRemove()
{
    WorkDir dir;
    ScriptedPrompts prompts;
    AptInfoEditorForm form(prompts);
    auto *list = form.findChild<QListWidget *>("ImgListBox");
    // Answers are queued before the action that uses them, since the prompt is raised inside the
    // click. A file prompt that finds no answer waiting acts as if the pilot had cancelled it.
    prompts.answerFile("airport/img/a.png");
    form.findChild<QPushButton *>("AddButton")->click();
    form.add_clicked();   // cancelled: nothing added
    prompts.answerFile("/photos/b.jpg");
    form.add_clicked();
    // The cancelled prompt is recorded as well, so three prompts stand against two added images.
    QCOMPARE(prompts.asked().size(), 3);
    QCOMPARE(prompts.asked().first().what, QString("open"));
    QCOMPARE(prompts.asked().first().text, QString("Images (*.gif *.jpg *.png *.xpm)"));
    QCOMPARE(form.page().images, (QStringList{"airport/img/a.png", "/photos/b.jpg"}));
    // Adding images does not make one of them current, so removing at this point must leave the
    // list as it is instead of taking the first or last entry.
    form.remove_clicked();   // no current item
    QCOMPARE(list->count(), 2);
    list->setCurrentRow(0);
    form.findChild<QPushButton *>("RemoveButton")->click();
    QCOMPARE(form.page().images, QStringList{"/photos/b.jpg"});
}

// The page cannot be replaced (a folder stands where it would be written):
// the warning names it, the dialog stays open and keeps every edit.
void TestAirportPages::editorKeepsEditsWhenPageCannotBeWritten()
{
    WorkDir dir;
    // A folder cannot be opened or replaced as a page file, which makes the save fail without
    // depending on file permissions.
    QDir().mkpath("airport/YSSY.html");
    ScriptedPrompts prompts;
    AptInfoEditorForm form(prompts);
    form.loadAirport("YSSY");
    form.setPage(awkwardPage());
    form.show();
    form.findChild<QPushButton *>("OKButton")->click();
    // A single prompt means the failure leads straight to the warning, without the question about
    // replacing a page first.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().first().kind, Prompts::Kind::Warning);
    QCOMPARE(prompts.asked().first().caption, QString("Velmora"));
    QCOMPARE(prompts.asked().first().text, QString("Cannot write to file - airport/YSSY.html"));
    QVERIFY(form.isVisible());
    compare(form.page(), awkwardPage());
    QVERIFY(QFileInfo("airport/YSSY.html").isDir());
    // A failed save must also clean up after itself: no temporary or half-written file may be left
    // beside the folder.
    QCOMPARE(QDir("airport").entryList(QDir::Files), QStringList());
}

void TestAirportPages::editorIgnoresUnsafeCode()
{
    WorkDir dir;
    // This file stands where "airport/../x.html" would lead. It holds a valid ICAO section, so if
    // it were loaded its text would show up in the page, and if it were written its bytes would
    // change.
    dir.write("x.html", "<!--ICAO-->\nOUTSIDE\n<!--/ICAO-->\n");
    ScriptedPrompts prompts;
    AptInfoEditorForm form(prompts);
    form.loadAirport("../x");
    QVERIFY(form.page().icao.isEmpty());
    form.setPage(awkwardPage());
    form.ok_clicked();
    // OK with a refused code raises a prompt instead of silently dropping the edits.
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(dir.read("x.html"), QByteArray("<!--ICAO-->\nOUTSIDE\n<!--/ICAO-->\n"));
}

void TestAirportPages::characterReferencesReadBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("named") << "A&eacute;roport &Eacute;cole" << QString::fromUtf8("A\u00e9roport \u00c9cole");
    // The number may be decimal or hexadecimal, with a small or capital X: 233 and xE9 are the
    // same character, and X141 lies beyond Latin-1.
    QTest::newRow("decimal and hexadecimal") << "&#233;t&#xE9; &#X141;" << QString::fromUtf8("\u00e9t\u00e9 \u0141");
    QTest::newRow("beyond Latin-1") << "&hellip; &euro; &apos;" << QString::fromUtf8("\u2026 \u20ac '");
    // References are decoded once. "&amp;eacute;" becomes the text "&eacute;", and a second pass
    // would wrongly turn that into an accented letter.
    QTest::newRow("escaped reference stays text") << "&amp;eacute; &amp;#233;" << "&eacute; &#233;";
    // Character 0, the surrogate value D800 and 12345678, which is above the Unicode limit of
    // 0x10FFFF, name no character. They stay as typed, as do unknown names and a lone "&", so no
    // text disappears.
    QTest::newRow("unknown or invalid kept") << "&nosuch; &#0; &#xD800; &#12345678; & x; &;"
                                             << "&nosuch; &#0; &#xD800; &#12345678; & x; &;";
}

// Every character reference of a page reads as its character, and reads
// the same after the editor wrote it again.
void TestAirportPages::characterReferencesReadBack()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    const AirportPage page = readAirportPage("<!--INFO-->\n" + written + "\n<!--/INFO-->\n");
    QCOMPARE(page.info, read);
    QCOMPARE(readAirportPage(writeAirportPage(page)).info, read);
    WorkDir dir;
    QVERIFY(saveAirportPage("page.html", page));
    // The file is decoded as Latin-1 here, so a character beyond that set reads back correctly
    // only if it was stored as a numeric reference.
    QCOMPARE(readAirportPage(readText("page.html")).info, read);
}

void TestAirportPages::editorKeepsWhatItDidNotShow_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("shownComment");
    QTest::addColumn<QList<QByteArray>>("kept");

    // The kept pieces run across the markers, so they check that the text between two sections
    // still joins them byte for byte, not merely that it is somewhere in the page.
    QTest::newRow("text around the sections")
        << QByteArray("<html><head><title>Mine</title></head><body>\n<h1>My notes</h1>\n<!--INFO-->\nOld name\n"
                      "<!--/INFO-->\n<p>Fuel at the club house</p>\n<!--FREQ-->\n118.1<br>\nCTAF 126.7\n<!--/FREQ-->\n"
                      "<img src=\"runway.jpg\">\n</body></html>\n")
        << "" << QList<QByteArray>{"<title>Mine</title>", "<h1>My notes</h1>\n<!--INFO-->",
                                   "<!--/INFO-->\n<p>Fuel at the club house</p>\n<!--FREQ-->",
                                   "<!--/FREQ-->\n<img src=\"runway.jpg\">\n"};
    // As the generator wrote pages before: kind, town and IATA code outside
    // the sections.
    QTest::newRow("generated page with airport details")
        << QByteArray("<html>\n<body>\n<!--TITLE-->\n<hr>\n<!--ICAO-->\nYSCB\n<!--/ICAO-->\n<!--INFO-->\nCANBERRA\n"
                      "<!--/INFO-->\n<pre>\n<!--SPATIAL-->\n35.31S 149.20E <br>\n 1886ft (-12)\n<!--/SPATIAL-->\n"
                      "</pre>\n<p>Medium airport, Canberra, IATA CBR</p>\n<p><b>Frequencies</b><br>\n<!--FREQ-->\n"
                      "TWR 118.7\n<!--/FREQ-->\n<!--RWY-->\n<!--/RWY-->\n<!--COMMENT-->\n<!--/COMMENT-->\n"
                      "<font size=\"1\">\n<br>System generated from the working folder's airport data.\n"
                      "</font></body>\n</html>\n")
        << "" << QList<QByteArray>{"<p>Medium airport, Canberra, IATA CBR</p>", "TWR 118.7",
                                   "System generated from the working folder's airport data", "<pre>\n<!--SPATIAL-->"};
    // The accented letter and the dash take several bytes each in UTF-8. The page must stay in
    // that charset: rewriting the section as Latin-1 under the same declaration would spoil both.
    QTest::newRow("declared utf-8")
        << QByteArray("<html><head><meta charset=\"utf-8\"></head><body>\n<!--INFO-->\nZ\xc3\xbcrich\n<!--/INFO-->\n"
                      "<!--COMMENT-->\nCaf\xc3\xa9 open \xe2\x80\x93 daily\n<!--/COMMENT-->\n</body></html>\n")
        << QString::fromUtf8("Caf\u00e9 open \u2013 daily")
        << QList<QByteArray>{"<meta charset=\"utf-8\">", "Caf\xc3\xa9 open \xe2\x80\x93 daily"};
    // The line ends around the markers must stay CR LF, including the one between the new name and
    // the closing marker.
    QTest::newRow("CR LF lines")
        << QByteArray("<html>\r\n<body>\r\n<h1>x</h1>\r\n<!--INFO-->\r\nOld\r\n<!--/INFO-->\r\n</body>\r\n</html>\r\n")
        << "" << QList<QByteArray>{"<h1>x</h1>\r\n<!--INFO-->\r\n", "\r\n<!--/INFO-->\r\n</body>"};
}

// OK rewrites only the sections: what the editor did not show stays, in
// the page's own charset.
void TestAirportPages::editorKeepsWhatItDidNotShow()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, shownComment);
    QFETCH(QList<QByteArray>, kept);
    WorkDir dir;
    QVERIFY(writeFile(dir, "airport/YSCB.html", page));
    ScriptedPrompts prompts;
    AptInfoEditorForm form(prompts);
    form.loadAirport("YSCB");
    QCOMPARE(form.page().comment, shownComment);
    // The state is taken before the edit, so it can serve as the expected page later with the name
    // alone changed.
    const AirportPage before = form.page();
    // The new name has one letter that Latin-1 can hold and one it cannot, so the save has to cope
    // with both in each page's charset.
    form.findChild<QLineEdit *>("NameLineEdit")->setText(QString::fromUtf8("Edited name \u00e9 \u0141"));
    form.show();
    form.findChild<QPushButton *>("OKButton")->click();
    // The page has markers, so OK may save at once. The question is meant for pages without them.
    QVERIFY(prompts.asked().isEmpty());
    QVERIFY(!form.isVisible());

    const QByteArray written = dir.read("airport/YSCB.html");
    for (const QByteArray &part : kept)
        QVERIFY2(written.contains(part), part.constData());
    AptInfoEditorForm again(prompts);
    again.loadAirport("YSCB");
    AirportPage expected = before;
    expected.info = QString::fromUtf8("Edited name \u00e9 \u0141");
    // Comparing all fields shows that the edit stayed in its own section, and that sections the
    // page did not have still read as empty.
    compare(again.page(), expected);
    // A page whose surrounding text is preserved needs no backup, so no copy with "~" is left.
    QVERIFY(!QFile::exists("airport/YSCB.html~"));
}

void TestAirportPages::pageWithoutMarkersAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    // The answer is the index of the button: 0 is "Replace" and 1 is "Cancel". -1 stands for
    // closing the question without a choice, and must count as a refusal.
    QTest::newRow("replace") << 0 << true;
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("escape") << -1 << false;
}

// A page the editor cannot read is replaced only when the pilot agrees,
// and is kept beside the new page.
void TestAirportPages::pageWithoutMarkersAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    WorkDir dir;
    const QByteArray handWritten = "<html><body><h1>Bankstown</h1><p>Call the tower early.</p></body></html>\n";
    QVERIFY(writeFile(dir, "airport/YSBK.html", handWritten));
    ScriptedPrompts prompts;
    AptInfoEditorForm form(prompts);
    form.loadAirport("YSBK");
    form.setPage(awkwardPage());
    form.show();
    // The answer has to be queued before the click, because the question is asked and answered
    // while click() is still running.
    prompts.answer(answer);
    form.findChild<QPushButton *>("OKButton")->click();
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(prompts.asked().first().kind, Prompts::Kind::Question);
    QVERIFY(prompts.asked().first().text.contains("airport/YSBK.html~"));
    QCOMPARE(prompts.asked().first().buttons, (QStringList{"Replace", "Cancel"}));
    // On refusal the dialog stays open, so the edits can still be used. It closes only after the
    // page has been replaced.
    QCOMPARE(form.isVisible(), !replaced);
    if (replaced) {
        // The copy must equal the old page byte for byte, since it is the one place where the
        // hand-written text survives.
        QCOMPARE(dir.read("airport/YSBK.html~"), handWritten);
        compare(readAirportPage(readText("airport/YSBK.html")), awkwardPage());
    } else {
        QCOMPARE(dir.read("airport/YSBK.html"), handWritten);
        QVERIFY(!QFile::exists("airport/YSBK.html~"));
        compare(form.page(), awkwardPage());
    }
}

void TestAirportPages::paneReadsPagesInTheirCharset_data()
{
    QTest::addColumn<QByteArray>("page");
    // The byte FC is "ü" in Latin-1 but is not valid UTF-8, so a page without a declaration has to
    // be read as Latin-1 for the name to appear.
    QTest::newRow("undeclared Latin-1") << QByteArray("<html><body><p>Z\xfcrich</p></body></html>");
    QTest::newRow("declared utf-8")
        << QByteArray("<html><head><meta charset=\"utf-8\"></head><body><p>Z\xc3\xbcrich</p></body></html>");
}

// The information pane shows accented names whichever way the page is
// written; a page the editor writes declares its charset.
void TestAirportPages::paneReadsPagesInTheirCharset()
{
    QFETCH(QByteArray, page);
    WorkDir dir;
    QVERIFY(writeFile(dir, "airport/LSZH.html", page));
    ScriptedPrompts prompts;
    const QString path = QDir::current().absoluteFilePath("airport/LSZH.html");
    UTextBrowser pane(prompts);
    pane.setSource(path);
    QCOMPARE(pane.toPlainText().trimmed(), QString::fromUtf8("Z\u00fcrich"));

    AirportPage edited;
    edited.info = QString::fromUtf8("Z\u00fcrich \u0141");
    // Saving directly replaces the file with a newly written page, so even the row that began as
    // UTF-8 ends up declared as ISO-8859-1.
    QVERIFY(saveAirportPage("airport/LSZH.html", edited));
    const QByteArray written = dir.read("airport/LSZH.html");
    QVERIFY(written.contains("charset=ISO-8859-1"));
    // The letter "ü" fits Latin-1 and is stored as the single byte FC. U+0141 does not fit, so it
    // is written as its decimal number, 321.
    QVERIFY(written.contains("Z\xfcrich &#321;"));
    // A new pane is used so that the text must come from the file as it is now and not from what
    // the first pane has already loaded.
    UTextBrowser again(prompts);
    again.setSource(path);
    QVERIFY(again.toPlainText().contains(QString::fromUtf8("Z\u00fcrich \u0141")));
}

// The arguments go to Qt Test, so its usual options, such as naming a single test slot, work here.
// The result is 0 when all tests pass and not 0 otherwise.
int RunAirportPageTests(int argc, char **argv)
{
    TestAirportPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_airportpages.moc"
