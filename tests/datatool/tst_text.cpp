#include "csvtable.h"
#include "latin1text.h"

#include <QtTest>

class TestText : public QObject
{
    Q_OBJECT

private slots:
    void field_data();
    void field();
    void csv_data();
    void csv();
    void csvCutShort();
};

void TestText::field_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("Sydney") << QStringLiteral("Sydney");
    QTest::newRow("Latin-1 accents kept") << QStringLiteral("Kraków São Tomé") << QStringLiteral("Kraków São Tomé");
    QTest::newRow("letters without decomposition") << QStringLiteral("Łódź Đakovo Œuvre")
                                                   << QStringLiteral("Lódz Dakovo OEuvre");
    QTest::newRow("marks Latin-1 lacks dropped, others kept") << QStringLiteral("Hà Nội") << QStringLiteral("Hà Nôi");
    QTest::newRow("comma is the separator") << QStringLiteral("Washington, D.C.") << QStringLiteral("Washington D.C.");
    QTest::newRow("leading # would make a comment") << QStringLiteral("#1 Field") << QStringLiteral("1 Field");
    QTest::newRow("line breaks and tabs") << QStringLiteral("Upper\r\nField\tStrip") << QStringLiteral("Upper Field Strip");
    QTest::newRow("nothing Latin-1") << QStringLiteral("北京") << QString();
    QTest::newRow("outside the basic plane") << QStringLiteral("A\U0001F600B") << QStringLiteral("AB");
}

void TestText::field()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const QString out = Latin1Text::field(input);
    QCOMPARE(out, expected);
    for (QChar c : out)
        QVERIFY(c.unicode() <= 0xFF);
}

void TestText::csv_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("name"); // column "name" of the last row
    QTest::newRow("plain") << QStringLiteral("id,name\n1,Alpha\n2,Bravo\n") << 2 << QStringLiteral("Bravo");
    QTest::newRow("quoted comma") << QStringLiteral("\"id\",\"name\"\n1,\"Big, Sky\"\n") << 1 << QStringLiteral("Big, Sky");
    QTest::newRow("doubled quote") << QStringLiteral("id,name\n1,\"\"\"Big\"\" Sky\"\n") << 1 << QStringLiteral("\"Big\" Sky");
    QTest::newRow("CR LF, no final line end") << QStringLiteral("id,name\r\n1,Alpha\r\n2,Bravo") << 2 << QStringLiteral("Bravo");
    QTest::newRow("line break inside quotes") << QStringLiteral("id,name\n1,\"two\nlines\"\n") << 1 << QStringLiteral("two\nlines");
    QTest::newRow("byte-order mark, blank line") << QStringLiteral("\uFEFFid,name\n\n1,Alpha\n") << 1 << QStringLiteral("Alpha");
}

void TestText::csv()
{
    QFETCH(QString, text);
    QFETCH(int, rows);
    QFETCH(QString, name);
    CsvTable table;
    QString error;
    QVERIFY2(table.parse(text, &error), qPrintable(error));
    QCOMPARE(table.rowCount(), rows);
    QCOMPARE(table.column(QStringLiteral("id")), 0);
    QCOMPARE(table.value(rows - 1, table.column(QStringLiteral("name"))), name);
    QCOMPARE(table.value(0, table.column(QStringLiteral("absent"))), QString());
}

void TestText::csvCutShort()
{
    CsvTable table;
    QString error;
    QVERIFY(!table.parse(QStringLiteral("id,name\n1,\"never closed\n"), &error));
    QVERIFY2(error.contains(QLatin1String("cut short")), qPrintable(error));
    QVERIFY(!table.parse(QString(), &error));
    QVERIFY(!table.load(QStringLiteral("no-such-file.csv"), &error));
    QVERIFY(error.contains(QLatin1String("no-such-file.csv")));
}

int runTextTests(int argc, char **argv)
{
    TestText t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_text.moc"
