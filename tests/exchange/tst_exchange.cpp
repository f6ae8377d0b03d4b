// GPX routes and Garmin flight plans: round trips through both formats,
// the flight plan's schema rules, imports of unknown points and damaged
// files.

#include "exchangefile.h"
#include "fplroute.h"
#include "gpxroute.h"
#include "route.h"
#include "routeentries.h"
#include "routeexchange.h"
#include "userwaypointfile.h"
#include "waypointtable.h"
#include "workdir.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTest>
#include <QXmlStreamReader>

#include <thread>

namespace {

// Index 0 is the region record (the empty slot of a route). The others:
// an airport, a VOR, an NDB and a user point, and a second "SY" VOR on the
// other side of the world that an import must not take for the first.
const QByteArray kWaypoints =
    "-1,_rgn,Australia,0,90.000000,0.000000,0\n"
    "3001,YSSY,Sydney Kingsford Smith,21,-33.946098,151.177002,1\n"
    "3002,SY,Sydney VOR,0,-33.942500,151.182222,2\n"
    "3003,BK,Bankstown NDB,0,-33.918889,150.985833,4\n"
    "3004,LAKE1,Lake Burragorang,0,-34.050000,150.400000,8\n"
    "3005,SY,Seeb VOR,0,23.590000,58.280000,2\n"
    "3006,AU-0012,Small strip,2300,-35.100000,149.000000,16\n";

struct Table
{
    Table()
    {
        dir.write(QStringLiteral("wpt.csv"), kWaypoints);
        waypoints.load(dir.path() + QStringLiteral("/wpt.csv"));
    }
    WorkDir dir;
    WaypointTable waypoints;
};

QList<QString> childNames(const QByteArray &xml, const QString &parent)
{
    // The element names directly below every `parent` element, one list per
    // parent joined by "|".
    QList<QString> lists;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == parent) {
            QStringList names;
            while (r.readNextStartElement()) {
                names << r.name().toString();
                r.skipCurrentElement();
            }
            lists << names.join(QLatin1Char('|'));
        }
    }
    return lists;
}

// Text of every element of this name, in document order.
QStringList texts(const QByteArray &xml, const QString &element)
{
    QStringList result;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == element)
            result << r.readElementText();
    }
    return result;
}

} // namespace

class TestExchange : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void gpxCarriesNamesKindsAndElevation();
    void fplFollowsSchemaRules();
    void fplKeepsTheSameWaypointOnce();
    void fplWritesAccentedLettersPlain_data();
    void fplWritesAccentedLettersPlain();
    void importAddsUnknownPointsAsUserWaypoints();
    void importRefusesTooManyPoints();
    void damagedFile_data();
    void damagedFile();
    void userWaypointFileKeepsEarlierOnes();
    void concurrentAppendsLoseNothing();
    void userWaypointTextReadsBack_data();
    void userWaypointTextReadsBack();
};

void TestExchange::roundTrip_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("gpx") << QStringLiteral("route.gpx");
    QTest::newRow("fpl") << QStringLiteral("route.fpl");
}

// An airport, a VOR, an NDB and a user point come back as the same four
// waypoints of the table, nothing added, the route changed with an undo.
void TestExchange::roundTrip()
{
    QFETCH(QString, fileName);
    Table t;
    const Route original = routeOf({1, 2, 3, 4});
    const QString path = t.dir.path() + QLatin1Char('/') + fileName;
    const ExchangeRoute exported = RouteExchange::fromRoute(original, t.waypoints, QStringLiteral("Sydney local"));
    QCOMPARE(exported.points.size(), 4);
    QCOMPARE(ExchangeFile::write(path, exported, ExchangeFile::formatOfName(path)), QString());

    const ExchangeReadResult read = ExchangeFile::read(path);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.route.points.size(), 4);
    const QList<ExchangeKind> kinds{ExchangeKind::Airport, ExchangeKind::Vor, ExchangeKind::Ndb, ExchangeKind::User};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(read.route.points.at(k).kind, kinds.at(k));

    Route route = routeOf({5});
    const int before = t.waypoints.count();
    const RouteExchange::ImportResult result = RouteExchange::importInto(read.route, route, t.waypoints);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(entriesOf(route), QList<int>({1, 2, 3, 4}));
    QCOMPARE(result.matched, QStringList({"YSSY", "SY", "BK", "LAKE1"}));
    QVERIFY(result.added.isEmpty());
    QCOMPARE(t.waypoints.count(), before);
    QVERIFY(!route.isSaved());
    QVERIFY(route.undo());
    QCOMPARE(entriesOf(route), QList<int>({5}));
}

void TestExchange::gpxCarriesNamesKindsAndElevation()
{
    Table t;
    const QByteArray gpx = writeGpxRoute(RouteExchange::fromRoute(routeOf({1, 2}), t.waypoints, "Hop"));
    QVERIFY(gpx.contains("xmlns=\"http://www.topografix.com/GPX/1/1\""));
    QVERIFY(gpx.contains("version=\"1.1\""));
    QCOMPARE(childNames(gpx, "rte"), QList<QString>({"name|rtept|rtept"}));
    // wptType's order (GPX 1.1 schema): ele before name, desc, type; the
    // VOR's elevation is not known (0) and is left out.
    QCOMPARE(childNames(gpx, "rtept"), QList<QString>({"ele|name|desc|type", "name|desc|type"}));
    QCOMPARE(texts(gpx, "ele"), QStringList({"6.4"}));   // 21 ft
    QCOMPARE(texts(gpx, "type"), QStringList({"AIRPORT", "VOR"}));
    QVERIFY(gpx.contains("lat=\"-33.946098\" lon=\"151.177002\""));

    const ExchangeReadResult back = readGpxRoute(gpx);
    QVERIFY(back.ok);
    QCOMPARE(back.route.name, QStringLiteral("Hop"));
    QVERIFY(back.route.points.at(0).hasElevation);
    QVERIFY(qAbs(back.route.points.at(0).elevationFt - 21.0) < 0.2);
    QCOMPARE(back.route.points.at(0).name, QStringLiteral("Sydney Kingsford Smith"));
}

// The rules of Garmin's published FlightPlan v1 schema
// (http://www8.garmin.com/xmlschemas/FlightPlanv1.xsd): flight-plan holds
// created, waypoint-table, route in that order; Waypoint_t is the sequence
// identifier, type, country-code, lat, lon, comment, elevation (optional);
// Identifier_t is 1 to 12 upper-case letters or digits; type is one of the
// enumeration AIRPORT, NDB, VOR, INT, INT-VRP, USER WAYPOINT; Route_t is
// route-name, flight-plan-index (1..98), route-point...; RoutePoint_t is
// waypoint-identifier, waypoint-type, waypoint-country-code; the key
// (identifier, type, country-code) is unique in the table and every route
// point refers to it.
void TestExchange::fplFollowsSchemaRules()
{
    ExchangeRoute route;
    route.name = QStringLiteral("Sydney - the lakes, via strip #7 and a very long tail");
    const auto point = [](const QString &id, const QString &name, double lat, double lon, ExchangeKind kind) {
        ExchangePoint p;
        p.identifier = id;
        p.name = name;
        p.lat = lat;
        p.lon = lon;
        p.kind = kind;
        return p;
    };
    route.points << point("yssy", "Sydney, Kingsford-Smith (main)", -33.946098, 151.177002, ExchangeKind::Airport)
                 << point("AU-0012", "Small strip", -35.1, 149.0, ExchangeKind::Airport)
                 << point("Lake Macquarie Point 12345", "", -33.1, 151.6, ExchangeKind::User)
                 << point("WPT", "first", -34.0, 150.0, ExchangeKind::User)
                 << point("WPT", "second", -34.5, 150.5, ExchangeKind::User)
                 << point("#!?", "", -34.7, 150.7, ExchangeKind::User);
    route.points[0].hasElevation = true;
    route.points[0].elevationFt = 21;
    const QByteArray fpl = writeFplRoute(route, QDateTime(QDate(2026, 12, 16), QTime(8, 30), Qt::UTC));

    QVERIFY(fpl.contains("<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">"));
    QCOMPARE(childNames(fpl, "flight-plan"), QList<QString>({"created|waypoint-table|route"}));
    QCOMPARE(texts(fpl, "created"), QStringList({"2026-12-16T08:30:00Z"}));
    const QList<QString> waypoints = childNames(fpl, "waypoint");
    QCOMPARE(waypoints.size(), 6);
    QCOMPARE(waypoints.at(0), QStringLiteral("identifier|type|country-code|lat|lon|comment|elevation"));
    for (int i = 1; i < waypoints.size(); ++i)
        QCOMPARE(waypoints.at(i), QStringLiteral("identifier|type|country-code|lat|lon|comment"));

    const QRegularExpression identifierRule(QStringLiteral("^[A-Z0-9]{1,12}$"));
    const QRegularExpression textRule(QStringLiteral("^[A-Z0-9 ]{0,25}$"));
    const QStringList ids = texts(fpl, "identifier");
    for (const QString &id : ids)
        QVERIFY2(identifierRule.match(id).hasMatch(), qPrintable(id));
    QCOMPARE(ids, QStringList({"YSSY", "AU0012", "LAKEMACQUARI", "WPT", "WPT2", "WPT6"}));
    for (const QString &comment : texts(fpl, "comment"))
        QVERIFY2(textRule.match(comment).hasMatch(), qPrintable(comment));
    QCOMPARE(texts(fpl, "comment").first(), QStringLiteral("SYDNEY KINGSFORD SMITH MA"));
    const QSet<QString> types{"AIRPORT", "NDB", "VOR", "INT", "INT-VRP", "USER WAYPOINT"};
    for (const QString &type : texts(fpl, "type") + texts(fpl, "waypoint-type"))
        QVERIFY2(types.contains(type), qPrintable(type));
    QCOMPARE(texts(fpl, "elevation"), QStringList({"6.4"}));

    QCOMPARE(childNames(fpl, "route"),
             QList<QString>({"route-name|flight-plan-index|route-point|route-point|route-point|route-point|"
                             "route-point|route-point"}));
    for (const QString &rp : childNames(fpl, "route-point"))
        QCOMPARE(rp, QStringLiteral("waypoint-identifier|waypoint-type|waypoint-country-code"));
    const QString name = texts(fpl, "route-name").value(0);
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z0-9 ]{1,25}$")).match(name).hasMatch(), qPrintable(name));
    QCOMPARE(name, QStringLiteral("SYDNEY THE LAKES VIA STRI"));
    const int index = texts(fpl, "flight-plan-index").value(0).toInt();
    QVERIFY(index >= 1 && index <= 98);

    // The key and the references.
    QSet<QString> keys;
    const QStringList tableTypes = texts(fpl, "type");
    const QStringList codes = texts(fpl, "country-code");
    for (int i = 0; i < ids.size(); ++i) {
        const QString key = ids.at(i) + '/' + tableTypes.at(i) + '/' + codes.at(i);
        QVERIFY2(!keys.contains(key), qPrintable(key));
        keys.insert(key);
    }
    const QStringList refIds = texts(fpl, "waypoint-identifier");
    const QStringList refTypes = texts(fpl, "waypoint-type");
    const QStringList refCodes = texts(fpl, "waypoint-country-code");
    QCOMPARE(refIds.size(), route.points.size());
    for (int i = 0; i < refIds.size(); ++i)
        QVERIFY(keys.contains(refIds.at(i) + '/' + refTypes.at(i) + '/' + refCodes.at(i)));

    // Read back, each point keeps its own position.
    const ExchangeReadResult back = readFplRoute(fpl);
    QVERIFY2(back.ok, qPrintable(back.error));
    QCOMPARE(back.route.points.size(), 6);
    QCOMPARE(back.route.points.at(4).lat, -34.5);
    QCOMPARE(back.route.points.at(3).lat, -34.0);
}

void TestExchange::fplWritesAccentedLettersPlain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("comment");
    QTest::newRow("umlaut") << QString::fromUtf8("Z\u00fcrich") << "ZURICH" << "ZURICH";
    QTest::newRow("acute and grave") << QString::fromUtf8("A\u00e9roport Cr\u00e8te") << "AEROPORTCRET"
                                     << "AEROPORT CRETE";
    QTest::newRow("cedilla, tilde, ring") << QString::fromUtf8("Fa\u00e7a S\u00e3o \u00c5s") << "FACASAOAS"
                                          << "FACA SAO AS";
    QTest::newRow("sharp s") << QString::fromUtf8("Stra\u00dfe") << "STRASSE" << "STRASSE";
    QTest::newRow("ligature and stroke") << QString::fromUtf8("\u00c6r\u00f8 \u0141\u00f3d\u017a") << "AEROLODZ"
                                         << "AERO LODZ";
    QTest::newRow("no Latin letters") << QString::fromUtf8("\u6771\u4eac") << "" << "";
}

// Names with accents keep their letters in the flight plan's alphabet.
void TestExchange::fplWritesAccentedLettersPlain()
{
    QFETCH(QString, text);
    QFETCH(QString, identifier);
    QFETCH(QString, comment);
    QCOMPARE(fplIdentifier(text), identifier);
    QCOMPARE(fplText(text, 25), comment);
}

// A route that visits a waypoint twice lists it once in the table.
void TestExchange::fplKeepsTheSameWaypointOnce()
{
    Table t;
    const QByteArray fpl = writeFplRoute(RouteExchange::fromRoute(routeOf({1, 2, 1}), t.waypoints, QString()),
                                         QDateTime::currentDateTimeUtc());
    QCOMPARE(texts(fpl, "identifier"), QStringList({"YSSY", "SY"}));
    QCOMPARE(texts(fpl, "waypoint-identifier"), QStringList({"YSSY", "SY", "YSSY"}));
    QCOMPARE(texts(fpl, "route-name"), QStringList({"YSSY YSSY"}));
    const ExchangeReadResult back = readFplRoute(fpl);
    QVERIFY(back.ok);
    QCOMPARE(back.route.points.size(), 3);
}

// Points not in the table become user waypoints (kind 8, fresh ids above
// the table's); "SY" 1000 nm from every SY of the table is not taken for
// one; a lower-case identifier and "AU0012" for "AU-0012" still match.
void TestExchange::importAddsUnknownPointsAsUserWaypoints()
{
    Table t;
    const QByteArray gpx = "<?xml version=\"1.0\"?>\n"
                           "<gpx version=\"1.1\" creator=\"tablet\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                           " <wpt lat=\"1\" lon=\"1\"><name>IGNORED</name></wpt>\n"
                           " <rte><name>Coast run</name>\n"
                           "  <rtept lat=\"-33.9461\" lon=\"151.1770\"><name>yssy</name></rtept>\n"
                           "  <rtept lat=\"-33.0\" lon=\"151.7\"><ele>30</ele><name>REDHEAD</name>"
                           "<desc>Redhead point</desc></rtept>\n"
                           "  <rtept lat=\"-20.0\" lon=\"160.0\"><name>SY</name></rtept>\n"
                           "  <rtept lat=\"-35.1\" lon=\"149.0\"><name>AU0012</name></rtept>\n"
                           "  <rtept lat=\"-32.5\" lon=\"152.0\"/>\n"
                           " </rte>\n</gpx>\n";
    const ExchangeReadResult read = readGpxRoute(gpx);
    QVERIFY2(read.ok, qPrintable(read.error));
    QCOMPARE(read.route.name, QStringLiteral("Coast run"));

    Route route;
    const int before = t.waypoints.count();
    const int loadsBefore = t.waypoints.loads();
    const RouteExchange::ImportResult result = RouteExchange::importInto(read.route, route, t.waypoints);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.matched, QStringList({"YSSY", "AU-0012"}));
    QCOMPARE(result.addedIdentifiers, QStringList({"REDHEAD", "SY", "WPT5"}));
    QCOMPARE(t.waypoints.count(), before + 3);
    QVERIFY(t.waypoints.loads() != loadsBefore);   // pictures of the table are stale
    QCOMPARE(entriesOf(route), QList<int>({1, before, before + 1, 6, before + 2}));

    const WaypointRecord &redhead = t.waypoints.record(before);
    QCOMPARE(redhead.kind, 8);
    QCOMPARE(redhead.id, UserWaypointFile::kFirstId);
    QCOMPARE(redhead.info, QStringLiteral("Redhead point"));
    QCOMPARE(redhead.elevation, 98.0);   // 30 m, to whole feet
    QCOMPARE(t.waypoints.record(before + 1).id, UserWaypointFile::kFirstId + 1);
    QCOMPARE(t.waypoints.record(before + 1).info, QStringLiteral("SY"));
}

void TestExchange::importRefusesTooManyPoints()
{
    Table t;
    ExchangeRoute many;
    for (int i = 0; i < 29; ++i) {
        ExchangePoint p;
        p.identifier = QStringLiteral("P%1").arg(i);
        p.lat = -30 - i * 0.1;
        p.lon = 150;
        many.points << p;
    }
    Route route = routeOf({1, 2});
    const int before = t.waypoints.count();
    const RouteExchange::ImportResult result = RouteExchange::importInto(many, route, t.waypoints);
    QVERIFY(!result.ok);
    QVERIFY(result.error.contains("at most 28"));
    QCOMPARE(entriesOf(route), QList<int>({1, 2}));
    QVERIFY(route.isSaved());
    QCOMPARE(t.waypoints.count(), before);
}

void TestExchange::damagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray head = "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\"><rte>";
    QTest::newRow("not xml") << QByteArray("\x89PNG\r\n\x1a\n garbage") << "line 1";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("cut short") << head + "<rtept lat=\"1\" lon=\"2\"><name>A</na" << "line 1";
    QTest::newRow("other root") << QByteArray("<kml><Document/></kml>") << "not a GPX file";
    QTest::newRow("no route") << QByteArray("<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>") << "no route";
    QTest::newRow("empty route") << head + "<name>x</name></rte></gpx>" << "no points";
    QTest::newRow("no lat") << head + "<rtept lon=\"2\"/></rte></gpx>" << "route point 1";
    QTest::newRow("lat beyond pole") << head + "<rtept lat=\"91\" lon=\"2\"/></rte></gpx>" << "route point 1";
    QTest::newRow("lon not a number") << head + "<rtept lat=\"1\" lon=\"east\"/></rte></gpx>" << "route point 1";
    QTest::newRow("bad elevation") << head + "<rtept lat=\"1\" lon=\"2\"><ele>high</ele></rtept></rte></gpx>"
                                   << "elevation";
    const QByteArray fpl = "<flight-plan xmlns=\"http://www8.garmin.com/xmlschemas/FlightPlan/v1\">"
                           "<waypoint-table><waypoint><identifier>A</identifier><type>VOR</type>"
                           "<lat>1</lat><lon>2</lon></waypoint></waypoint-table>";
    QTest::newRow("fpl unknown point") << fpl + "<route><route-point><waypoint-identifier>B</waypoint-identifier>"
                                                "<waypoint-type>VOR</waypoint-type></route-point></route>"
                                                "</flight-plan>"
                                       << "not in the waypoint table";
    QTest::newRow("fpl type differs") << fpl + "<route><route-point><waypoint-identifier>A</waypoint-identifier>"
                                               "<waypoint-type>NDB</waypoint-type></route-point></route>"
                                               "</flight-plan>"
                                      << "not in the waypoint table";
    QTest::newRow("fpl no route") << fpl + "</flight-plan>" << "no route points";
    QTest::newRow("fpl no position")
        << QByteArray("<flight-plan><waypoint-table><waypoint><identifier>A</identifier></waypoint>"
                      "</waypoint-table></flight-plan>")
        << "no valid lat";
    QTest::newRow("fpl no identifier")
        << QByteArray("<flight-plan><waypoint-table><waypoint><type>VOR</type><lat>1</lat><lon>2</lon></waypoint>"
                      "</waypoint-table><route><route-point><waypoint-type>VOR</waypoint-type></route-point>"
                      "</route></flight-plan>")
        << "no identifier";
    QTest::newRow("elevation beyond reason") << head + "<rtept lat=\"1\" lon=\"2\"><ele>1e308</ele></rtept></rte></gpx>"
                                             << "elevation";
    QTest::newRow("fpl cut short") << fpl.left(fpl.size() - 30) << "line 1";
}

// A damaged file is refused with a reason, whatever its extension.
void TestExchange::damagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    WorkDir dir;
    for (const QString &name : {QStringLiteral("bad.gpx"), QStringLiteral("bad.fpl")}) {
        dir.write(name, bytes);
        const ExchangeReadResult read = ExchangeFile::read(dir.path() + QLatin1Char('/') + name);
        QVERIFY(!read.ok);
        QVERIFY(!read.error.isEmpty());
        QVERIFY2(read.error.contains(reason), qPrintable(read.error));
        QVERIFY(read.route.points.isEmpty());
    }
}

void TestExchange::userWaypointFileKeepsEarlierOnes()
{
    WorkDir dir;
    WaypointRecord a;
    a.id = 9001;
    a.icao = QStringLiteral("REDHEAD");
    a.info = QStringLiteral("Redhead, the point");
    a.lat = -33.0;
    a.lon = 151.7;
    a.elevation = 98.4;
    a.kind = 8;
    WaypointRecord b = a;
    b.id = 9002;
    b.icao = QStringLiteral("SWANSEA");
    b.info = QStringLiteral("Swansea \"heads\"");
    QList<int> ids;
    QCOMPARE(UserWaypointFile::append(QStringLiteral("user-wpt.csv"), {a}, &ids), QString());
    QCOMPARE(ids, QList<int>{900000001});
    QCOMPARE(UserWaypointFile::append(QStringLiteral("user-wpt.csv"), {b}, &ids), QString());
    QCOMPARE(ids, QList<int>{900000002});
    QCOMPARE(dir.read("user-wpt.csv"), QByteArray("-900001,_rgn,User waypoints,0,90.000000,0.000000,0\n"
                                                  "-900002,_cnt,Imported,0,90.000000,0.000000,0\n"
                                                  "900000001,REDHEAD,Redhead  the point,98,-33.000000,151.700000,8\n"
                                                  "900000002,SWANSEA,Swansea  heads,98,-33.000000,151.700000,8\n"));
    WaypointTable table;
    QVERIFY(table.load(QStringLiteral("user-wpt.csv")));
    QCOMPARE(table.count(), 4);
    QCOMPARE(table.record(3).icao, QStringLiteral("SWANSEA"));

    // A folder that cannot take the file: a reason, nothing written.
    QVERIFY(!UserWaypointFile::append(dir.path() + QStringLiteral("/missing/user-wpt.csv"), {a}).isEmpty());
}

// Two programs appending one point at a time to the same file: every point
// is kept, each under an id of its own.
void TestExchange::concurrentAppendsLoseNothing()
{
    WorkDir dir;
    constexpr int kEach = 300;
    const auto appendMany = [](const QString &prefix) {
        QString errors;
        for (int i = 0; i < kEach; ++i) {
            WaypointRecord r;
            r.icao = prefix + QString::number(i);
            r.info = r.icao;
            r.kind = 8;
            errors += UserWaypointFile::append(QStringLiteral("user-wpt.csv"), {r});
            QThread::usleep(500);   // the next import comes a moment later
        }
        return errors;
    };
    QString errorsA, errorsB;
    std::thread a([&] { errorsA = appendMany(QStringLiteral("A")); });
    std::thread b([&] { errorsB = appendMany(QStringLiteral("B")); });
    a.join();
    b.join();
    QCOMPARE(errorsA, QString());
    QCOMPARE(errorsB, QString());
    QVERIFY(!QFile::exists(QStringLiteral("user-wpt.csv.lock")));

    const QList<QByteArray> lines = dir.read("user-wpt.csv").split('\n');
    QCOMPARE(lines.size(), 2 + 2 * kEach + 1);   // the two headers, the points, the final line end
    QSet<QByteArray> icaos;
    QSet<int> ids;
    for (const QByteArray &line : lines.mid(2, 2 * kEach)) {
        const QList<QByteArray> f = line.split(',');
        QCOMPARE(f.size(), 7);
        icaos.insert(f[1]);
        ids.insert(f[0].toInt());
        QVERIFY2(f[0].toInt() >= UserWaypointFile::kFirstId, line.constData());
    }
    QCOMPARE(icaos.size(), 2 * kEach);
    QCOMPARE(ids.size(), 2 * kEach);
}

void TestExchange::userWaypointTextReadsBack_data()
{
    QTest::addColumn<QString>("icao");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("icaoRead");
    QTest::addColumn<QString>("infoRead");
    QTest::newRow("place markers") << "RP%1" << "50%2 of %3 and %99" << "RP%1" << "50%2 of %3 and %99";
    QTest::newRow("markers only") << "%1%2" << "%L1 %0" << "%1%2" << "%L1 %0";
    const QString longName = QString(300, QLatin1Char('n'));
    QTest::newRow("long name cut") << "LONG" << longName << "LONG" << longName.left(200);
    const QString longerName = QString(3000, QLatin1Char('m'));
    QTest::newRow("very long name cut") << "LONGER" << longerName << "LONGER" << longerName.left(200);
}

// What an imported point is named reads back as it was given (cut to 200
// characters), and its position and elevation stay in their columns.
void TestExchange::userWaypointTextReadsBack()
{
    QFETCH(QString, icao);
    QFETCH(QString, info);
    QFETCH(QString, icaoRead);
    QFETCH(QString, infoRead);
    WorkDir dir;
    WaypointRecord r;
    r.icao = icao;
    r.info = info;
    r.elevation = 120;
    r.lat = -33.5;
    r.lon = 151.25;
    r.kind = 8;
    QCOMPARE(UserWaypointFile::append(QStringLiteral("user-wpt.csv"), {r}), QString());
    WaypointTable table;
    QVERIFY(table.load(QStringLiteral("user-wpt.csv")));
    QCOMPARE(table.count(), 3);
    const WaypointRecord &read = table.record(2);
    QCOMPARE(read.icao, icaoRead);
    QCOMPARE(read.info, infoRead);
    QCOMPARE(read.elevation, 120.0);
    QCOMPARE(read.lat, -33.5);
    QCOMPARE(read.lon, 151.25);
    QCOMPARE(read.kind, 8);
}

QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
