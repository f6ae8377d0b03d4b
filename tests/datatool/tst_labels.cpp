#include "citystream.h"
#include "datatooltestutil.h"
#include "labelfilebuilder.h"

#include <QTemporaryDir>
#include <QtTest>

using TestUtil::TestCity;

namespace {

// Places on both sides of the equator and the 180 degree meridian, so the
// running sums of the coordinate deltas change sign.
QVector<TestCity> places()
{
    return {
        {1, QStringLiteral("Smallville"), QStringLiteral("US"), 1200, 39.5, -98.25},
        {2, QStringLiteral("Sydney"), QStringLiteral("AU"), 4627345, -33.86785, 151.20732},
        {3, QStringLiteral("Kraków"), QStringLiteral("PL"), 755050, 50.06143, 19.93658},
        {4, QStringLiteral("Suva"), QStringLiteral("FJ"), -1, -18.14161, 178.44149},
        {5, QStringLiteral("Apia"), QStringLiteral("WS"), 40407, -13.83333, -171.76666},
        {6, QStringLiteral("Łódź"), QString(), 768755, 51.75, 19.46667},
    };
}

} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void decode();
    void populationOrder_data();
    void populationOrder();
    void damaged_data();
    void damaged();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestLabels::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestLabels::decode()
{
    CityStream stream;
    QString error;
    QVERIFY2(stream.parse(TestUtil::cityStream(places()), &error), qPrintable(error));
    const QVector<TestCity> expected = places();
    QCOMPARE(stream.cities().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const CityRecord &c = stream.cities().at(i);
        QCOMPARE(c.id, expected[i].id);
        QCOMPARE(c.name, expected[i].name);
        QCOMPARE(c.country, expected[i].country);
        QCOMPARE(c.population, qMax<qint64>(0, expected[i].population));
        QVERIFY2(qAbs(c.lat - expected[i].lat) < 1e-6, qPrintable(QString::number(c.lat)));
        QVERIFY2(qAbs(c.lon - expected[i].lon) < 1e-6, qPrintable(QString::number(c.lon)));
    }
}

void TestLabels::populationOrder_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QStringList>("names");
    const QStringList all = {"Sydney", "L\u00F3dz", "Kraków", "Apia", "Smallville", "Suva"};
    QTest::newRow("all fit") << 10 << all;
    QTest::newRow("cut to three") << 3 << all.mid(0, 3);
}

// Largest population first, places without a population last, no more
// than the capacity; every line has five columns, the second never empty.
void TestLabels::populationOrder()
{
    QFETCH(int, capacity);
    QFETCH(QStringList, names);
    CityStream stream;
    QString error;
    QVERIFY2(stream.parse(TestUtil::cityStream(places()), &error), qPrintable(error));
    LabelFileBuilder builder(capacity);
    const QString path = m_dir->filePath(QStringLiteral("txt.csv"));
    QVERIFY2(builder.write(stream.cities(), path, &error), qPrintable(error));
    QCOMPARE(builder.written(), names.size());
    QCOMPARE(builder.dropped(), 6 - names.size());

    const QList<QStringList> got = TestUtil::records(path);
    QCOMPARE(got.size(), names.size());
    QStringList gotNames;
    for (const QStringList &r : got) {
        QCOMPARE(r.size(), 5);
        gotNames.append(r.at(0));
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(got.first(), (QStringList{"Sydney", "AU", "-33.86785", "151.20732", "4627345"}));
    QCOMPARE(got.at(1).at(1), QStringLiteral("-")); // Łódź has no country code here
}

void TestLabels::damaged_data()
{
    const QByteArray good = TestUtil::cityStream(places());
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "empty";
    QTest::newRow("cut in the last place") << good.left(good.size() - 3) << "past the end";
    auto message = [](const TestUtil::PbfWriter &m) {
        TestUtil::PbfWriter s;
        s.varint(quint64(m.data.size()));
        s.data.append(m.data);
        return s.data;
    };
    TestUtil::PbfWriter group;
    group.key(14, 3); // start group: not a wire type of this format
    group.varint(0);
    QTest::newRow("unknown wire type") << message(group) << "wire type 3";
    TestUtil::PbfWriter longString;
    longString.key(2, 2);
    longString.varint(100); // a name longer than its message
    QTest::newRow("field past its message") << message(longString) << "damaged";
    TestUtil::PbfWriter noPosition;
    noPosition.stringField(2, "Nowhere");
    QTest::newRow("only places without a position") << message(noPosition) << "no place";
}

void TestLabels::damaged()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);
    CityStream stream;
    QString error;
    QVERIFY(!stream.parse(data, &error));
    QVERIFY2(error.contains(message), qPrintable(error));

    QVERIFY(!stream.load(m_dir->filePath(QStringLiteral("absent.pbf")), &error));
    QVERIFY2(error.contains(QLatin1String("absent.pbf")), qPrintable(error));
}

int runLabelTests(int argc, char **argv)
{
    TestLabels t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_labels.moc"
