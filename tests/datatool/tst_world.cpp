#include "antimeridian.h"
#include "countryshapefile.h"
#include "datatooltestutil.h"
#include "topojson.h"
#include "worldvectorbuilder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <shapefil.h>

using TestUtil::fixture;

// The fixture world-topo.json (quantized: scale 0.5 x 0.25 degrees,
// translate -180, -90) holds:
//   Alpha  square 10..12 E, 20..22 N, sharing its east side with Bravo
//   Bravo  square 12..14 E, 20..22 N with a hole (a lake), and an island
//          at 100..101 E, 0..1 N
//   Charlie an island 178 E..178 W, 10..8 S, across the 180 degree meridian
//   Delta  a ring at 80 S round the South Pole
//   a geometry without coordinates
// and "land", the union of them all.
class TestWorld : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void decode();
    void vectorFiles();
    void antimeridianLine();
    void shapefile();
    void badTopology_data();
    void badTopology();
    void missingObjects();

private:
    TopoJson load();
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestWorld::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

TopoJson TestWorld::load()
{
    TopoJson topology;
    QString error;
    if (!topology.load(fixture(QStringLiteral("world-topo.json")), &error))
        qWarning("%s", qPrintable(error));
    return topology;
}

void TestWorld::decode()
{
    const TopoJson topology = load();
    QCOMPARE(topology.arcCount(), 7);
    // Arc 0 is stored as [384,440],[-4,0],[0,8],[4,0]: running sums times
    // the scale plus the translation.
    const GeoLine &a = topology.arc(0);
    QCOMPARE(a.size(), 4);
    QCOMPARE(a.at(0).lon, 12.0);
    QCOMPARE(a.at(0).lat, 20.0);
    QCOMPARE(a.at(1).lon, 10.0);
    QCOMPARE(a.at(2).lat, 22.0);
    QCOMPARE(a.at(3).lon, 12.0);

    const QVector<TopoGeometry> countries = topology.object(QStringLiteral("countries"));
    QCOMPARE(countries.size(), 5);
    QCOMPARE(countries.at(1).name, QStringLiteral("Bravó"));
    QCOMPARE(countries.at(1).id, QStringLiteral("2"));
    QCOMPARE(countries.at(4).polygons.size(), 0);

    // Bravo's outline is arc 2 then arc 1 backwards (reference -2): closed,
    // each joint position once.
    const QVector<GeoPolygon> bravo = topology.polygons(countries.at(1));
    QCOMPARE(bravo.size(), 2);
    QCOMPARE(bravo.first().rings.size(), 2);
    const GeoLine &outline = bravo.first().rings.first();
    QCOMPARE(outline.size(), 5);
    QCOMPARE(outline.first().lon, outline.last().lon);
    QCOMPARE(outline.first().lat, outline.last().lat);
    QCOMPARE(outline.at(3).lon, 12.0); // arc 2's end
    QCOMPARE(outline.at(3).lat, 20.0);
}

void TestWorld::vectorFiles()
{
    const TopoJson topology = load();
    WorldVectorBuilder builder;
    QString error;
    QVERIFY2(builder.build(topology, m_dir->path(), &error), qPrintable(error));
    const QDir dir(m_dir->path());

    struct Expect
    {
        QString file;
        int parts;
    };
    // land: Alpha+Bravo, Bravo's island, Charlie and Delta cut in two each;
    // lakes: Bravo's hole; borders: the one shared arc; coast: the rings as
    // lines, Charlie in three pieces and Delta in two, cut at 180 degrees.
    for (const Expect &e : {Expect{WorldVectorBuilder::LandFile, 6}, Expect{WorldVectorBuilder::LakesFile, 1},
                            Expect{WorldVectorBuilder::BordersFile, 1}, Expect{WorldVectorBuilder::CoastFile, 8}}) {
        const QString path = dir.filePath(e.file);
        QCOMPARE(QFileInfo(path).size() % 16, 0); // whole (lon, -lat) pairs
        bool markerFirst = false;
        const auto parts = TestUtil::vectorParts(path, &markerFirst);
        QVERIFY2(markerFirst, qPrintable(e.file));
        QCOMPARE(parts.size(), e.parts);
        for (const auto &part : parts) {
            QVERIFY2(part.size() >= 2, qPrintable(e.file));
            for (int i = 0; i < part.size(); ++i) {
                QVERIFY(part[i].first >= -180 && part[i].first <= 180);
                QVERIFY(part[i].second >= -90 && part[i].second <= 90);
                if (i > 0) // no segment across the whole map
                    QVERIFY2(qAbs(part[i].first - part[i - 1].first) <= 180, qPrintable(e.file));
            }
        }
    }

    // The border is stored with negated latitudes: (12, -22) then (12, -20).
    const QVector<double> border = TestUtil::doubles(dir.filePath(WorldVectorBuilder::BordersFile));
    QCOMPARE(border, (QVector<double>{9999, 9999, 12, -22, 12, -20}));

    // Coastlines hold no edge along the 180 degree meridian or the pole.
    for (const auto &part : TestUtil::vectorParts(dir.filePath(WorldVectorBuilder::CoastFile))) {
        for (int i = 1; i < part.size(); ++i) {
            const GeoPoint a{part[i - 1].first, part[i - 1].second}, b{part[i].first, part[i].second};
            QVERIFY(!WorldVectorBuilder::isCutEdge(a, b));
        }
    }

    // Delta's two land pieces reach down to the pole and together span the
    // whole circle.
    double minLon = 0, maxLon = 0;
    int polar = 0;
    for (const auto &part : TestUtil::vectorParts(dir.filePath(WorldVectorBuilder::LandFile))) {
        bool reachesPole = false;
        for (const auto &p : part)
            reachesPole = reachesPole || p.second == -90;
        if (!reachesPole)
            continue;
        ++polar;
        for (const auto &p : part) {
            minLon = qMin(minLon, p.first);
            maxLon = qMax(maxLon, p.first);
        }
    }
    QCOMPARE(polar, 2);
    QCOMPARE(minLon, -180.0);
    QCOMPARE(maxLon, 180.0);
}

void TestWorld::antimeridianLine()
{
    const GeoLine line = {{170, 0}, {179, 1}, {-179, 3}, {-170, 4}};
    const QVector<GeoLine> pieces = Antimeridian::splitLine(line);
    QCOMPARE(pieces.size(), 2);
    QCOMPARE(pieces.at(0).last().lon, 180.0);
    QCOMPARE(pieces.at(0).last().lat, 2.0); // halfway from 1 to 3
    QCOMPARE(pieces.at(1).first().lon, -180.0);
    QCOMPARE(pieces.at(1).first().lat, 2.0);
    QCOMPARE(pieces.at(1).last().lon, -170.0);
    QVERIFY(Antimeridian::crosses({{-179, 0}, {179, 0}}));
    QCOMPARE(Antimeridian::splitLine({{0, 0}, {10, 10}}).size(), 1);
}

void TestWorld::shapefile()
{
    const TopoJson topology = load();
    CountryShapefile writer;
    QString error;
    const QString base = m_dir->filePath(CountryShapefile::BaseName);
    QVERIFY2(writer.write(topology, base, &error), qPrintable(error));
    for (const char *ext : {".shp", ".shx", ".dbf", ".prj", ".cpg"})
        QVERIFY2(QFile::exists(base + QLatin1String(ext)), ext);
    QVERIFY(!QFile::exists(base + QStringLiteral("_partial.shp")));

    SHPHandle shp = SHPOpen(QFile::encodeName(base).constData(), "rb");
    DBFHandle dbf = DBFOpen(QFile::encodeName(base).constData(), "rb");
    QVERIFY(shp && dbf);
    int count = 0, type = 0;
    SHPGetInfo(shp, &count, &type, nullptr, nullptr);
    QCOMPARE(type, SHPT_POLYGON);
    // Bravo's island lies far from its square, and Charlie and Delta are cut
    // at 180 degrees: two records each, the larger part first.
    const QStringList expected = {"Alpha", "Bravó", "Bravó", "Charlie", "Charlie", "Delta", "Delta"};
    QCOMPARE(count, expected.size());
    QCOMPARE(writer.records(), count);
    char fieldName[12] = {};
    QCOMPARE(DBFGetFieldInfo(dbf, CountryShapefile::NameField, fieldName, nullptr, nullptr), FTString);
    QCOMPARE(QByteArray(fieldName), QByteArray("NAME"));
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names.append(QString::fromLatin1(DBFReadStringAttribute(dbf, i, CountryShapefile::NameField)));
        SHPObject *o = SHPReadObject(shp, i);
        QVERIFY(o);
        QVERIFY(o->dfXMin >= -180 && o->dfXMax <= 180);
        if (i == 1) { // Bravo's square with its lake: two parts
            QCOMPARE(o->nParts, 2);
            QCOMPARE(o->dfXMin, 12.0);
            QCOMPARE(o->dfXMax, 14.0);
        }
        SHPDestroyObject(o);
    }
    SHPClose(shp);
    DBFClose(dbf);
    QCOMPARE(names, expected);
}

void TestWorld::badTopology_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");
    QTest::newRow("not JSON") << QByteArray("{\"type\": \"Topology\",") << "at byte";
    QTest::newRow("not a topology") << QByteArray("{\"type\": \"FeatureCollection\"}") << "not a TopoJSON";
    QTest::newRow("arc out of range")
        << QByteArray("{\"type\":\"Topology\",\"arcs\":[[[0,0],[1,1]]],\"objects\":{\"countries\":"
                      "{\"type\":\"Polygon\",\"arcs\":[[0,-3]]}}}")
        << "arcs that do not exist";
    QTest::newRow("bad position") << QByteArray("{\"type\":\"Topology\",\"arcs\":[[[0,0],[\"x\",1]]],\"objects\":{}}")
                                  << "not two numbers";
    QTest::newRow("bad transform") << QByteArray("{\"type\":\"Topology\",\"transform\":{\"scale\":[1]},\"arcs\":[],"
                                                 "\"objects\":{}}")
                                   << "transform";
}

void TestWorld::badTopology()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    TopoJson topology;
    QString error;
    QVERIFY(!topology.parse(json, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
}

void TestWorld::missingObjects()
{
    TopoJson topology;
    QString error;
    QVERIFY(topology.parse("{\"type\":\"Topology\",\"arcs\":[],\"objects\":{\"countries\":"
                           "{\"type\":\"GeometryCollection\",\"geometries\":[]}}}",
                           &error));
    WorldVectorBuilder vectors;
    QVERIFY(!vectors.build(topology, m_dir->path(), &error));
    QVERIFY2(error.contains(QLatin1String("\"land\"")), qPrintable(error));
    QVERIFY(!QFile::exists(m_dir->filePath(WorldVectorBuilder::LandFile)));

    TopoJson empty;
    QVERIFY(empty.parse("{\"type\":\"Topology\",\"arcs\":[],\"objects\":{}}", &error));
    CountryShapefile shapefile;
    QVERIFY(!shapefile.write(empty, m_dir->filePath(CountryShapefile::BaseName), &error));
    QVERIFY2(error.contains(QLatin1String("\"countries\"")), qPrintable(error));
}

int runWorldTests(int argc, char **argv)
{
    TestWorld t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_world.moc"
