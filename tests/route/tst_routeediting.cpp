#include "tst_route.h"

#include "route.h"
#include "routeentries.h"
#include "routefile.h"
#include "scriptedprompts.h"
#include "workdir.h"

#include <QtTest>

namespace {

enum class Op { Add, Insert, Remove, Put };

} // namespace

Q_DECLARE_METATYPE(Op)

class TestRouteEditing : public QObject
{
    Q_OBJECT

private slots:
    void edit_data();
    void edit();
    void undoRedoToggle();
    void undoRedoSequences_data();
    void undoRedoSequences();
    void undoAfterLoad();
};

void TestRouteEditing::edit_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QList<int>>("after");

    QList<int> full;
    for (int k = 1; k <= Route::kCapacity; ++k)
        full << k;

    QTest::newRow("add to empty") << QList<int>{} << Op::Add << 7 << 0 << true << QList<int>{7};
    QTest::newRow("add appends") << QList<int>{7} << Op::Add << 8 << 0 << true << QList<int>{7, 8};
    QTest::newRow("same as last added once") << QList<int>{7, 8} << Op::Add << 8 << 0 << true << QList<int>{7, 8};
    QTest::newRow("add refused at 28") << full << Op::Add << 99 << 0 << false << full;
    QTest::newRow("repeat of last at 28 still fine") << full << Op::Add << 28 << 0 << true << full;
    QTest::newRow("insert within") << QList<int>{1, 2, 3} << Op::Insert << 9 << 1 << true << QList<int>{1, 9, 2, 3};
    QTest::newRow("insert at end") << QList<int>{1, 2} << Op::Insert << 9 << 2 << true << QList<int>{1, 2, 9};
    QTest::newRow("insert past end refused") << QList<int>{1, 2} << Op::Insert << 9 << 3 << false << QList<int>{1, 2};
    QTest::newRow("insert refused at 28") << full << Op::Insert << 99 << 5 << false << full;
    QTest::newRow("remove middle") << QList<int>{1, 2, 3} << Op::Remove << 0 << 1 << true << QList<int>{1, 3};
    QTest::newRow("remove last") << QList<int>{1, 2, 3} << Op::Remove << 0 << 2 << true << QList<int>{1, 2};
    QTest::newRow("remove beyond count") << QList<int>{1, 2} << Op::Remove << 0 << 2 << false << QList<int>{1, 2};
    QTest::newRow("put row 0 on empty") << QList<int>{} << Op::Put << 5 << 0 << true << QList<int>{5};
    QTest::newRow("put row 0 replaces") << QList<int>{1, 2} << Op::Put << 5 << 0 << true << QList<int>{5, 2};
    QTest::newRow("put replaces") << QList<int>{1, 2, 3} << Op::Put << 5 << 1 << true << QList<int>{1, 5, 3};
    QTest::newRow("put row 5 fills 2..5") << QList<int>{1, 2} << Op::Put << 5 << 5 << true << QList<int>{1, 2, 5, 5, 5, 5};
    QTest::newRow("put row 28 refused") << QList<int>{1, 2} << Op::Put << 5 << 28 << false << QList<int>{1, 2};
}

void TestRouteEditing::edit()
{
    QFETCH(QList<int>, before);
    QFETCH(Op, op);
    QFETCH(int, index);
    QFETCH(int, at);
    QFETCH(bool, done);
    QFETCH(QList<int>, after);

    Route route = routeOf(before);
    route.markSaved();
    bool result = false;
    switch (op) {
    case Op::Add: result = route.add(index); break;
    case Op::Insert: result = route.insert(index, at); break;
    case Op::Remove: result = route.remove(at); break;
    case Op::Put: result = route.put(index, at); break;
    }
    QCOMPARE(result, done);
    QCOMPARE(entriesOf(route), after);
    // Slots past the count are empty again.
    QCOMPARE(route.entry(route.count()), 0);
    QCOMPARE(route.isSaved(), !done);
    // A successful edit can be undone to the state before it; a refused
    // one took no undo copy.
    QCOMPARE(route.canUndo(), done && !before.isEmpty());
    if (done && !before.isEmpty()) {
        QVERIFY(route.undo());
        QCOMPARE(entriesOf(route), before);
    }
}

void TestRouteEditing::undoRedoToggle()
{
    Route route;
    QVERIFY(!route.undo());  // nothing to undo yet
    route.add(1);
    route.add(2);
    route.markSaved();
    QVERIFY(route.undo());
    QCOMPARE(entriesOf(route), QList<int>{1});
    QVERIFY(!route.isSaved());
    QVERIFY(route.redo());
    QCOMPARE(entriesOf(route), (QList<int>{1, 2}));
    QVERIFY(route.undo());
    QCOMPARE(entriesOf(route), QList<int>{1});
}

// Steps: "add N", "undo", "redo", "clear", "load N M..." (a route file's
// entries replace the route). After each step: the entries and whether a
// redo step is available.
void TestRouteEditing::undoRedoSequences_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QList<int>>>("routes");
    QTest::addColumn<QList<bool>>("redo");

    QTest::newRow("edit, undo, redo")
        << QStringList{"add 1", "add 2", "undo", "redo", "undo"}
        << QList<QList<int>>{{1}, {1, 2}, {1}, {1, 2}, {1}} << QList<bool>{false, false, true, false, true};
    // A new edit after an undo replaces the redo step: redo does nothing and
    // the new edit stays.
    QTest::newRow("edit, undo, edit, redo")
        << QStringList{"add 1", "add 2", "undo", "add 3", "redo", "undo"}
        << QList<QList<int>>{{1}, {1, 2}, {1}, {1, 3}, {1, 3}, {1}}
        << QList<bool>{false, false, true, false, false, true};
    // Loading takes no undo copy: undo goes back to the state before the
    // last edit made before the load.
    QTest::newRow("load, undo")
        << QStringList{"add 1", "add 2", "clear", "load 3", "undo", "redo"}
        << QList<QList<int>>{{1}, {1, 2}, {}, {3}, {1}, {3}}
        << QList<bool>{false, false, false, false, true, false};
    QTest::newRow("undo, load, redo")
        << QStringList{"add 1", "add 2", "undo", "load 3 4", "redo"}
        << QList<QList<int>>{{1}, {1, 2}, {1}, {3, 4}, {3, 4}} << QList<bool>{false, false, true, false, false};
    QTest::newRow("undo, clear, redo")
        << QStringList{"add 1", "add 2", "undo", "clear", "redo"}
        << QList<QList<int>>{{1}, {1, 2}, {1}, {}, {}} << QList<bool>{false, false, true, false, false};
}

void TestRouteEditing::undoRedoSequences()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<QList<int>>, routes);
    QFETCH(QList<bool>, redo);

    Route route;
    for (int i = 0; i < steps.size(); ++i) {
        const QStringList words = steps[i].split(' ');
        if (words[0] == "add") {
            route.add(words[1].toInt());
        } else if (words[0] == "undo") {
            route.undo();
        } else if (words[0] == "redo") {
            route.redo();
        } else if (words[0] == "clear") {
            route.clear();
        } else {
            Route::Entries entries{};
            for (int k = 1; k < words.size(); ++k)
                entries[k - 1] = words[k].toInt();
            route.assign(int(words.size()) - 1, entries);
        }
        QVERIFY2(entriesOf(route) == routes[i], qPrintable(steps[i]));
        QVERIFY2(route.canRedo() == redo[i], qPrintable(steps[i]));
    }
}

void TestRouteEditing::undoAfterLoad()
{
    // Loading takes no undo copy: undo goes back to the state before the
    // last edit made before the load.
    WorkDir dir;
    QVERIFY(dir.write("r.vrt", QByteArray("\0\0\0\x01\0\0\0\x07", 8)));
    Route route;
    route.add(1);
    route.add(2);
    route.clear();
    ScriptedPrompts prompts;
    QVERIFY(RouteFile::load("r.vrt", route, [](int id) { return id == 7 ? 3 : -1; }, prompts, nullptr).ok);
    QCOMPARE(entriesOf(route), QList<int>{3});
    QVERIFY(route.undo());
    QCOMPARE(entriesOf(route), QList<int>{1});
}

int RunRouteEditingTests(int argc, char **argv)
{
    TestRouteEditing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_routeediting.moc"
