/*
 * Checks how g7t and GPX track files turn into tracks of points, and what is made of such data:
 * time texts, course and speed between fixes, and the download tree. The g7t tests build
 * fixed-column lines from text and mostly read them from memory. The GPX comparison test also runs
 * its bytes through Qt's XML reader and demands the same result from both. A test with many cases
 * takes its rows from the function of the same name ending in _data. Expected times of points go
 * through utcSeconds, which puts them on the same count of seconds as the points.
 */
#include "tst_tracking.h"

#include "downloadtree.h"
#include "fixderivation.h"
#include "g7treader.h"
#include "gpxtrackbuilder.h"
#include "gpxtrackreader.h"
#include "trackingtime.h"
#include "waypointtable.h"
#include "workdir.h"

#include <QBuffer>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// A g7t fix line with every field at its place: latitude field at 3-13,
// longitude field at 15-26, date "Www Mmm dd hh:mm:ss yyyy" at 28-51,
// altitude from 54.
QByteArray fixLine(const QByteArray &lat, const QByteArray &lon, const QByteArray &date, const QByteArray &alt)
{
    // The columns hold only while lat is 11 characters, lon 12 and date 24: 3 + 11 + 1 puts the
    // longitude at 15, 15 + 12 + 1 the date at 28, and 28 + 24 + 2 the altitude at 54. A shorter
    // or longer argument shifts every field after it.
    return "T  " + lat + ' ' + lon + ' ' + date + "  " + alt;
}

TrackFileContents readG7t(const QByteArray &bytes)
{
    QBuffer buffer;
    // QBuffer ignores setData once it is open, so the bytes go in before open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readG7tTracks(buffer);
}

// Goes straight to the GPX reader; the choice between the two formats is tested apart, in
// trackFileKind.
TrackFileContents readGpx(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readGpxTracks(buffer);
}

// The same tracks read through Qt's XML reader, the yardstick the
// program's reader is held to.
TrackFileContents readGpxWithXmlReader(const QByteArray &bytes)
{
    GpxTrackBuilder builder;
    QXmlStreamReader xml(bytes);
    // atEnd() also turns true after an error, so the loop stops at the first fault, and hasError()
    // below tells a fault from a normal end.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // name() is the local name without its namespace prefix, so a gpxtpx:hr element
            // arrives here as plain hr.
            const QStringView name = xml.name();
            if (name == u"trk") {
                builder.startTrack();
            } else if (name == u"trkpt") {
                const QXmlStreamAttributes attributes = xml.attributes();
                bool latOk = false, lonOk = false;
                const double lat = attributes.value(QLatin1String("lat")).toDouble(&latOk);
                const double lon = attributes.value(QLatin1String("lon")).toDouble(&lonOk);
                builder.startPoint(latOk, lat, lonOk, lon);
            } else if (builder.inPoint() && name == u"ele") {
                // inPoint() keeps out elevations and times that belong to a wpt or rtept.
                // readElementText reads on to the matching end tag, so the loop never sees the end
                // of ele or time. It raises an error on a child element, which is why the row
                // "element inside time" expects a refusal.
                bool ok = false;
                const double metres = xml.readElementText().trimmed().toDouble(&ok);
                builder.setElevation(ok, metres);
            } else if (builder.inPoint() && name == u"time") {
                // Unlike the elevation, the time is handed over with its surrounding blanks; the
                // row with the self-closing elevation has such a time and still expects its point
                // to be kept.
                builder.setTime(xml.readElementText());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"trkpt")
                builder.endPoint();
            else if (xml.name() == u"trk")
                builder.endTrack();
        }
    }
    // Points gathered before the fault are dropped with the builder. A reader that returned the
    // good part of a broken file would therefore differ from this one.
    if (xml.hasError()) {
        TrackFileContents failed;
        failed.ok = false;
        return failed;
    }
    return builder.finish();
}

// Both readers' results, field by field; empty when they agree.
QString difference(const TrackFileContents &a, const TrackFileContents &b)
{
    // The sizes are compared before any element, here for the tracks and below for the points, so
    // indexing b with a's counts stays in range. Error texts are left out of the comparison, since
    // the XML side sets none.
    if (a.ok != b.ok || a.skipped != b.skipped || a.tracks.size() != b.tracks.size())
        return QStringLiteral("ok %1/%2, skipped %3/%4, tracks %5/%6")
            .arg(a.ok).arg(b.ok).arg(a.skipped).arg(b.skipped).arg(a.tracks.size()).arg(b.tracks.size());
    for (std::size_t t = 0; t < a.tracks.size(); ++t) {
        const auto &p = a.tracks[t].points, &q = b.tracks[t].points;
        if (p.size() != q.size())
            return QStringLiteral("track %1: %2/%3 points").arg(t).arg(p.size()).arg(q.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            // The doubles are compared exactly, not within a tolerance, so both readers must
            // convert a number text to the very same value.
            if (p[i].lat != q[i].lat || p[i].lon != q[i].lon || p[i].dtg != q[i].dtg || p[i].height != q[i].height)
                return QStringLiteral("track %1 point %2 differs").arg(t).arg(i);
        }
    }
    return QString();
}

// Seconds on the program's own count, which starts at 2000-01-01 00:00:00 and is negative before
// that. The time is given as UTC so that the zone of the machine running the tests does not shift
// it.
qint64 utcSeconds(int y, int mo, int d, int h, int mi, int s)
{
    return trackingSeconds(QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()));
}

// g7tTracks expects this very moment, 2005-06-14 11:39:21, in the first point of its rows, so the
// two have to change together.
const QByteArray kDate = "Tue Jun 14 11:39:21 2005";

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not run as
// a test itself: it fills the table for the slot it is named after, which then runs once for each
// row.
class TestTrackFiles : public QObject
{
    Q_OBJECT

private slots:
    void g7tFields_data();
    void g7tFields();
    void g7tFieldPositions();
    void g7tMonthNames_data();
    void g7tMonthNames();
    void g7tYears_data();
    void g7tYears();
    void g7tTracks_data();
    void g7tTracks();
    void gpxTwoTracks();
    void gpxMalformed();
    void gpxReadAsXml_data();
    void gpxReadAsXml();
    void trackFileKind();
    void timeText_data();
    void timeText();
    void derivation_data();
    void derivation();
    void derivationRestarts();
    void downloadTree();
};

void TestTrackFiles::g7tFields_data()
{
    QTest::addColumn<QByteArray>("lat");
    QTest::addColumn<QByteArray>("lon");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");

    // Degrees plus minutes / 60; the sign from the hemisphere letter.
    QTest::newRow("S E (Sydney)") << QByteArray("S33 52.1234") << QByteArray("E151 12.3456")
                                  << -(33 + 52.1234 / 60) << 151 + 12.3456 / 60;
    QTest::newRow("N E") << QByteArray("N47 24.3567") << QByteArray("E008 32.8907") << 47 + 24.3567 / 60
                         << 8 + 32.8907 / 60;
    // With zero degrees the sign can come only from the letter: W000 27.5400 has to give -0.459,
    // although the number 000 carries no sign.
    QTest::newRow("N W") << QByteArray("N51 28.6500") << QByteArray("W000 27.5400") << 51 + 28.65 / 60
                         << -(27.54 / 60);
    QTest::newRow("S W") << QByteArray("S34 36.0000") << QByteArray("W058 22.5000") << -34.6 << -58.375;
    // A longitude is east only for "E": any other letter counts as west.
    QTest::newRow("unknown longitude letter") << QByteArray("N10 00.0000") << QByteArray("X010 30.0000")
                                              << 10.0 << -10.5;
    // Minutes that are no number count as 0 and the degrees still stand, so N10 ab.cdef reads as
    // 10.0.
    QTest::newRow("non-numeric minutes") << QByteArray("N10 ab.cdef") << QByteArray("E010 30.0000") << 10.0
                                         << 10.5;
}

void TestTrackFiles::g7tFields()
{
    QFETCH(QByteArray, lat);
    QFETCH(QByteArray, lon);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const G7tFix f = parseG7tFixLine(fixLine(lat, lon, kDate, "  437"));
    // The tolerance leaves room for rounding in the last bits. On a failure the value is printed
    // with 17 significant digits, enough to show such a small difference.
    QVERIFY2(qAbs(f.lat - latitude) < 1e-12, qPrintable(QString::number(f.lat, 'g', 17)));
    QVERIFY2(qAbs(f.lon - longitude) < 1e-12, qPrintable(QString::number(f.lon, 'g', 17)));
}

void TestTrackFiles::g7tFieldPositions()
{
    // The worked example: -33.868723, 151.205760.
    const G7tFix f = parseG7tFixLine(fixLine("S33 52.1234", "E151 12.3456", "Mon Jan 05 07:08:09 2005", "1234.9"));
    QCOMPARE(QString::number(f.lat, 'f', 6), QString("-33.868723"));
    QCOMPARE(QString::number(f.lon, 'f', 6), QString("151.205760"));
    QCOMPARE(f.year, 2005);   // "05" at 50-51
    QCOMPARE(f.month, 1);
    QCOMPARE(f.day, 5);
    QCOMPARE(f.hour, 7);
    QCOMPARE(f.minute, 8);
    QCOMPARE(f.second, 9);
    QCOMPARE(f.altitude, 1234);   // fraction dropped
    // An altitude field no int holds (found by fuzzing) reads as 0.
    for (const char *huge : {"3e180", "-9e99", "1e6  "})
        QCOMPARE(parseG7tFixLine(fixLine("S33 52.1234", "E151 12.3456", kDate, huge)).altitude, 0);
    QCOMPARE(parseG7tFixLine(fixLine("S33 52.1234", "E151 12.3456", kDate, "-9999")).altitude, -9999);
    // A line that ends early reads the missing fields as 0.
    const G7tFix shortLine = parseG7tFixLine("T  S33 52.1234 E151 12.3456 Mon Jan 05 07");
    QCOMPARE(shortLine.hour, 7);
    QCOMPARE(shortLine.minute, 0);
    QCOMPARE(shortLine.year, 2000);
    QCOMPARE(shortLine.altitude, 0);
}

void TestTrackFiles::g7tMonthNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("month");
    QTest::newRow("JAN") << QByteArray("JAN") << 1;
    QTest::newRow("jan") << QByteArray("jan") << 1;
    QTest::newRow("Dec") << QByteArray("Dec") << 12;
    QTest::newRow("sEp") << QByteArray("sEp") << 9;
    // Month 0 marks an unknown name. It makes no valid date, so the file reader skips such a fix,
    // as the row "invalid dates skipped" in g7tTracks_data shows.
    QTest::newRow("no month") << QByteArray("XYZ") << 0;
}

void TestTrackFiles::g7tMonthNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, month);
    // The name must be three letters long, or the day and everything after it would move out of
    // their columns.
    const G7tFix f = parseG7tFixLine(fixLine("S33 52.1234", "E151 12.3456", "Tue " + name + " 14 11:39:21 2005", "0"));
    QCOMPARE(f.month, month);
}

// The transfer helper writes the whole year: a receiver hit by the week
// roll-over dates its fixes in 1999, and 2100 is no year 2000. Files that
// hold only the last two digits are read as years after 2000.
void TestTrackFiles::g7tYears_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<qint64>("dtg");
    // This moment lies before 2000, so its dtg is negative.
    QTest::newRow("1999") << QByteArray("Sun Aug 22 23:59:47 1999") << 1999 << utcSeconds(1999, 8, 22, 23, 59, 47);
    // From 2000 to this date there are 36584 days, or 3160857600 seconds. That is more than a
    // signed 32-bit number holds (2147483647), so the row also checks that the count is kept
    // wider.
    QTest::newRow("2100") << QByteArray("Mon Mar 01 00:00:00 2100") << 2100 << utcSeconds(2100, 3, 1, 0, 0, 0);
    QTest::newRow("2005") << QByteArray("Tue Jun 14 11:39:21 2005") << 2005 << utcSeconds(2005, 6, 14, 11, 39, 21);
    // Three blanks stand in front of 05 so that the date still fills 24 characters and the two
    // digits land at 50-51.
    QTest::newRow("two digits only") << QByteArray("Tue Jun 14 11:39:21   05") << 2005
                                     << utcSeconds(2005, 6, 14, 11, 39, 21);
    // A year field that is not four digits falls back to its last two: xx99 becomes 2000 + 99.
    QTest::newRow("not four digits") << QByteArray("Tue Jun 14 11:39:21 xx99") << 2099
                                     << utcSeconds(2099, 6, 14, 11, 39, 21);
}

void TestTrackFiles::g7tYears()
{
    QFETCH(QByteArray, date);
    QFETCH(int, year);
    QFETCH(qint64, dtg);
    const QByteArray line = fixLine("S33 52.1234", "E151 12.3456", date, "100");
    QCOMPARE(parseG7tFixLine(line).year, year);
    const TrackFileContents c = readG7t("N  1\n" + line + "\n");
    // The line goes through the file reader as well, to check that the year also reaches the
    // stored time and that no such fix is skipped as invalid.
    QCOMPARE(c.skipped, 0);
    // QCOMPARE leaves the function when it fails, so front() below is not reached with an empty
    // list.
    QCOMPARE(c.tracks.size(), std::size_t(1));
    QCOMPARE(c.tracks.front().points.front().dtg, dtg);
}

void TestTrackFiles::g7tTracks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("pointsPerTrack");
    QTest::addColumn<int>("skipped");

    // This line ends in a carriage return and line feed, the others in a line feed alone. The
    // altitude is the last field, so the return must not spoil the 100 that g7tTracks expects.
    const QByteArray t = fixLine("S33 52.1234", "E151 12.3456", kDate, "100") + "\r\n";
    const QByteArray badDate = fixLine("S33 52.1234", "E151 12.3456", "Tue XYZ 14 11:39:21 2005", "100") + "\n";
    const QByteArray feb30 = fixLine("S33 52.1234", "E151 12.3456", "Tue Feb 30 11:39:21 2005", "100") + "\n";
    // The H line is neither a header nor a fix and does not count as skipped.
    QTest::newRow("two tracks") << "H  header\nN  track 1\n" + t + t + "N  track 2\n" + t << QList<int>{2, 1} << 0;
    // The line after a header is that track's first line: a second header
    // there is passed over and its fixes stay in the first track.
    QTest::newRow("header after header") << "N 1\nN 2\n" + t + t << QList<int>{2} << 0;
    // The line after a header is read as a fix when it is one.
    QTest::newRow("fix right after header") << "N 1\n" + t << QList<int>{1} << 0;
    // N 1 opens a track and N 2 is passed over as its first line. N 3 is a header again, and the
    // fix follows it. The track without fixes is not kept, so one track remains.
    QTest::newRow("header with no fixes") << "N 1\nN 2\nN 3\n" + t << QList<int>{1} << 0;
    // Fixes before any header make a track of their own (never trip 0).
    QTest::newRow("fixes before a header") << t + "N 1\n" + t + t << QList<int>{1, 2} << 0;
    // Month XYZ and 30 February are both counted in skipped. They do not split the track: the good
    // fixes on either side stay together.
    QTest::newRow("invalid dates skipped") << "N 1\n" + t + badDate + feb30 + t << QList<int>{2} << 2;
    // Found by fuzzing: positions off the earth were stored as they read.
    const QByteArray east380 = fixLine("N00 30.0000", "E380 00.0000", kDate, "0") + "\n";
    // Each of the two lines has one coordinate in range and one out of it: latitude 0.5 with
    // longitude 380, and latitude 95 with longitude 151.2. Either one out of range is enough to
    // drop the fix.
    const QByteArray north95 = fixLine("N95 00.0000", "E151 12.3456", kDate, "0") + "\n";
    QTest::newRow("positions off the earth skipped") << "N 1\n" + t + east380 + north95 << QList<int>{1} << 2;
    // The file ends in a bare N without a line end; it adds no empty track.
    QTest::newRow("header at the end") << t + "N" << QList<int>{1} << 0;
    QTest::newRow("empty") << QByteArray() << QList<int>{} << 0;
}

void TestTrackFiles::g7tTracks()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, pointsPerTrack);
    QFETCH(int, skipped);
    const TrackFileContents c = readG7t(file);
    QVERIFY(c.ok);
    QList<int> counts;
    for (const RecordedTrack &track : c.tracks)
        counts << int(track.points.size());
    QCOMPARE(counts, pointsPerTrack);
    QCOMPARE(c.skipped, skipped);
    // In every row that yields a track, the first fix kept is the line t from g7tTracks_data, so
    // one date and height serve for them all. A new row has to start the same way.
    if (!c.tracks.empty()) {
        const TrackPoint &p = c.tracks.front().points.front();
        QCOMPARE(p.dtg, utcSeconds(2005, 6, 14, 11, 39, 21));
        QCOMPARE(p.height, 100);
    }
}

void TestTrackFiles::gpxTwoTracks()
{
    // The wpt and rtept times lie outside any trkpt and must add neither points nor skips. The
    // first trk has two segments, which are joined into one track of three points.
    const QByteArray gpx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        " <wpt lat=\"1\" lon=\"1\"><time>2005-06-14T10:00:00Z</time></wpt>\n"
        " <trk><name>first</name>\n"
        "  <trkseg>\n"
        "   <trkpt lat=\"-33.86881\" lon=\"151.20934\"><ele>100.0</ele><time>2005-06-14T11:39:21Z</time></trkpt>\n"
        "   <trkpt lat=\"-33.86\" lon=\"151.21\"><ele>30.48</ele><time>2005-06-14T11:40:21.500Z</time></trkpt>\n"
        "  </trkseg>\n"
        "  <trkseg><trkpt lat=\"-33.85\" lon=\"151.22\"><time>2005-06-14T21:41:21+10:00</time></trkpt></trkseg>\n"
        " </trk>\n"
        " <rte><rtept lat=\"5\" lon=\"5\"><time>2005-06-14T10:00:00Z</time></rtept></rte>\n"
        " <trk><trkseg>\n"
        "   <trkpt lat=\"47.5\" lon=\"-8.5\"><ele>-10</ele><time>2030-01-01T00:00:00Z</time></trkpt>\n"
        "   <trkpt lat=\"47.6\" lon=\"-8.5\"><ele>500</ele></trkpt>\n"
        "   <trkpt lat=\"95\" lon=\"-8.5\"><time>2030-01-01T00:00:05Z</time></trkpt>\n"
        " </trkseg></trk>\n"
        "</gpx>\n";
    const TrackFileContents c = readGpx(gpx);
    QVERIFY2(c.ok, qPrintable(c.error));
    QCOMPARE(int(c.tracks.size()), 2);
    // The two skipped points are in the second track, which keeps its one good point.
    QCOMPARE(c.skipped, 2);   // no time; latitude beyond 90
    const auto &first = c.tracks[0].points;
    QCOMPARE(int(first.size()), 3);
    QCOMPARE(first[0].lat, -33.86881);
    QCOMPARE(first[0].lon, 151.20934);
    QCOMPARE(first[0].height, 328);   // 100 m = 328.08 ft
    // The fraction of a foot is dropped, so a product that came out just under 100 would show up
    // here as 99.
    QCOMPARE(first[1].height, 100);   // 30.48 m = 100 ft exactly
    QCOMPARE(first[2].height, 0);     // no <ele>
    QCOMPARE(first[0].dtg, utcSeconds(2005, 6, 14, 11, 39, 21));
    QCOMPARE(first[1].dtg, utcSeconds(2005, 6, 14, 11, 40, 21));   // fraction dropped
    QCOMPARE(first[2].dtg, utcSeconds(2005, 6, 14, 11, 41, 21));   // +10:00 taken off
    const auto &second = c.tracks[1].points;
    QCOMPARE(int(second.size()), 1);
    // -10 m is -32.8 ft; dropping the fraction goes towards zero and gives -32, where rounding
    // down would give -33.
    QCOMPARE(second[0].height, -32);   // -10 m
    QCOMPARE(second[0].dtg, utcSeconds(2030, 1, 1, 0, 0, 0));
}

void TestTrackFiles::gpxMalformed()
{
    const TrackFileContents c =
        readGpx("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2005-06-14T11:39:21Z</time></trkpt>\n<oops></gpx>");
    QVERIFY(!c.ok);
    QVERIFY(c.tracks.empty());
    QVERIFY2(c.error.startsWith("Line 2"), qPrintable(c.error));
}

// Plain files as receivers write them and every other form of XML are read
// as Qt's XML reader reads them, and faults of well-formedness refused.
void TestTrackFiles::gpxReadAsXml_data()
{
    QTest::addColumn<QByteArray>("gpx");
    QTest::addColumn<int>("points");   // -1: not well-formed

    const QByteArray point = "<trkpt lat=\"-33.9\" lon=\"151.2\"><ele>10</ele><time>2005-06-14T11:39:21Z</time></trkpt>";
    // Wraps a body in one track with one segment, so that a row shows only what is special about
    // it.
    const auto doc = [](const QByteArray &body) { return "<gpx><trk><trkseg>" + body + "</trkseg></trk></gpx>"; };
    QTest::newRow("declaration, comments, entities in a name")
        << QByteArray("\xEF\xBB\xBF<?xml version='1.0' encoding=\"UTF-8\" standalone=\"yes\"?>\n<!-- log -->\n"
                      "<?xml-stylesheet href=\"a.xsl\"?><gpx><trk><name>A &amp; B &lt;1&gt;</name><trkseg>")
               + point + "<!-- gap --></trkseg></trk></gpx>\n<!-- end -->\n"
        << 1;
    QTest::newRow("namespace prefixes as receivers write them")
        << QByteArray("<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:gpxtpx=\"urn:tpx\" "
                      "xmlns:xsi=\"urn:xsi\" xsi:schemaLocation=\"a b\"><trk><trkseg>"
                      "<trkpt lat=\"1\" lon=\"2\"><time>2005-06-14T11:39:21Z</time><extensions>"
                      "<gpxtpx:TrackPointExtension><gpxtpx:hr>90</gpxtpx:hr></gpxtpx:TrackPointExtension>"
                      "</extensions></trkpt></trkseg></trk></gpx>")
        << 1;
    // The first point has no time and is not kept. In the second the empty ele gives no number,
    // which costs the height but not the point.
    QTest::newRow("self-closing point and elevation")
        << doc("<trkpt lat=\"1\" lon=\"2\"/><trkpt lat='3' lon='4'><ele/><time> 2005-06-14T11:39:21Z </time></trkpt>")
        << 1;
    QTest::newRow("blanks inside attribute values and tags")
        << doc("<trkpt lat=\" 1.5\t\" lon =\"2\n\" ><ele >\n12.5\n</ele ><time>2005-06-14T11:39:21Z</time></trkpt >")
        << 1;
    QTest::newRow("a track closed inside its point") << doc("<trkpt lat=\"1\" lon=\"2\"><trk></trk>"
                                                            "<time>2005-06-14T11:39:21Z</time></trkpt>")
                                                    << 0;
    QTest::newRow("zone offset") << doc("<trkpt lat=\"1\" lon=\"2\"><time>2005-06-14T21:39:21+10:00</time></trkpt>")
                                 << 1;
    // The name holds the bytes C9 and E9, which are letters in ISO-8859-1 but do not form valid
    // UTF-8 here, so the file can be read only by heeding the encoding it declares.
    QTest::newRow("Latin-1 file") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx><trk><name>\xC9t\xE9</name>"
                                                "<trkseg>")
            + point + "</trkseg></trk></gpx>"
                                  << 1;
    // utf16() gives two-byte units in the byte order of the machine, and the mark FF FE announces
    // little-endian, so the row fits a little-endian host.
    const QString wide = QString::fromLatin1(doc(point));
    QTest::newRow("UTF-16 file with its mark")
        << QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2)
        << 1;
    QTest::newRow("document type") << "<!DOCTYPE gpx>" + doc(point) << 1;
    QTest::newRow("CDATA time") << doc("<trkpt lat=\"1\" lon=\"2\"><time><![CDATA[2005-06-14T11:39:21Z]]></time></trkpt>")
                                << 1;
    // &#45; is the minus sign, so the latitude is -1. The point count alone would not show a lost
    // sign; the comparison with the XML reader does.
    QTest::newRow("character reference in a latitude")
        << doc("<trkpt lat=\"&#45;1\" lon=\"2\"><time>2005-06-14T11:39:21Z</time></trkpt>") << 1;
    QTest::newRow("plus sign") << doc("<trkpt lat=\"+1\" lon=\"2\"><time>2005-06-14T11:39:21Z</time></trkpt>")
                               << 1;
    // The text on both sides of the comment has to be joined to 2005-06-14T11:39:21Z.
    QTest::newRow("comment inside time")
        << doc("<trkpt lat=\"1\" lon=\"2\"><time>2005-06-14T11:39<!-- x -->:21Z</time></trkpt>") << 1;
    QTest::newRow("undeclared prefix") << doc("<p:trkpt lat=\"1\" lon=\"2\"/>") << -1;
    QTest::newRow("element inside time")
        << doc("<trkpt lat=\"1\" lon=\"2\"><time><b>2005</b></time></trkpt>") << -1;
    QTest::newRow("mismatched end tag") << QByteArray("<gpx><trk></gpx></trk>") << -1;
    QTest::newRow("twice the same attribute") << doc("<trkpt lat=\"1\" lat=\"2\" lon=\"2\"/>") << -1;
    QTest::newRow("text after the root") << doc(point) + "x" << -1;
    QTest::newRow("second root") << doc(point) + "<gpx/>" << -1;
    // The first 40 characters end right after the attribute name lon, inside the first trkpt tag.
    QTest::newRow("cut short") << doc(point).left(40) << -1;
    QTest::newRow("declaration late") << " <?xml version=\"1.0\"?>" + doc(point) << -1;
    QTest::newRow("double dash in a comment") << "<!-- a -- b -->" + doc(point) << -1;
    QTest::newRow("bare ampersand") << doc("<trk><name>A & B</name></trk>") << -1;
}

void TestTrackFiles::gpxReadAsXml()
{
    QFETCH(QByteArray, gpx);
    QFETCH(int, points);
    const TrackFileContents read = readGpx(gpx);
    const QString diff = difference(read, readGpxWithXmlReader(gpx));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // The comparison above only shows that the two readers agree. The expected outcome and count
    // of the row pin down what they agree on.
    QCOMPARE(read.ok, points >= 0);
    int kept = 0;
    for (const RecordedTrack &t : read.tracks)
        kept += int(t.points.size());
    if (points >= 0)
        QCOMPARE(kept, points);
}

void TestTrackFiles::trackFileKind()
{
    WorkDir dir;
    dir.write("a.g7t", "N 1\n" + fixLine("S33 52.1234", "E151 12.3456", kDate, "0") + "\n");
    // A byte order mark, blanks and a line break come before the first tag, and the test of the
    // content has to look past them.
    dir.write("b.g7t", "\xEF\xBB\xBF  \n<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2005-06-14T11:39:21Z</time>"
                       "</trkpt></trkseg></trk></gpx>");
    const TrackFileContents a = readTrackFile("a.g7t");
    QVERIFY(a.ok);
    QCOMPARE(a.tracks.front().points.front().lon, 151 + 12.3456 / 60);
    const TrackFileContents b = readTrackFile("b.g7t");   // GPX by its content, whatever the name
    QVERIFY(b.ok);
    QCOMPARE(b.tracks.front().points.front().lon, 2.0);
    const TrackFileContents missing = readTrackFile("missing.gpx");
    QVERIFY(!missing.ok);
    QVERIFY(missing.error.contains("missing.gpx"));
}

// Expected texts from Python's datetime(2000, 1, 1) + timedelta(seconds=s).
void TestTrackFiles::timeText_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("epoch") << qint64(0) << "2000-01-01 00:00:00";
    QTest::newRow("a second before") << qint64(-1) << "1999-12-31 23:59:59";
    // 31 days of January and 28 of February make 59 days, and 59 * 86400 = 5097600.
    QTest::newRow("leap day") << qint64(5097600) << "2000-02-29 00:00:00";
    QTest::newRow("1970") << qint64(-946684800) << "1970-01-01 00:00:00";
    QTest::newRow("2069") << qint64(2200000000) << "2069-09-17 23:06:40";
    QTest::newRow("last of year 9999") << qint64(252455615999) << "9999-12-31 23:59:59";
    QTest::newRow("year 10000") << qint64(252455616000) << "10000-01-01 00:00:00";
}

void TestTrackFiles::timeText()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(trackingTimeText(seconds), text);
    // Texts are 19 characters long up to the year 9999. Year 10000 takes 20, so that row checks
    // only the writing and not the way back.
    if (text.size() == 19)
        QCOMPARE(trackingSeconds(parseTrackingTimeText(text)), seconds);
}

void TestTrackFiles::derivation_data()
{
    QTest::addColumn<double>("lat0");
    QTest::addColumn<double>("lon0");
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("course");
    QTest::addColumn<int>("speed");

    // 0.01 degree is 0.6 nm; in 60 s that is 36 kt. (Adding a second to the
    // interval, as a plain 60 nm-per-degree sum over 61 s would, gives 35.)
    QTest::newRow("north on the equator") << 0.0 << 0.0 << 0.01 << 0.0 << 60 << 0 << 36;
    QTest::newRow("south") << 0.01 << 0.0 << 0.0 << 0.0 << 60 << 180 << 36;
    QTest::newRow("east") << 0.0 << 0.0 << 0.0 << 0.01 << 60 << 90 << 36;
    QTest::newRow("west") << 0.0 << 0.01 << 0.0 << 0.0 << 60 << 270 << 36;
    QTest::newRow("north on the prime meridian") << 51.0 << 0.0 << 51.01 << 0.0 << 60 << 0 << 36;
    // Course 999 stands for no course. It comes with speed 0 when the position is the same or the
    // time did not advance.
    QTest::newRow("same position") << -33.0 << 151.0 << -33.0 << 151.0 << 60 << 999 << 0;
    QTest::newRow("no time between") << -33.0 << 151.0 << -33.1 << 151.0 << 0 << 999 << 0;
    QTest::newRow("time backwards") << -33.0 << 151.0 << -33.1 << 151.0 << -5 << 999 << 0;
    // Equal steps in latitude and longitude at 60 N: the east step is half
    // as long (cos 60), so the course is atan(0.5) = 26.6 degrees and the
    // distance sqrt(0.6^2 + 0.3^2) = 0.671 nm: 40 kt in 60 s.
    QTest::newRow("north-east at 60 N") << 60.0 << 10.0 << 60.01 << 10.01 << 60 << 26 << 40;
    // One degree is 60 nm, which in 60 s would be 3600 kt. The speed is dropped to 0, but the
    // course is still given.
    QTest::newRow("too fast") << 0.0 << 0.0 << 1.0 << 0.0 << 60 << 0 << 0;
    // 0.0005 degree is 0.03 nm, which in 1 s is 108 kt: the step is too small for a course but
    // still gives a speed.
    QTest::newRow("moved less than 0.001 degree") << 0.0 << 0.0 << 0.0005 << 0.0 << 1 << 999 << 108;
}

void TestTrackFiles::derivation()
{
    QFETCH(double, lat0);
    QFETCH(double, lon0);
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(int, seconds);
    QFETCH(int, course);
    QFETCH(int, speed);
    FixDerivation d;
    // The first fix has nothing to be measured against and gives course 0, not the 999 used for
    // two fixes without a course.
    const FixMotion first = d.next(lat0, lon0, 1000);
    QCOMPARE(first.course, 0);
    QCOMPARE(first.speed, 0);
    const FixMotion m = d.next(lat1, lon1, 1000 + seconds);
    QCOMPARE(m.course, course);
    QCOMPARE(m.speed, speed);
}

void TestTrackFiles::derivationRestarts()
{
    FixDerivation d;
    d.next(0.0, 0.0, 0);
    d.reset();
    // A new track starts from nothing, not from the last flight's fix.
    const FixMotion m = d.next(0.01, 0.0, 60);
    QCOMPARE(m.course, 0);
    // The speed is what shows the reset. Without it the step of 0.6 nm in 60 s would give 36 kt,
    // while the course would be 0 either way.
    QCOMPARE(m.speed, 0);
}

void TestTrackFiles::downloadTree()
{
    WorkDir dir;
    dir.write("gps-wpt.csv", "0, HOME, Home field, -1, -33.8688, 151.2093, 32\n"
                             "0, FAR, Far away, -1, 5.5, -120.25, 32\n");
    WaypointTable gps;
    QVERIFY(gps.load("gps-wpt.csv"));
    // Trips whose earliest fix is 0 s, 61 s, and 1 day 1 hour 1 minute after 2000.
    const DatabaseTreeNode root = buildDownloadTree({{7, 0}, {8, 61}, {9, 90060}}, gps);
    QCOMPARE(root.text, QString("Download"));
    QCOMPARE(int(root.children.size()), 3);
    QCOMPARE(root.children[0].text, QString("Route"));
    QVERIFY(root.children[0].children.empty());
    const DatabaseTreeNode &track = root.children[1];
    QCOMPARE(track.text, QString("Track"));
    QStringList labels, trips;
    for (const DatabaseTreeNode &n : track.children) {
        labels << n.text;
        QCOMPARE(int(n.children.size()), 1);
        trips << n.children[0].text;
    }
    // The extra brackets are needed because the preprocessor would otherwise split the braced list
    // at its commas into further macro arguments.
    QCOMPARE(labels, (QStringList{"20000101 00:00", "20000101 00:01", "20000102 01:01"}));
    QCOMPARE(trips, (QStringList{"trip:7", "trip:8", "trip:9"}));
    const DatabaseTreeNode &wpt = root.children[2];
    QCOMPARE(wpt.text, QString("Waypoint"));
    QCOMPARE(int(wpt.children.size()), 2);
    QCOMPARE(wpt.children[0].text.trimmed(), QString("HOME"));
    QCOMPARE(wpt.children[0].children[0].text, QString("info:") + gps.record(0).info);
    // Six significant digits turn 151.2093 into 151.209. Each number is right-aligned in 7
    // characters, so 5.5 below gets four blanks, while -33.8688 with its 8 stays whole.
    QCOMPARE(wpt.children[0].children[1].text, QString("coor:-33.8688 151.209"));
    QCOMPARE(wpt.children[1].children[1].text, QString("coor:    5.5 -120.25"));

    const DatabaseTreeNode empty = buildDownloadTree({}, WaypointTable());
    // The Track node is there even without trips, so its place as the second child does not
    // change.
    QVERIFY(empty.children[1].children.empty());
}

// Returns what qExec reports, 0 when every test passed. The generated moc code is included after
// the class because Q_OBJECT is used in a source file, and that code needs the full class
// definition.
int runTrackFileTests(int argc, char **argv)
{
    TestTrackFiles t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_trackfiles.moc"
