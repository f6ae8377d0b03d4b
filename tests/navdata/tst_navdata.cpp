#include "cdelimrecordset.h"
#include "cnavdatabase.h"
#include "databasebranch.h"
#include "databasetree.h"
#include "labeltable.h"
#include "stdoutcapture.h"
#include "waypointtable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPolygonF>
#include <QTreeWidget>
#include <QtTest>

#include <limits>
#include <random>

namespace {

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// One waypoint file line of seven columns.
QByteArray wpt(int id, const char *icao, const char *info, const char *elev, const char *lat,
               const char *lon, int kind)
{
    return QByteArray::number(id) + ',' + icao + ',' + info + ',' + elev + ',' + lat + ',' + lon
           + ',' + QByteArray::number(kind) + '\n';
}

// Each node's text indented by two spaces per level.
void dumpNode(const DatabaseTreeNode &node, int level, QStringList &out)
{
    out << QString(level * 2, QLatin1Char(' ')) + node.text;
    for (const DatabaseTreeNode &child : node.children)
        dumpNode(child, level + 1, out);
}

QStringList dump(const DatabaseTreeNode &node)
{
    QStringList out;
    dumpNode(node, 0, out);
    return out;
}

void dumpItem(const QTreeWidgetItem *item, int level, QStringList &out)
{
    out << QString(level * 2, QLatin1Char(' ')) + item->text(0);
    for (int i = 0; i < item->childCount(); ++i)
        dumpItem(item->child(i), level + 1, out);
}

// Runs each test in a fresh temporary working directory.
class TempDirTest : public QObject
{
    Q_OBJECT

protected slots:
    void init()
    {
        m_oldCwd = QDir::currentPath();
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        QDir::setCurrent(m_dir->path());
    }
    void cleanup()
    {
        QDir::setCurrent(m_oldCwd);
        delete m_dir;
        m_dir = nullptr;
    }

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

} // namespace

// ---------------------------------------------------------------------------

class TestDelimRecordSet : public TempDirTest
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void longLineReadWhole();
    void openFailure();
    void parseLineOverride();
};

void TestDelimRecordSet::split_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<QByteArray>>("fields");

    QTest::newRow("line end stays in last field")
        << QByteArray("1,YSSY,Sydney\n") << QList<QByteArray>{"1", "YSSY", "Sydney\n"};
    QTest::newRow("CR LF stays too") << QByteArray("a,b\r\n") << QList<QByteArray>{"a", "b\r\n"};
    QTest::newRow("empty column vanishes") << QByteArray("a,,b\n") << QList<QByteArray>{"a", "b\n"};
    QTest::newRow("leading delimiters skipped") << QByteArray(",,a,b") << QList<QByteArray>{"a", "b"};
    QTest::newRow("trailing delimiter leaves line end")
        << QByteArray("a,b,\n") << QList<QByteArray>{"a", "b", "\n"};
    QTest::newRow("comment") << QByteArray("#a,b,c\n") << QList<QByteArray>{};
    QTest::newRow("hash later is data") << QByteArray("a,#b\n") << QList<QByteArray>{"a", "#b\n"};
    QTest::newRow("empty line") << QByteArray("\n") << QList<QByteArray>{"\n"};
    QTest::newRow("spaces kept") << QByteArray(" a , b") << QList<QByteArray>{" a ", " b"};
    QTest::newRow("NUL ends the line")
        << QByteArray("a,b\0,c,d\n", 9) << QList<QByteArray>{"a", "b"};
    QTest::newRow("Latin-1 bytes") << QByteArray("\xe9t\xe9,\xff") << QList<QByteArray>{"\xe9t\xe9", "\xff"};

    // 70 fields: the 64 slots take the first 64, the rest are dropped.
    QByteArray many;
    QList<QByteArray> first64;
    for (int i = 0; i < 70; ++i) {
        many += QByteArray::number(i) + ',';
        if (i < 64)
            first64 << QByteArray::number(i);
    }
    QTest::newRow("more than 64 fields") << many << first64;

    // A 600-character field is cut to the slot's 511 characters; the
    // fields after it are unharmed.
    QTest::newRow("600-character field")
        << (QByteArray(600, 'x') + ",y,z\n") << QList<QByteArray>{QByteArray(511, 'x'), "y", "z\n"};
}

void TestDelimRecordSet::split()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<QByteArray>, fields);

    writeFile("f.csv", line);
    CDelimRecordSet rs;
    QVERIFY(rs.open("f.csv"));
    QVERIFY(rs.first());
    QVERIFY(!rs.atEnd());
    QList<QByteArray> got;
    for (int i = 0; i < rs.fieldCount(); ++i)
        got << QByteArray(rs.field(i));
    QCOMPARE(got, fields);
}

void TestDelimRecordSet::longLineReadWhole()
{
    // A line of 2999 characters and more fields is one line: its first
    // field is cut to the slot, the fields after it are kept.
    writeFile("f.csv", QByteArray(2999, 'a') + ",x,y\nb,c\n");
    CDelimRecordSet rs;
    QVERIFY(rs.open("f.csv"));

    QVERIFY(rs.first());
    QCOMPARE(rs.lineNumber(), 0u);
    QCOMPARE(QByteArray(rs.line()), QByteArray(2999, 'a') + ",x,y\n");
    QCOMPARE(rs.fieldCount(), 3);
    QCOMPARE(QByteArray(rs.field(0)), QByteArray(511, 'a'));
    QCOMPARE(QByteArray(rs.field(2)), QByteArray("y\n"));

    QVERIFY(rs.next());
    QCOMPARE(rs.lineNumber(), 1u);
    QCOMPARE(rs.fieldCount(), 2);
    QCOMPARE(QByteArray(rs.field(1)), QByteArray("c\n"));

    QVERIFY(!rs.next());
    QVERIFY(rs.atEnd());
    QCOMPARE(rs.lineNumber(), 2u);

    // first() rewinds.
    QVERIFY(rs.first());
    QVERIFY(!rs.atEnd());
    QCOMPARE(rs.lineNumber(), 0u);
    QCOMPARE(rs.fieldCount(), 3);
}

void TestDelimRecordSet::openFailure()
{
    StdoutCapture out;
    {
        CDelimRecordSet rs;
        QVERIFY(!rs.open("missing.csv"));
        QVERIFY(!rs.first());
        QVERIFY(rs.atEnd());
        QVERIFY(!rs.next());
        QCOMPARE(rs.fieldCount(), 0);
    }
    QCOMPARE(out.finish(), QByteArray("Invalid File - missing.csv\nCDelimRecordSet::~CDelimRecordSet\n"));
}

namespace {

// Splits at tabs, to show that first() and next() use the override.
class TabRecordSet : public CDelimRecordSet
{
protected:
    void parseLine() override
    {
        clearFields();
        const QList<QByteArray> parts = QByteArray(line()).split('\t');
        for (const QByteArray &part : parts)
            appendField(part.constData(), static_cast<std::size_t>(part.size()));
    }
};

} // namespace

void TestDelimRecordSet::parseLineOverride()
{
    writeFile("f.tsv", "a,b\tc\nd\t\te\n");
    TabRecordSet rs;
    QVERIFY(rs.open("f.tsv"));
    QVERIFY(rs.first());
    QCOMPARE(rs.fieldCount(), 2);
    QCOMPARE(QByteArray(rs.field(0)), QByteArray("a,b"));
    QVERIFY(rs.next());
    QCOMPARE(rs.fieldCount(), 3);
    QCOMPARE(QByteArray(rs.field(1)), QByteArray());
}

// ---------------------------------------------------------------------------

class TestWaypointTable : public TempDirTest
{
    Q_OBJECT

private slots:
    void whichLinesLoad_data();
    void whichLinesLoad();
    void recordFields_data();
    void recordFields();
    void capacity();
    void appendsAndFailures();
    void cursor();
    void findByICAO_data();
    void findByICAO();
    void findByInfo_data();
    void findByInfo();
    void nearest_data();
    void nearest();
    void nearestMatchesScan_data();
    void nearestMatchesScan();
    void nearestFollowsChanges();
};

void TestWaypointTable::whichLinesLoad_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("6 fields skipped, 7 loaded")
        << QByteArray("1,A,x,0,1,2\n2,B,y,0,1,2,8\n") << QList<int>{2};
    QTest::newRow("empty info column vanishes") << QByteArray("1,A,,0,1,2,8\n") << QList<int>{};
    QTest::newRow("comment between data lines")
        << (wpt(1, "A", "x", "0", "1", "2", 8) + "#2,B,y,0,1,2,8\n" + wpt(3, "C", "z", "0", "1", "2", 8))
        << QList<int>{1, 3};
    QTest::newRow("extra columns ignored") << QByteArray("5,A,x,0,1,2,8,extra,more\n") << QList<int>{5};
    QTest::newRow("blank and short lines, no final line end")
        << QByteArray("\n\r\n1,2,3\n4,A,x,0,1,2,8") << QList<int>{4};
    QTest::newRow("CR LF endings")
        << QByteArray("1,A,x,0,1,2,8\r\n2,B,y,0,1,2,4\r\n") << QList<int>{1, 2};
    QTest::newRow("over 64 fields loads the first seven")
        << (QByteArray("3,A,x,0,1,2,8") + QByteArray(",f").repeated(100) + '\n' + wpt(4, "B", "y", "0", "1", "2", 8))
        << QList<int>{3, 4};

    // Binary junk: a 10,000-byte line of every byte value but "," and line
    // ends (a line of one field), a line cut short by a
    // NUL byte, then an intact line.
    QByteArray junk;
    for (int i = 0; junk.size() < 10000; ++i) {
        const char c = static_cast<char>((i * 37 + 11) % 256);
        if (c != ',' && c != '\n' && c != '\r')
            junk += c;
    }
    QTest::newRow("binary junk")
        << (junk + '\n' + QByteArray("7,A\0B,x,0,1,2,8\n", 16) + wpt(9, "Z", "z", "0", "1", "2", 8))
        << QList<int>{9};
}

void TestWaypointTable::whichLinesLoad()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, ids);

    writeFile("wpt.csv", file);
    WaypointTable t;
    QVERIFY(t.load("wpt.csv"));
    QList<int> got;
    for (int i = 0; i < t.count(); ++i)
        got << t.record(i).id;
    QCOMPARE(got, ids);
}

void TestWaypointTable::recordFields_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("icao");
    QTest::addColumn<QString>("info");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("kind");

    QTest::newRow("CR LF, blanks around the id")
        << QByteArray(" 42 ,YSSY,Sydney Kingsford Smith,21,-33.9461,151.177,1\r\n")
        << 42 << "YSSY" << "Sydney Kingsford Smith" << 21.0 << -33.9461 << 151.177 << 1;
    QTest::newRow("texts not trimmed, Latin-1")
        << QByteArray("7, LFPG ,Roissy Charles de Gaulle \xe9,392,49.0097,2.5478,33")
        << 7 << " LFPG " << QString::fromLatin1("Roissy Charles de Gaulle \xe9") << 392.0 << 49.0097
        << 2.5478 << 33;
    QTest::newRow("not numbers give 0")
        << QByteArray("x1,W,w,12ft,1e999,nan,8.0\n") << 0 << "W" << "w" << 0.0 << 0.0 << 0.0 << 0;
    QTest::newRow("cut info") << (QByteArray("3,A,") + QByteArray(600, 'i') + ",5,6,7,8\n") << 3 << "A"
                              << QString(511, QLatin1Char('i')) << 5.0 << 6.0 << 7.0 << 8;
    QTest::newRow("3000-character info, line read whole")
        << (QByteArray("4,B,") + QByteArray(3000, 'j') + ",5,6,7,8\n") << 4 << "B"
        << QString(511, QLatin1Char('j')) << 5.0 << 6.0 << 7.0 << 8;
}

void TestWaypointTable::recordFields()
{
    QFETCH(QByteArray, line);

    writeFile("wpt.csv", line);
    WaypointTable t;
    QVERIFY(t.load("wpt.csv"));
    QCOMPARE(t.count(), 1);
    t.first();
    QTEST(t.id(), "id");
    QTEST(t.icao(), "icao");
    QTEST(t.info(), "info");
    QTEST(t.elevation(), "elevation");
    QTEST(t.lat(), "lat");
    QTEST(t.lon(), "lon");
    QTEST(t.kind(), "kind");
}

void TestWaypointTable::capacity()
{
    QByteArray file;
    for (int i = 1; i <= 20000; ++i)
        file += wpt(i, "WPT", "x", "0", "1", "2", 8);
    writeFile("wpt.csv", file);

    WaypointTable t;
    QVERIFY(t.load("wpt.csv"));
    QCOMPARE(t.count(), WaypointTable::Capacity);
    QCOMPARE(t.record(14999).id, 15000);

    // A full table takes nothing more but the load still succeeds.
    QVERIFY(t.load("wpt.csv"));
    QCOMPARE(t.count(), 15000);
    // The slot after the last record stays empty.
    t.seek(15000);
    QVERIFY(t.atEnd());
    QCOMPARE(t.id(), 0);
    QCOMPARE(t.icao(), QString());
}

void TestWaypointTable::appendsAndFailures()
{
    writeFile("a.csv", wpt(1, "A", "a", "0", "1", "2", 8) + wpt(2, "B", "b", "0", "1", "2", 8));
    writeFile("b.csv", wpt(3, "C", "c", "0", "1", "2", 8));
    writeFile("empty.csv", QByteArray());

    WaypointTable t;
    QVERIFY(t.load("empty.csv"));
    QCOMPARE(t.count(), 0);
    QVERIFY(t.load("a.csv"));
    QVERIFY(t.load("b.csv"));
    QCOMPARE(t.count(), 3);
    QCOMPARE(t.record(2).id, 3);

    StdoutCapture out;
    QVERIFY(!t.load("wpt.csv"));
    QVERIFY(out.finish().contains("Invalid File - wpt.csv\n"));
    QCOMPARE(t.count(), 3);
}

void TestWaypointTable::cursor()
{
    WaypointTable empty;
    empty.first();
    QCOMPARE(empty.index(), 0);
    QVERIFY(empty.atEnd());
    QCOMPARE(empty.icao(), QString());
    QCOMPARE(empty.kind(), 0);

    writeFile("wpt.csv", wpt(10, "A", "a", "1", "2", "3", 1) + wpt(11, "B", "b", "4", "5", "6", 2));
    WaypointTable t;
    QVERIFY(t.load("wpt.csv"));
    t.first();
    QCOMPARE(t.index(), 0);
    QCOMPARE(t.id(), 10);
    QVERIFY(!t.atEnd());
    t.next();
    QCOMPARE(t.index(), 1);
    QCOMPARE(t.icao(), QString("B"));
    QCOMPARE(t.lon(), 6.0);
    t.next();
    QCOMPARE(t.index(), 2);
    QVERIFY(t.atEnd());
    QCOMPARE(t.id(), 0);
    QCOMPARE(t.info(), QString());
    QCOMPARE(t.lat(), 0.0);

    t.seek(0);
    QCOMPARE(t.info(), QString("a"));
    // Out-of-range positions (say, from a damaged route file) land on the
    // empty slot instead of outside the table.
    for (int bad : {-1, 3, 15001, 1 << 30}) {
        t.seek(bad);
        QCOMPARE(t.index(), 2);
        QVERIFY(t.atEnd());
        QCOMPARE(t.id(), 0);
    }
    t.next();
    QCOMPARE(t.index(), 2);
}

namespace {

void loadTable(WaypointTable &t, const QByteArray &file)
{
    writeFile("wpt.csv", file);
    QVERIFY(t.load("wpt.csv"));
}

// The nearest record by its definition: the first record with the smallest
// squared distance in degrees, 0 when none is below infinity.
int scanNearest(const WaypointTable &t, double lat, double lon)
{
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < t.count(); ++i) {
        const double dLat = lat - t.record(i).lat;
        const double dLon = lon - t.record(i).lon;
        const double d = dLat * dLat + dLon * dLon;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Positions to ask about for a table: the awkward ones (poles, both sides of
// 180, far outside any data, not finite), every record's own position and
// the midpoints of pairs of records (ties), random positions around records,
// just outside their extent, over the region and anywhere, all from a
// fixed seed.
QList<QPointF> probePositions(const WaypointTable &t)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    QList<QPointF> probes{{90, 0},      {-90, 0},        {0, 180},         {0, -180},
                          {90, 180},    {-90, -180},     {0, 0},           {-45, 110},
                          {-10, 155},   {0, 540},        {1e6, -1e6},      {-1e200, 5},
                          {1e160, 0},   {1e300, 1e300},  {nan, 0},         {0, nan},
                          {inf, 0},     {0, -inf},       {-inf, inf},      {nan, nan}};
    std::mt19937 rng(2718);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = t.count();
    for (int i = 0; i < n && i < 400; ++i)
        probes << QPointF(t.record(i).lat, t.record(i).lon);
    for (int i = 0; n > 0 && i < 400; ++i) {
        const WaypointRecord &a = t.record(static_cast<int>(rng() % unsigned(n)));
        const WaypointRecord &b = t.record(static_cast<int>(rng() % unsigned(n)));
        probes << QPointF((a.lat + b.lat) / 2, (a.lon + b.lon) / 2);
    }
    for (int i = 0; n > 0 && i < 800; ++i) {
        const WaypointRecord &a = t.record(static_cast<int>(rng() % unsigned(n)));
        probes << QPointF(a.lat - 2 + 4 * unit(rng), a.lon - 2 + 4 * unit(rng));
    }
    // Just outside the box around the records, on every side and corner.
    double south = 90, north = -90, west = 180, east = -180;
    for (int i = 0; i < n; ++i) {
        const WaypointRecord &r = t.record(i);
        if (std::fabs(r.lat) <= 90 && std::fabs(r.lon) <= 180) {
            south = std::min(south, r.lat);
            north = std::max(north, r.lat);
            west = std::min(west, r.lon);
            east = std::max(east, r.lon);
        }
    }
    for (int i = 0; south <= north && i < 800; ++i) {
        const double lat = south + (north - south) * (1.4 * unit(rng) - 0.2);
        const double lon = west + (east - west) * (1.4 * unit(rng) - 0.2);
        const double out = 0.01 + 3 * unit(rng);
        switch (i % 4) {
        case 0: probes << QPointF(south - out, lon); break;
        case 1: probes << QPointF(north + out, lon); break;
        case 2: probes << QPointF(lat, west - out); break;
        default: probes << QPointF(lat, east + out); break;
        }
    }
    for (int i = 0; i < 1500; ++i)
        probes << QPointF(-47 + 40 * unit(rng), 108 + 50 * unit(rng));
    for (int i = 0; i < 1500; ++i)
        probes << QPointF(-100 + 200 * unit(rng), -200 + 400 * unit(rng));
    return probes;
}

// First probe whose answer differs from the scan's, as a failure message;
// empty when they all agree.
QString firstDisagreement(WaypointTable &t, const QList<QPointF> &probes)
{
    for (const QPointF &p : probes) {
        const int want = scanNearest(t, p.x(), p.y());
        const int got = t.nearestWaypoint(p.x(), p.y());
        if (got != want) {
            return QString("at (%1, %2) of %3 records: %4, the scan says %5")
                .arg(p.x(), 0, 'g', 17)
                .arg(p.y(), 0, 'g', 17)
                .arg(t.count())
                .arg(got)
                .arg(want);
        }
    }
    return QString();
}

// Appends one record at (lat, lon) (degrees).
void appendAt(WaypointTable &t, double lat, double lon)
{
    WaypointRecord r;
    r.id = t.count() + 1;
    r.lat = lat;
    r.lon = lon;
    QVERIFY(t.append(r) >= 0);
}

} // namespace

void TestWaypointTable::findByICAO_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");

    QTest::newRow("first of two") << "YSSY" << 0;
    QTest::newRow("other") << "YMML" << 1;
    QTest::newRow("lower case does not match") << "yssy" << -1;
    QTest::newRow("prefix does not match") << "YSS" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestWaypointTable::findByICAO()
{
    QFETCH(QString, code);
    QFETCH(int, index);

    WaypointTable t;
    loadTable(t, wpt(1, "YSSY", "Sydney", "0", "1", "2", 1) + wpt(2, "YMML", "Melbourne", "0", "1", "2", 1)
                     + wpt(3, "YSSY", "Sydney again", "0", "1", "2", 1));
    QCOMPARE(t.findByICAO(code), index);
    // The cursor stays where the scan stopped.
    if (index >= 0) {
        QCOMPARE(t.index(), index);
        QCOMPARE(t.icao(), code);
    } else {
        QVERIFY(t.atEnd());
    }
}

void TestWaypointTable::findByInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    QTest::newRow("lower case finds capitals inside a name") << "tulla" << 1;
    QTest::newRow("first match wins") << "s" << 0;
    QTest::newRow("Latin-1 letters ignore case") << QString::fromLatin1("\xc9") << 2;
    QTest::newRow("absent") << "perth" << -1;
}

void TestWaypointTable::findByInfo()
{
    QFETCH(QString, text);
    QFETCH(int, index);

    WaypointTable t;
    loadTable(t, wpt(1, "YSSY", "Sydney Kingsford Smith", "0", "1", "2", 1)
                     + wpt(2, "YMML", "MELBOURNE TULLAMARINE", "0", "1", "2", 1)
                     + wpt(3, "LFPG", "Roissy \xe9", "0", "1", "2", 1));
    QCOMPARE(t.findByInfo(text), index);
    if (index >= 0)
        QCOMPARE(t.index(), index);
    else
        QVERIFY(t.atEnd());
}

void TestWaypointTable::nearest_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("index");

    QTest::newRow("empty table") << QByteArray() << 10.0 << 20.0 << 0;
    QTest::newRow("plain nearest")
        << (wpt(1, "A", "a", "0", "10", "10", 8) + wpt(2, "B", "b", "0", "1", "1", 8) + wpt(3, "C", "c", "0", "5", "5", 8))
        << 2.0 << 2.0 << 1;
    QTest::newRow("tie goes to the earlier record")
        << (wpt(1, "A", "a", "0", "0", "1", 8) + wpt(2, "B", "b", "0", "0", "-1", 8)) << 0.0 << 0.0 << 0;
    QTest::newRow("tie, other order")
        << (wpt(1, "A", "a", "0", "1", "0", 8) + wpt(2, "B", "b", "0", "0", "1", 8) + wpt(3, "C", "c", "0", "-1", "0", 8))
        << 0.0 << 0.0 << 0;
    // Two of nine records equally near (the earlier wins), and the last
    // record the nearest.
    QByteArray nine;
    for (int i = 0; i < 9; ++i) {
        const bool pair = i == 2 || i == 5;   // both 1 degree from (0, 0)
        nine += wpt(i, "W", "w", "0", pair ? "-1" : "5", pair ? "0" : QByteArray::number(i).constData(), 8);
    }
    QTest::newRow("tie among nine") << nine << 0.0 << 0.0 << 2;
    QTest::newRow("nearest among the last records") << nine << 5.0 << 8.1 << 8;
    // At 60 degrees north a degree of longitude is half a degree of arc, so
    // A (0.9 degrees of longitude away) is nearer on the ground, but the
    // distance is measured in plain degrees: B (0.8 degrees of latitude).
    QTest::newRow("plain degrees")
        << (wpt(1, "A", "a", "0", "60", "10.9", 8) + wpt(2, "B", "b", "0", "60.8", "10", 8))
        << 60.0 << 10.0 << 1;
    QTest::newRow("header records count")
        << (wpt(1, "_rgn", "Europe", "0", "0", "0", 0) + wpt(2, "EIDW", "Dublin", "0", "53.4", "-6.3", 1))
        << 1.0 << 1.0 << 0;
}

void TestWaypointTable::nearest()
{
    QFETCH(QByteArray, file);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, index);

    WaypointTable t;
    loadTable(t, file);
    QCOMPARE(t.nearestWaypoint(lat, lon), index);
    QVERIFY(t.atEnd());
}

void TestWaypointTable::nearestMatchesScan_data()
{
    // Record positions (x latitude, y longitude).
    QTest::addColumn<QPolygonF>("positions");

    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    // On a quarter-degree lattice, so that many records are equally far
    // from a probe, with one record in five a copy of an earlier one.
    QPolygonF lattice;
    for (int i = 0; i < 3000; ++i) {
        if (i > 0 && rng() % 5 == 0)
            lattice << lattice[static_cast<int>(rng() % unsigned(i))];
        else
            lattice << QPointF(-45 + 0.25 * (rng() % 141), 110 + 0.25 * (rng() % 181));
    }
    QTest::newRow("lattice with copies and ties") << lattice;

    QPolygonF world;
    for (int i = 0; i < WaypointTable::Capacity; ++i)
        world << QPointF(-90 + 180 * unit(rng), -180 + 360 * unit(rng));
    QTest::newRow("full table over the world") << world;

    // Dense towns and sparse country in between.
    QPolygonF clustered;
    for (int i = 0; i < 2000; ++i) {
        const double lat = i % 2 ? -33.9 : -12.4;
        const double lon = i % 2 ? 151.2 : 130.8;
        clustered << QPointF(lat + 0.05 * unit(rng), lon + 0.05 * unit(rng));
    }
    for (int i = 0; i < 50; ++i)
        clustered << QPointF(-45 + 35 * unit(rng), 110 + 45 * unit(rng));
    QTest::newRow("clusters") << clustered;

    // Two regions with empty ocean between them, so that most cells are
    // empty and the nearest record may lie many cells away.
    QPolygonF apart;
    for (int i = 0; i < 1300; ++i) {
        apart << (i % 4 ? QPointF(-45 + 35 * unit(rng), 110 + 45 * unit(rng))
                        : QPointF(40 + 20 * unit(rng), -10 + 30 * unit(rng)));
    }
    QTest::newRow("two regions far apart") << apart;

    QPolygonF meridian;
    for (int i = 0; i < 500; ++i)
        meridian << QPointF(-40 + 30 * unit(rng), 145.0);
    QTest::newRow("all on one meridian") << meridian;

    QTest::newRow("one record") << QPolygonF{QPointF(-27.4, 153.1)};
    QTest::newRow("all at one position") << QPolygonF(60, QPointF(-27.4, 153.1));

    // Damaged positions: not finite, or far outside any map; the regional
    // header at (0, 0) as every file has it.
    QPolygonF strays{{0, 0}, {nan, 150}, {-30, inf}, {5000, 120}, {-1e300, -1e300}, {-20, 2000}};
    for (int i = 0; i < 300; ++i)
        strays << QPointF(-45 + 35 * unit(rng), 110 + 45 * unit(rng));
    strays << QPointF(-inf, nan) << QPointF(1e7, 1e7);
    QTest::newRow("damaged positions among good ones") << strays;
    QTest::newRow("only damaged positions")
        << QPolygonF{{nan, nan}, {inf, 0}, {3000, 3000}, {-1e200, 4}, {0, -inf}};
    QTest::newRow("empty table") << QPolygonF();
}

void TestWaypointTable::nearestMatchesScan()
{
    QFETCH(QPolygonF, positions);

    WaypointTable t;
    for (const QPointF &p : positions)
        appendAt(t, p.x(), p.y());
    const QString disagreement = firstDisagreement(t, probePositions(t));
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
    QVERIFY(t.atEnd());
}

void TestWaypointTable::nearestFollowsChanges()
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    QByteArray file = wpt(1, "_rgn", "Region", "0", "0", "0", 0);
    for (int i = 2; i <= 2000; ++i) {
        file += wpt(i, "W", "w", "0", QByteArray::number(-45 + 35 * unit(rng), 'f', 4).constData(),
                    QByteArray::number(110 + 45 * unit(rng), 'f', 4).constData(), 8);
    }
    WaypointTable t;
    QCOMPARE(t.nearestWaypoint(-30, 140), 0);
    loadTable(t, file);
    QString disagreement = firstDisagreement(t, probePositions(t));
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));

    // User waypoints added after the first question: one exactly where the
    // pointer is, copies of loaded records (a tie the earlier one wins), and
    // one far outside the loaded records.
    appendAt(t, -30.123, 140.456);
    QCOMPARE(t.nearestWaypoint(-30.123, 140.456), t.count() - 1);
    appendAt(t, t.record(500).lat, t.record(500).lon);
    QCOMPARE(t.nearestWaypoint(t.record(500).lat, t.record(500).lon), 500);
    appendAt(t, 51.5, -0.1);
    QCOMPARE(t.nearestWaypoint(50, 0), t.count() - 1);
    disagreement = firstDisagreement(t, probePositions(t));
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));

    // A second file appended to the first, far away.
    QByteArray more;
    for (int i = 0; i < 300; ++i) {
        more += wpt(5000 + i, "E", "e", "0", QByteArray::number(40 + 20 * unit(rng), 'f', 4).constData(),
                    QByteArray::number(-10 + 30 * unit(rng), 'f', 4).constData(), 8);
    }
    writeFile("more.csv", more);
    QVERIFY(t.load("more.csv"));
    disagreement = firstDisagreement(t, probePositions(t));
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));

    // A new id changes no position.
    QVERIFY(t.setId(3, 999));
    disagreement = firstDisagreement(t, probePositions(t));
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));

    t.clear();
    QCOMPARE(t.nearestWaypoint(-30.123, 140.456), 0);
    appendAt(t, 10, 10);
    appendAt(t, -10, -10);
    QCOMPARE(t.nearestWaypoint(-9, -9), 1);
    loadTable(t, file);
    disagreement = firstDisagreement(t, probePositions(t));
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
}

// ---------------------------------------------------------------------------

class TestLabelTable : public TempDirTest
{
    Q_OBJECT

private slots:
    void fields();
    void capacity();
};

void TestLabelTable::fields()
{
    writeFile("txt.csv", "Sydney,skipped,-33.86,151.2,7\r\n"
                         "Short,x,1,2\n"
                         "#Comment,x,1,2,3\n"
                         "Manly,,-33.8,151.28,1\n"   // empty column: 4 fields
                         "Parramatta,x,-33.81,151.0,0,extra\n");
    LabelTable t;
    QVERIFY(t.load("txt.csv"));
    QCOMPARE(t.count(), 2);
    t.first();
    QCOMPARE(t.index(), 0);
    QCOMPARE(t.text(), QString("Sydney"));
    QCOMPARE(t.lat(), -33.86);
    QCOMPARE(t.lon(), 151.2);
    QCOMPARE(t.current().spare, 7);
    t.next();
    QCOMPARE(t.text(), QString("Parramatta"));
    t.next();
    QVERIFY(t.atEnd());
    QCOMPARE(t.index(), 2);
    QCOMPARE(t.text(), QString());
    QCOMPARE(t.lat(), 0.0);

    LabelTable missing;
    QVERIFY(!missing.load("none.csv"));
    missing.first();
    QVERIFY(missing.atEnd());
}

void TestLabelTable::capacity()
{
    QByteArray file;
    file.reserve(200000 * 24);
    for (int i = 0; i < 200000; ++i)
        file += "L" + QByteArray::number(i) + ",x,1.5,2.5,0\n";
    writeFile("txt.csv", file);

    LabelTable t;
    QVERIFY(t.load("txt.csv"));
    QCOMPARE(t.count(), 123991);
    int walked = 0;
    QString last;
    for (t.first(); !t.atEnd(); t.next()) {
        ++walked;
        last = t.text();
    }
    QCOMPARE(walked, 123991);
    QCOMPARE(last, QString("L123990"));
}

// ---------------------------------------------------------------------------

class TestNavDatabase : public TempDirTest
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void userWaypointsFollowTheFile_data();
    void userWaypointsFollowTheFile();
};

void TestNavDatabase::load_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("waypoints");
    QTest::addColumn<bool>("gps");
    QTest::addColumn<QByteArray>("invalid");

    QTest::newRow("none") << QStringList{} << false << false << false
                          << QByteArray("Invalid File - streetnames.csv\nInvalid File - txt.csv\n"
                                        "Invalid File - wpt.csv\nInvalid File - gps-wpt.csv\n");
    QTest::newRow("all") << QStringList{"streetnames.csv", "txt.csv", "wpt.csv", "gps-wpt.csv"}
                         << true << true << true << QByteArray();
    QTest::newRow("street names alone set no flag")
        << QStringList{"streetnames.csv"} << false << false << false
        << QByteArray("Invalid File - txt.csv\nInvalid File - wpt.csv\nInvalid File - gps-wpt.csv\n");
    QTest::newRow("waypoints only") << QStringList{"wpt.csv"} << false << true << false
                                    << QByteArray("Invalid File - streetnames.csv\nInvalid File - txt.csv\n"
                                                  "Invalid File - gps-wpt.csv\n");
}

void TestNavDatabase::load()
{
    QFETCH(QStringList, present);
    QFETCH(QByteArray, invalid);

    const QByteArray label = "Town,x,1,2,0\n";
    const QByteArray waypoint = wpt(1, "A", "a", "0", "1", "2", 8);
    for (const QString &name : present)
        writeFile(name, name.endsWith("wpt.csv") ? waypoint : label);

    CNavDatabase db;
    StdoutCapture out;
    db.load();
    const QByteArray text = out.finish();

    QTEST(db.placeLabelsLoaded(), "labels");
    QTEST(db.waypointsLoaded(), "waypoints");
    QTEST(db.gpsWaypointsLoaded(), "gps");
    QCOMPARE(db.streetLabels().count(), present.contains("streetnames.csv") ? 1 : 0);
    QCOMPARE(db.placeLabels().count(), present.contains("txt.csv") ? 1 : 0);
    QCOMPARE(db.waypoints().count(), present.contains("wpt.csv") ? 1 : 0);
    QCOMPARE(db.gpsWaypoints().count(), present.contains("gps-wpt.csv") ? 1 : 0);

    QByteArray invalidLines;
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("Invalid File"))
            invalidLines += line + '\n';
    }
    QCOMPARE(invalidLines, invalid);
    QCOMPARE(text.count("CDelimRecordSet::~CDelimRecordSet\n"), 4);
}

void TestNavDatabase::userWaypointsFollowTheFile_data()
{
    QTest::addColumn<bool>("withWaypointFile");
    QTest::newRow("after wpt.csv") << true;
    QTest::newRow("alone") << false;
}

// The user waypoints that route imports added come after the waypoint
// file's own records, so the file's indices stay as they were.
void TestNavDatabase::userWaypointsFollowTheFile()
{
    QFETCH(bool, withWaypointFile);
    if (withWaypointFile)
        writeFile("wpt.csv", wpt(1, "A", "a", "0", "1", "2", 1));
    writeFile("user-wpt.csv", wpt(2, "USR", "user", "0", "3", "4", 8));
    CNavDatabase db;
    StdoutCapture out;
    db.load();
    out.finish();
    QVERIFY(db.waypointsLoaded());
    QCOMPARE(db.waypoints().count(), withWaypointFile ? 2 : 1);
    QCOMPARE(db.waypoints().record(db.waypoints().count() - 1).icao, QString("USR"));
    QCOMPARE(db.waypoints().record(0).icao, withWaypointFile ? QString("A") : QString("USR"));
}

// ---------------------------------------------------------------------------

class TestDatabaseTree : public TempDirTest
{
    Q_OBJECT

private slots:
    void build_data();
    void build();
    void traces();
};

namespace {

// Index: 0 region, 1 waypoint before any country, 2 country, 3-8 airports
// of kinds 1, 16, 32, 33, 48, 49, 9 kind 17, 10 VOR, 11 NDB, 12 kind 8,
// 13 region, 14 airport with no country in its region, 15 region,
// 16 country, 17 airport, 18 country, 19 the same ICAO again.
QByteArray treeFixture()
{
    return wpt(100, "_rgn", "Pacific", "0", "0", "0", 0)
           + wpt(101, "YXXX", "Lost", "0", "1", "1", 1)
           + wpt(102, "_cnt", "Australia", "0", "0", "0", 0)
           + wpt(103, "YSSY", "Sydney", "21", "-33.946111", "151.177222", 1)
           + wpt(104, "YSBK", "Bankstown", "29", "-33.9244", "150.988", 16)
           + wpt(105, "YSCN", "Camden", "230", "-34.0403", "150.687", 32)
           + wpt(106, "YSHW", "Holsworthy", "0", "1.5", "-2", 33)
           + wpt(107, "YSRI", "Richmond", "67", "-33.6", "150.78", 48)
           + wpt(108, "YWOL", "Wollongong", "31", "-34.5611", "150.789", 49)
           + wpt(109, "YKKK", "Kind seventeen", "0", "-34", "151", 17)
           + wpt(110, "SY", "Sydney VOR", "0", "-33.946111", "151.177222", 2)
           + wpt(111, "BK", "Bankstown NDB", "12", "1.5", "-2", 4)
           + wpt(112, "HBR", "Harbour", "0", "-33.8", "151.2", 8)
           + wpt(113, "_rgn", "Islands", "0", "0", "0", 0)
           + wpt(114, "NFFN", "Nadi", "59", "-17.7554", "177.443", 1)
           + wpt(115, "_rgn", "Europe", "0", "0", "0", 0)
           + wpt(116, "_cnt", "Ireland", "0", "0", "0", 0)
           + wpt(117, "EIDW", "Dublin", "242", "53.4213", "-6.27", 1)
           + wpt(118, "_cnt", "Elsewhere", "0", "0", "0", 0)
           + wpt(119, "EIDW", "Dublin again", "1234567", "-0.000012345", "0", 1);
}

} // namespace

void TestDatabaseTree::build_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("tree");

    QTest::newRow("empty table") << QByteArray() << QStringList{"Database"};
    QTest::newRow("country before any region")
        << (wpt(1, "_cnt", "Nowhere", "0", "0", "0", 0) + wpt(2, "ABCD", "a", "0", "1", "2", 1)
            + wpt(3, "_rgn", "R", "0", "0", "0", 0) + wpt(4, "EFGH", "e", "0", "1", "2", 1))
        << QStringList{"Database", "  R"};

    // The numbers follow %g with six significant digits (1.5 stays "1.5",
    // -33.946111 becomes "-33.9461", 1234567 becomes "1.23457e+06"); an
    // airport's coordinates are right-aligned in seven characters.
    QTest::newRow("fixture") << treeFixture() << QStringList{
        "Database",
        "  Pacific",
        "    Australia",
        "      Airport",
        "        YSSY",
        "          icao:YSSY",
        "          info:Sydney",
        "          coor:-33.9461 151.177",
        "          elev:21",
        "          iiid:3",
        "        YSBK",
        "          icao:YSBK",
        "          info:Bankstown",
        "          coor:-33.9244 150.988",
        "          elev:29",
        "          iiid:4",
        "        YSCN",
        "          icao:YSCN",
        "          info:Camden",
        "          coor:-34.0403 150.687",
        "          elev:230",
        "          iiid:5",
        "        YSHW",
        "          icao:YSHW",
        "          info:Holsworthy",
        "          coor:    1.5      -2",
        "          elev:0",
        "          iiid:6",
        "        YSRI",
        "          icao:YSRI",
        "          info:Richmond",
        "          coor:  -33.6  150.78",
        "          elev:67",
        "          iiid:7",
        "        YWOL",
        "          icao:YWOL",
        "          info:Wollongong",
        "          coor:-34.5611 150.789",
        "          elev:31",
        "          iiid:8",
        "      Navaid",
        "        SY",
        "          icao:SY",
        "          info:Sydney VOR",
        "          coor:-33.9461 151.177",
        "          iiid:10",
        "        BK",
        "          icao:BK",
        "          info:Bankstown NDB",
        "          coor:1.5 -2",
        "          iiid:11",
        "  Islands",
        "  Europe",
        "    Ireland",
        "      Airport",
        "        EIDW",
        "          icao:EIDW",
        "          info:Dublin",
        "          coor:53.4213   -6.27",
        "          elev:242",
        "          iiid:17",
        "      Navaid",
        "    Elsewhere",
        "      Airport",
        "        EIDW",
        "          icao:EIDW",
        "          info:Dublin again",
        "          coor:-1.2345e-05       0",
        "          elev:1.23457e+06",
        "          iiid:19",
        "      Navaid",
    };
}

void TestDatabaseTree::build()
{
    QFETCH(QByteArray, file);

    writeFile("wpt.csv", file);
    WaypointTable t;
    QVERIFY(t.load("wpt.csv"));
    StdoutCapture out;
    const DatabaseTreeNode root = buildDatabaseTree(t);
    out.finish();
    QTEST(dump(root), "tree");
}

void TestDatabaseTree::traces()
{
    writeFile("wpt.csv", treeFixture());
    WaypointTable t;
    QVERIFY(t.load("wpt.csv"));
    StdoutCapture out;
    buildDatabaseTree(t);
    QCOMPARE(out.finish(), QByteArray("+ Pacific\n  - Australia\n+ Islands\n+ Europe\n"
                                      "  - Ireland\n  - Elsewhere\n"));
}

// ---------------------------------------------------------------------------

class TestDatabaseBranch : public QObject
{
    Q_OBJECT

private slots:
    void fill();
    void expandAndCollapse();
    void noDatabaseItem();
};

namespace {

DatabaseTreeNode node(const char *text, std::vector<DatabaseTreeNode> children = {})
{
    return DatabaseTreeNode{QString::fromLatin1(text), std::move(children)};
}

DatabaseTreeNode sampleBranch()
{
    return node("Database",
                {node("Pacific",
                      {node("Australia",
                            {node("Airport", {node("YSSY", {node("icao:YSSY"), node("iiid:3")}),
                                              node("YSBK", {node("icao:YSBK"), node("iiid:4")})}),
                             node("Navaid", {node("SY", {node("icao:SY")})})})}),
                 node("Islands")});
}

QTreeWidgetItem *itemAt(QTreeWidgetItem *root, std::initializer_list<int> path)
{
    QTreeWidgetItem *item = root;
    for (int i : path)
        item = item->child(i);
    return item;
}

} // namespace

void TestDatabaseBranch::fill()
{
    QTreeWidget tree;
    tree.setColumnCount(1);
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"GPS"}));

    const DatabaseTreeNode branch = sampleBranch();
    QTreeWidgetItem *top = fillDatabaseBranch(tree, branch);
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(tree.topLevelItem(1), top);
    QCOMPARE(tree.topLevelItem(0)->text(0), QString("GPS"));

    QStringList items;
    dumpItem(top, 0, items);
    QCOMPARE(items, dump(branch));
}

void TestDatabaseBranch::expandAndCollapse()
{
    QTreeWidget tree;
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"GPS"}));
    QTreeWidgetItem *db = fillDatabaseBranch(tree, sampleBranch());
    QTreeWidgetItem *sydney = itemAt(db, {0, 0, 0, 0});
    QTreeWidgetItem *bankstown = itemAt(db, {0, 0, 0, 1});
    sydney->setExpanded(true);
    tree.setCurrentItem(tree.topLevelItem(0));

    QVERIFY(expandDatabaseBranch(tree));
    QCOMPARE(tree.currentItem(), db);
    // Levels 0 to 3 open; waypoint items (level 4) keep their state.
    for (QTreeWidgetItem *open : {db, itemAt(db, {0}), itemAt(db, {1}), itemAt(db, {0, 0}),
                                  itemAt(db, {0, 0, 0}), itemAt(db, {0, 0, 1})})
        QVERIFY2(open->isExpanded(), qPrintable(open->text(0)));
    QVERIFY(sydney->isExpanded());
    QVERIFY(!bankstown->isExpanded());
    QVERIFY(!itemAt(db, {0, 0, 1, 0})->isExpanded());

    QVERIFY(collapseDatabaseBranch(tree));
    QCOMPARE(tree.currentItem(), db);
    QList<QTreeWidgetItem *> all{db};
    for (int i = 0; i < all.size(); ++i) {
        QVERIFY2(!all[i]->isExpanded(), qPrintable(all[i]->text(0)));
        for (int c = 0; c < all[i]->childCount(); ++c)
            all << all[i]->child(c);
    }
    QCOMPARE(all.size(), 14);
}

void TestDatabaseBranch::noDatabaseItem()
{
    QTreeWidget tree;
    auto *lower = new QTreeWidgetItem(QStringList{"database"});
    lower->addChild(new QTreeWidgetItem(QStringList{"child"}));
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{"GPS"}));
    tree.addTopLevelItem(lower);
    tree.setCurrentItem(tree.topLevelItem(0));

    QVERIFY(!expandDatabaseBranch(tree));
    QVERIFY(!collapseDatabaseBranch(tree));
    QVERIFY(!lower->isExpanded());
    QCOMPARE(tree.currentItem(), tree.topLevelItem(0));
}

// ---------------------------------------------------------------------------

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestDelimRecordSet t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestWaypointTable t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestLabelTable t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestNavDatabase t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestDatabaseTree t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        TestDatabaseBranch t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_navdata.moc"
