#include "datatooltestutil.h"
#include "relieftilecutter.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class TestRelief : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tileName_data();
    void tileName();
    void cut_data();
    void cut();
    void blank();
    void badPicture();

private:
    QTemporaryDir m_tiles; // the fixture picture cut once for every row of cut()
    int m_written = 0;
};

void TestRelief::initTestCase()
{
    QVERIFY(m_tiles.isValid());
    ReliefTileCutter cutter;
    QString error;
    QVERIFY2(cutter.load(TestUtil::fixture(QStringLiteral("world-72x36.png")), &error), qPrintable(error));
    QVERIFY2(cutter.cut(m_tiles.path(), &error), qPrintable(error));
    m_written = cutter.tilesWritten();
}

void TestRelief::tileName_data()
{
    QTest::addColumn<double>("negLat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("name");
    // North-west corners 90 N 180 W and 0, 90 E (the world view's tiles) and
    // 27 S 153 E for one degree: the examples of the map's relief layer.
    QTest::newRow("90, north-west") << -90.0 << -180.0 << 90 << "deg90/sh-90-180.png";
    QTest::newRow("90, equator east") << 0.0 << 90.0 << 90 << "deg90/sh+00+090.png";
    QTest::newRow("1, Brisbane") << 27.0 << 153.0 << 1 << "min60/sh+27+153.png";
    QTest::newRow("10, southern west") << 30.0 << -60.0 << 10 << "deg10/sh+30-060.png";
    QTest::newRow("10, northern east") << -80.0 << 170.0 << 10 << "deg10/sh-80+170.png";
    QTest::newRow("no such level") << 0.0 << 0.0 << 5 << "";
}

void TestRelief::tileName()
{
    QFETCH(double, negLat);
    QFETCH(double, lon);
    QFETCH(int, size);
    QFETCH(QString, name);
    QCOMPARE(ReliefTileCutter::tileName(negLat, lon, size), name);
}

void TestRelief::cut_data()
{
    // The fixture picture is 72 x 36 pixels in eight 90-degree blocks:
    // red, green, blue, yellow across the north, cyan, magenta, grey, black
    // across the south.
    QTest::addColumn<QString>("tile");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("90: north-west") << "deg90/sh-90-180.png" << QColor(255, 0, 0);
    QTest::newRow("90: north, 90 E") << "deg90/sh-90+090.png" << QColor(255, 255, 0);
    QTest::newRow("90: south-west") << "deg90/sh+00-180.png" << QColor(0, 255, 255);
    QTest::newRow("90: south, 0") << "deg90/sh+00+000.png" << QColor(128, 128, 128);
    QTest::newRow("10: 80 N 90 W") << "deg10/sh-80-090.png" << QColor(0, 255, 0);
    QTest::newRow("10: 80 N 100 W") << "deg10/sh-80-100.png" << QColor(255, 0, 0);
    QTest::newRow("10: 10 N 170 E") << "deg10/sh-10+170.png" << QColor(255, 255, 0);
    QTest::newRow("10: equator 10 E") << "deg10/sh+00+010.png" << QColor(128, 128, 128);
    QTest::newRow("10: 80 S 170 E") << "deg10/sh+80+170.png" << QColor(0, 0, 0);
}

void TestRelief::cut()
{
    QFETCH(QString, tile);
    QFETCH(QColor, colour);
    const QDir dir(m_tiles.path());
    QCOMPARE(m_written, 8 + 648);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("deg90"))).entryList(QDir::Files).size(), 8);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("deg10"))).entryList(QDir::Files).size(), 648);

    const QImage image(dir.filePath(tile));
    QVERIFY2(!image.isNull(), qPrintable(tile));
    const int side = tile.startsWith(QLatin1String("deg90")) ? 18 : 2; // the picture's own pixels per tile
    QCOMPARE(image.size(), QSize(side, side));
    QCOMPARE(image.pixelColor(0, 0), colour);
    QCOMPARE(image.pixelColor(side - 1, side - 1), colour);
}

void TestRelief::blank()
{
    const QString blank = QDir(m_tiles.path()).filePath(QStringLiteral("blank.png"));
    QString error;
    QVERIFY2(ReliefTileCutter::writeBlank(blank, &error), qPrintable(error));
    QCOMPARE(QImage(blank).pixelColor(3, 3), ReliefTileCutter::BlankColour);
}

void TestRelief::badPicture()
{
    QTemporaryDir dir;
    ReliefTileCutter cutter;
    QString error;
    QVERIFY(!cutter.load(dir.filePath(QStringLiteral("absent.jpg")), &error));
    QVERIFY2(error.contains(QLatin1String("absent.jpg")), qPrintable(error));

    // A "%2" in the name stays in the message as it is.
    const QString square = dir.filePath(QStringLiteral("square%2.png"));
    QVERIFY(QImage(10, 12, QImage::Format_RGB32).save(square, "PNG"));
    QVERIFY(!cutter.load(square, &error));
    QVERIFY2(error.contains(QLatin1String("twice as wide")), qPrintable(error));
    QVERIFY2(error.startsWith(square + QLatin1String(" is 10 x 12 pixels")), qPrintable(error));

    const QString damaged = dir.filePath(QStringLiteral("damaged.png"));
    QFile f(damaged);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\x89PNG\r\n\x1a\n but nothing more");
    f.close();
    QVERIFY(!cutter.load(damaged, &error));
    QVERIFY(!cutter.cut(dir.path(), &error)); // nothing loaded
}

int runReliefTests(int argc, char **argv)
{
    TestRelief t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_relief.moc"
