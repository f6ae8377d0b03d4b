#include "tst_navmath.h"

#include "fileutil.h"
#include "textutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 256) & 0xFF);
    return data;
}

} // namespace

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void subString_data();
    void subString();
    void trimTrailing_data();
    void trimTrailing();
    void upperCaseAndWide();
    void monthFromAbbrev_data();
    void monthFromAbbrev();
    void fileCopy_data();
    void fileCopy();
    void fileCopyFailures();
};

void TestTextFile::subString_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("result");

    QTest::newRow("field") << "S27 28.1234 E153" << 4 << 7 << "28.1234";
    QTest::newRow("runs past the end") << "S27 28.1" << 4 << 7 << "28.1";
    QTest::newRow("start past the end") << "S27" << 10 << 2 << "";
    QTest::newRow("empty source") << "" << 0 << 5 << "";
    QTest::newRow("negative start") << "abc" << -1 << 2 << "";
}

void TestTextFile::subString()
{
    QFETCH(QString, src);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QString, result);
    QCOMPARE(QString::fromStdString(SubString(src.toStdString(), start, count)), result);
}

void TestTextFile::trimTrailing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("two newlines") << "line\n\n" << "line";
    QTest::newRow("only newlines") << "\n\n\n" << "";
    QTest::newRow("inner newline kept") << "a\nb" << "a\nb";
    QTest::newRow("empty") << "" << "";
}

void TestTextFile::trimTrailing()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    std::string s = text.toStdString();
    QCOMPARE(&TrimTrailing(s, '\n'), &s);
    QCOMPARE(QString::fromStdString(s), trimmed);
}

void TestTextFile::upperCaseAndWide()
{
    std::string s = "e153 abc\xe9";
    QCOMPARE(&UpperCase(s), &s);
    QCOMPARE(s, std::string("E153 ABC\xe9")); // Latin-1 bytes stay as they are
    // Low bytes: U+00FC is 0xFC, U+0141 becomes 0x41.
    QCOMPARE(WideToNarrow(u"Z\u00fcrich \u0141"), std::string("Z\xfcrich A"));
}

void TestTextFile::monthFromAbbrev_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("month");

    QTest::newRow("JAN") << "JAN" << 1;
    QTest::newRow("dec") << "dec" << 12;
    QTest::newRow("Sep") << "Sep" << 9;
    // A part of an abbreviation: the first month containing it.
    QTest::newRow("MA") << "MA" << 3;
    QTest::newRow("U") << "U" << 6;
    QTest::newRow("XYZ") << "XYZ" << 0;
    QTest::newRow("JANUARY") << "JANUARY" << 0;
    // An empty field names no month.
    QTest::newRow("empty") << "" << 0;
}

void TestTextFile::monthFromAbbrev()
{
    QFETCH(QString, text);
    QFETCH(int, month);
    QCOMPARE(MonthFromAbbrev(text.toStdString()), month);
}

void TestTextFile::fileCopy_data()
{
    QTest::addColumn<int>("size");

    // Empty, short, exactly two blocks, blocks plus a remainder.
    QTest::newRow("empty") << 0;
    QTest::newRow("short") << 17;
    QTest::newRow("2048") << 2048;
    QTest::newRow("2500") << 2500;
}

void TestTextFile::fileCopy()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString src = dir.filePath("src.bin");
    const QString dst = dir.filePath("dst.bin");
    QVERIFY(WriteFile(src, Pattern(size)));
    QVERIFY(WriteFile(dst, "old content that is longer than some sources"));

    QVERIFY(FileCopy(dst.toStdString(), src.toStdString()));
    QCOMPARE(ReadFile(dst), Pattern(size));
    QVERIFY(FileExists(dst.toStdString()));
    QVERIFY(!QFile::exists(dst + ".part"));
}

void TestTextFile::fileCopyFailures()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString dst = dir.filePath("dst.txt");
    const QByteArray old("keep me");
    QVERIFY(WriteFile(dst, old));

    // Missing source: false, destination untouched.
    const QString missing = dir.filePath("missing.txt");
    QVERIFY(!FileExists(missing.toStdString()));
    QVERIFY(!FileCopy(dst.toStdString(), missing.toStdString()));
    QCOMPARE(ReadFile(dst), old);

    // Destination that cannot be written: false.
    const QString src = dir.filePath("src.txt");
    QVERIFY(WriteFile(src, "data"));
    QVERIFY(!FileCopy(dir.filePath("no/such/folder/x.txt").toStdString(), src.toStdString()));
    // A folder in the way: false, and no partial file left behind.
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(!FileCopy(dir.filePath("folder").toStdString(), src.toStdString()));
    QVERIFY(!QFile::exists(dir.filePath("folder.part")));

    // Copy onto itself keeps the content.
    QVERIFY(FileCopy(dst.toStdString(), dst.toStdString()));
    QCOMPARE(ReadFile(dst), old);
}

int runTextFileTests(int argc, char **argv)
{
    TestTextFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textfile.moc"
