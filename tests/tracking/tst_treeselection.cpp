// The tree selection: what a click records, how it is classified, the
// texts the popup commands read, and which popup entries are enabled.
#include "treeselection.h"
#include "tst_tracking.h"

#include <QtTest>

// A click is fed in as plain texts (item, children, parent), so no tree widget is needed. Most
// tests set the public fields directly or call recordClick, then compare the fields or what is
// read from them.
class TestTreeSelection : public QObject
{
    Q_OBJECT

private slots:
    void classification_data();
    void classification();
    void clickKeepsEarlierTexts();
    void coordinates_data();
    void coordinates();
    void icaoAndIndex();
    void popupState_data();
    void popupState();
};

void TestTreeSelection::classification_data()
{
    // The kind before the click is a column because a click that matches nothing leaves the old
    // kind in place. Rows that expect a change start from a different kind.
    QTest::addColumn<int>("kindBefore");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<bool>("hasParent");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("trip");
    QTest::addColumn<QString>("device");

    const QString noTrip;
    // A fresh selection already holds this device text, and it stays until a click supplies
    // another.
    const QString startDevice = "device:90000000";
    QTest::newRow("trip date under Track") << 0 << "2026-12-16 10:00" << QStringList{"trip:42"} << true << "Track" << 1
                                           << "trip:42" << startDevice;
    // The clicked node's own name counts as well as its parent's. The child is a date without
    // trip:, so no trip is recorded.
    QTest::newRow("the Track node itself") << 3 << "Track" << QStringList{"2026-12-16 10:00"} << true << "Download"
                                           << 1 << noTrip << startDevice;
    // The prefix may stand anywhere in the child text, and the whole text is stored, not just the
    // part from trip: on.
    QTest::newRow("trip: further inside the text") << 0 << "x" << QStringList{"see trip:7 here"} << true << "Track"
                                                   << 1 << "see trip:7 here" << startDevice;
    // Only children are searched for a trip, so clicking the leaf trip:42 itself records none.
    QTest::newRow("a trip leaf keeps the kind") << 1 << "trip:42" << QStringList() << true << "2026-12-16 10:00" << 1
                                                << noTrip << startDevice;
    QTest::newRow("airport") << 0 << "YSSY" << QStringList{"icao:YSSY", "iiid:3"} << true << "Airport" << 3 << noTrip
                             << startDevice;
    QTest::newRow("region under Database") << 3 << "Oceania" << QStringList{"Australia"} << true << "Database" << 2
                                           << noTrip << startDevice;
    // A device node has no child to take the text from, so it is built from the item: 12345
    // becomes device:12345. For an asset it comes from the child.
    QTest::newRow("device") << 0 << "12345" << QStringList() << true << "Device" << 4 << noTrip << "device:12345";
    QTest::newRow("asset") << 0 << "VH-ABC" << QStringList{"device:777"} << true << "Asset" << 5 << noTrip
                           << "device:777";
    // Without a parent the kind is left alone, here at 3.
    QTest::newRow("top level: not classified") << 3 << "Database" << QStringList() << false << "" << 3 << noTrip
                                               << startDevice;
    QTest::newRow("no word matches") << 4 << "Navaid" << QStringList() << true << "Australia" << 4 << noTrip
                                     << startDevice;
    // A GPS waypoint does not keep the kind of the trip clicked before.
    QTest::newRow("GPS waypoint") << 1 << "HOME" << QStringList{"info:Home field", "coor:-33.8688 151.209"} << true
                                  << "Waypoint" << 6 << noTrip << startDevice;
    // Only the first 11 children are looked at.
    QStringList many(11, "info:x");
    many << "trip:12";
    QTest::newRow("twelfth child not read") << 1 << "d" << many << true << "Track" << 1 << noTrip << startDevice;
}

void TestTreeSelection::classification()
{
    QFETCH(int, kindBefore);
    QFETCH(QString, item);
    QFETCH(QStringList, children);
    QFETCH(bool, hasParent);
    QFETCH(QString, parent);
    QFETCH(int, kind);
    QFETCH(QString, trip);
    QFETCH(QString, device);
    TreeSelection s;
    // The old kind has to be set before recordClick, which may either keep or replace it.
    s.selectionKind = kindBefore;
    s.recordClick(item, children, hasParent, parent);
    QCOMPARE(s.selectionKind, kind);
    QCOMPARE(s.tripText, trip);
    QCOMPARE(s.deviceText, device);
    QCOMPARE(s.itemText, item);
    QVERIFY(s.restart);
}

// icaoText is cleared at every click; the other texts stay until a child
// holds their prefix again.
void TestTreeSelection::clickKeepsEarlierTexts()
{
    TreeSelection s;
    s.recordClick("YSSY", {"icao:YSSY", "info:SYDNEY", "coor:-33.9461 151.177", "iiid:3"}, true, "Airport");
    QCOMPARE(s.icaoText, QString("icao:YSSY"));
    // None of these children has a prefix, so coordinates and index still belong to YSSY. The kind
    // stays too: Airport is here only the name of a child, and the kind goes by the item and its
    // parent.
    s.recordClick("Australia", {"Airport", "Navaid"}, true, "Oceania");
    QVERIFY(s.icaoText.isEmpty());
    QCOMPARE(s.coorText, QString("coor:-33.9461 151.177"));
    QCOMPARE(s.iiidText, QString("iiid:3"));
    QCOMPARE(s.selectionKind, int(TreeSelection::Airport));
}

void TestTreeSelection::coordinates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    // Texts as the database branch writes them ("coor:%1 %2", numbers
    // right-aligned in 7 characters, longer ones whole).
    QTest::newRow("negative and three-digit") << "coor:-33.8688 151.209" << true << -33.8688 << 151.209;
    QTest::newRow("padded") << "coor:  -35.3  149.2" << true << -35.3 << 149.2;
    QTest::newRow("west") << "coor:40.6394 -73.7793" << true << 40.6394 << -73.7793;
    // 0, 0 is a valid position, so failure can be told only from the returned flag and not from
    // the values.
    QTest::newRow("zero zero") << "coor:      0       0" << true << 0.0 << 0.0;
    QTest::newRow("one number") << "coor:12.5" << false << 0.0 << 0.0;
    QTest::newRow("not numbers") << "coor:abc def" << false << 0.0 << 0.0;
    QTest::newRow("latitude out of range") << "coor:91 10" << false << 0.0 << 0.0;
    QTest::newRow("nothing clicked yet") << "" << false << 0.0 << 0.0;
}

void TestTreeSelection::coordinates()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, lat);
    QFETCH(double, lon);
    TreeSelection s;
    s.coorText = text;
    // No row expects 99, so an output that was never written would fail the comparison. When the
    // call returns false the outputs are not looked at.
    double a = 99;
    double o = 99;
    QCOMPARE(s.coordinates(&a, &o), ok);
    if (ok) {
        QCOMPARE(a, lat);
        QCOMPARE(o, lon);
    }
}

void TestTreeSelection::icaoAndIndex()
{
    TreeSelection s;
    QVERIFY(s.icao().isEmpty());
    // -1 stands for no index, both before any click and for a text after iiid: that is no number,
    // as at the end of this test.
    QCOMPARE(s.waypointIndex(), -1);
    s.icaoText = "icao:YSSY";
    s.iiidText = "iiid:5082";
    QCOMPARE(s.icao(), QString("YSSY"));
    QCOMPARE(s.waypointIndex(), 5082);
    s.icaoText = "icao:XX-0001";   // longer than four characters: kept whole
    QCOMPARE(s.icao(), QString("XX-0001"));
    s.iiidText = "iiid:x";
    QCOMPARE(s.waypointIndex(), -1);
}

void TestTreeSelection::popupState_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("route");
    QTest::addColumn<bool>("animate");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("remove");
    // Of these rows only the airport offers a route, and it can be edited but not animated or
    // removed.
    QTest::newRow("airport") << "YSSY" << "Airport" << true << false << true << false;
    QTest::newRow("navaid") << "SY" << "Navaid" << false << false << false << false;
    QTest::newRow("trip date") << "2026-12-16" << "Track" << false << true << true << true;
    QTest::newRow("device") << "12345" << "Device" << false << true << true << true;
    // The Asset node gets the same entries as an asset below it, so the item's own name counts
    // here and not just the parent's.
    QTest::newRow("asset node") << "Asset" << "Download" << false << true << true << true;
    QTest::newRow("an asset") << "VH-ABC" << "Asset" << false << true << true << true;
    QTest::newRow("country") << "Australia" << "Oceania" << false << false << false << false;
}

void TestTreeSelection::popupState()
{
    QFETCH(QString, item);
    QFETCH(QString, parent);
    // The state depends on the two texts alone; no earlier click plays a part.
    const TreePopupState s = TreePopupState::forItem(item, parent);
    // QTEST compares the value with the column of that name in the current row, so the names must
    // match those in popupState_data.
    QTEST(s.route, "route");
    QTEST(s.animate, "animate");
    QTEST(s.edit, "edit");
    QTEST(s.remove, "remove");
}

// Hands back the result of qExec, which main adds to the failures of the other groups.
int runTreeSelectionTests(int argc, char **argv)
{
    TestTreeSelection t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_treeselection.moc"
