#include "tst_route.h"

#include "route.h"
#include "routeentries.h"
#include "routefile.h"
#include "scriptedprompts.h"
#include "workdir.h"

#include <QtTest>

namespace {

// A waypoint table stand-in: the waypoint at index i has identifier
// ids[i]; identifiers may repeat (the earlier index wins).
struct Ids
{
    QList<int> ids;
    int idOf(int index) const { return ids.value(index, 0); }
    int indexOf(int id) const { return ids.indexOf(id); }
};

QByteArray be(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 v : values) {
        const quint32 u = quint32(v);
        bytes.append(char(u >> 24)).append(char(u >> 16)).append(char(u >> 8)).append(char(u));
    }
    return bytes;
}

} // namespace

class TestRouteFile : public QObject
{
    Q_OBJECT

private slots:
    void saveBytes_data();
    void saveBytes();
    void loadFiles_data();
    void loadFiles();
    void unwritableKeepsChangedMark();
    void unreadableChangesNothing();
};

void TestRouteFile::saveBytes_data()
{
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<QByteArray>("bytes");

    // File layout: count, then identifiers, big-endian 32-bit.
    QTest::newRow("empty route") << QList<int>{} << be({0});
    QTest::newRow("ids 1, 258, 7") << QList<int>{1, 2, 3} << be({3, 1, 258, 7});
}

void TestRouteFile::saveBytes()
{
    QFETCH(QList<int>, indices);
    QFETCH(QByteArray, bytes);

    WorkDir dir;
    const Ids table{{0, 1, 258, 7}};
    Route route = routeOf(indices);
    route.markChanged();

    QVERIFY(RouteFile::save("r.vrt", route, [&](int i) { return table.idOf(i); }));
    QCOMPARE(dir.read("r.vrt"), bytes);
    QVERIFY(route.isSaved());
}

void TestRouteFile::loadFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("entries");      // route entries after the load
    QTest::addColumn<bool>("corruptShown");
    QTest::addColumn<QList<int>>("unknown");

    // The route holds {1, 2} before each load.
    QTest::newRow("empty file route") << be({0}) << true << QList<int>{} << false << QList<int>{};
    QTest::newRow("three ids") << be({3, 1, 258, 7}) << true << QList<int>{1, 2, 3} << false << QList<int>{};
    QTest::newRow("duplicate id takes earlier") << be({1, 9}) << true << QList<int>{4} << false << QList<int>{};
    QTest::newRow("count 29 empties") << be({29}) << false << QList<int>{} << true << QList<int>{};
    QTest::newRow("negative count empties") << be({-1}) << false << QList<int>{} << true << QList<int>{};
    QTest::newRow("short file changes nothing") << be({3, 1}) << false << QList<int>{1, 2} << true << QList<int>{};
    QTest::newRow("no count at all") << QByteArray("\0\0", 2) << false << QList<int>{} << true << QList<int>{};
    QTest::newRow("unknown id leaves empty slot") << be({2, 555, 7}) << true << QList<int>{0, 3} << false << QList<int>{555};
}

void TestRouteFile::loadFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, ok);
    QFETCH(QList<int>, entries);
    QFETCH(bool, corruptShown);
    QFETCH(QList<int>, unknown);

    WorkDir dir;
    QVERIFY(dir.write("r.vrt", file));
    const Ids table{{0, 1, 258, 7, 9, 9}};
    Route route;
    route.assign(2, {1, 2});
    route.markChanged();
    ScriptedPrompts prompts;

    const RouteFile::LoadResult result =
        RouteFile::load("r.vrt", route, [&](int id) { return table.indexOf(id); }, prompts, nullptr);

    QCOMPARE(result.ok, ok);
    QCOMPARE(result.unknownIds, unknown);
    QCOMPARE(route.count(), entries.size());
    for (int k = 0; k < entries.size(); ++k)
        QCOMPARE(route.entry(k), entries[k]);
    QCOMPARE(route.isSaved(), ok);
    QCOMPARE(prompts.asked().size(), corruptShown ? 1 : 0);
    if (corruptShown) {
        QCOMPARE(prompts.asked().at(0).caption, QString("Velmora"));
        QCOMPARE(prompts.asked().at(0).text, QString("File corrupt - r.vrt"));
    }
}

void TestRouteFile::unwritableKeepsChangedMark()
{
    WorkDir dir;
    Route route;
    route.assign(1, {1});
    route.markChanged();
    QVERIFY(!RouteFile::save("missing-folder/r.vrt", route, [](int) { return 1; }));
    QVERIFY(!route.isSaved());
}

void TestRouteFile::unreadableChangesNothing()
{
    WorkDir dir;
    Route route;
    route.assign(2, {4, 5});
    route.markChanged();
    ScriptedPrompts prompts;
    QVERIFY(!RouteFile::load("absent.vrt", route, [](int) { return 1; }, prompts, nullptr).ok);
    QCOMPARE(route.count(), 2);
    QVERIFY(!route.isSaved());
    QVERIFY(prompts.asked().isEmpty());
}

int RunRouteFileTests(int argc, char **argv)
{
    TestRouteFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_routefile.moc"
