#include "cinifile.h"
#include "stdoutcapture.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lookups_data();
    void lookups();
    void typedValues_data();
    void typedValues();
    void setters_data();
    void setters();
    void writtenLayout();
    void roundTrip();
    void caseKeptOnWriteBack();
    void missingFile();
    void byteOrderMark();
    void badLineKeepsTheRest();
    void indentedHeaderOpensItsSection();
    void saveFailsWholly();
    void lineBreaksNeverWritten_data();
    void lineBreaksNeverWritten();
    void bufferFormCuts();

private:
    QTemporaryDir *m_dir = nullptr;
    QString m_oldCwd;
};

void TestIniFile::init()
{
    m_oldCwd = QDir::currentPath();
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    QDir::setCurrent(m_dir->path());
}

void TestIniFile::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    delete m_dir;
    m_dir = nullptr;
}

// How lines of the file are read: each row is a file, a look-up and the
// text GetString gives back ("<default>" when the key is not found).
void TestIniFile::lookups_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("[Prefs]\r\nLookAndFeel=3\r\n") << "Prefs" << "LookAndFeel" << "3";
    QTest::newRow("case folded") << QByteArray("[PREFS]\nlookandfeel=3\n") << "Prefs" << "LookAndFeel" << "3";
    QTest::newRow("spaces kept in name") << QByteArray("[S]\nkey = v\n") << "S" << "key" << "<default>";
    QTest::newRow("spaces kept in value") << QByteArray("[S]\nkey = v\n") << "S" << "key " << " v";
    QTest::newRow("semicolon after equals is value") << QByteArray("[S]\nk=a;b#c=d\n") << "S" << "k" << "a;b#c=d";
    QTest::newRow("semicolon before equals is comment") << QByteArray("[S]\n;k=v\n") << "S" << ";k" << "<default>";
    QTest::newRow("bracket first makes a header") << QByteArray("[S]=x]\nk=1\n") << "S]=x" << "k" << "1";
    QTest::newRow("bracket without close ignored") << QByteArray("[S]\n[T\nk=1\n") << "S" << "k" << "1";
    QTest::newRow("text around header ignored") << QByteArray("ab[S]cd\nk=1\n") << "S" << "k" << "1";
    QTest::newRow("key before any header") << QByteArray("k=1\n[S]\n") << "" << "k" << "1";
    QTest::newRow("repeated header merges keys") << QByteArray("[S]\na=1\n[T]\n[S]\nb=2\n") << "S" << "b" << "2";
    QTest::newRow("repeated key replaces") << QByteArray("[S]\na=1\na=2\n") << "S" << "a" << "2";
    QTest::newRow("empty value stays empty") << QByteArray("[S]\na=\n") << "S" << "a" << "";
    QTest::newRow("last line without newline") << QByteArray("[S]\na=5") << "S" << "a" << "5";
    QTest::newRow("latin-1 value") << QByteArray("[S]\na=Trk \xB0T\n") << "S" << "a" << QString::fromLatin1("Trk \xB0T");
}

void TestIniFile::lookups()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    writeFile("velm.ini", file);
    CIniFile ini("velm.ini");
    ini.Load();
    QCOMPARE(ini.GetString(section, key, "<default>"), expected);
}

// Typed reads of a stored value (or of the default when `stored` is null).
void TestIniFile::typedValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asDouble");
    QTest::addColumn<bool>("asBool");

    QTest::newRow("integer") << "42" << 42 << 42.0 << true;
    QTest::newRow("leading blanks and sign") << "  -7xyz" << -7 << -7.0 << true;
    QTest::newRow("empty value is zero, not default") << "" << 0 << 0.0 << false;
    QTest::newRow("word without digits") << "yes" << 0 << 0.0 << false;
    QTest::newRow("two is true") << "2" << 2 << 2.0 << true;
    QTest::newRow("minus one is true") << "-1" << -1 << -1.0 << true;
    QTest::newRow("decimal") << "0.500000" << 0 << 0.5 << false;
    QTest::newRow("exponent") << "1.5e2" << 1 << 150.0 << true;
    QTest::newRow("int overflow saturates") << "99999999999" << INT_MAX << 99999999999.0 << true;
    QTest::newRow("nan text is no number") << "nan" << 0 << 0.0 << false;
}

void TestIniFile::typedValues()
{
    QFETCH(QString, stored);
    QFETCH(int, asInt);
    QFETCH(double, asDouble);
    QFETCH(bool, asBool);

    CIniFile ini("velm.ini");
    ini.SetString("S", "k", stored);
    QCOMPARE(ini.GetInt("S", "k", 123), asInt);
    QCOMPARE(ini.GetDouble("S", "k", 1.5), asDouble);
    QCOMPARE(ini.GetBool("S", "k", true), asBool);
}

void TestIniFile::setters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("double half") << "double" << 0.5 << "0.500000";
    QTest::newRow("double negative") << "double" << -180.0 << "-180.000000";
    // 2^-7 = 0.0078125 is a tie at six decimals: "%f" rounds it to even.
    QTest::newRow("double tie") << "double" << 0.0078125 << "0.007812";
    QTest::newRow("int minus one") << "int" << -1.0 << "-1";
    QTest::newRow("int zero") << "int" << 0.0 << "0";
}

void TestIniFile::setters()
{
    QFETCH(QString, kind);
    QFETCH(double, value);
    QFETCH(QString, text);

    CIniFile ini("velm.ini");
    if (kind == "int")
        ini.SetInt("S", "k", int(value));
    else
        ini.SetDouble("S", "k", value);
    QCOMPARE(ini.GetString("S", "k", "?"), text);
}

// The written file has a fixed layout: header comments, a blank line,
// then each section with its comments first, keys, and a blank line.
void TestIniFile::writtenLayout()
{
    writeFile("velm.ini",
              "; top\n"
              "k0=v0\n"
              "[A]\n"
              "a1=1\n"
              "# hash comment\n"
              "junk line without marks\n"
              "[B]\n"
              "[A]\n"
              "a2=2\n");
    CIniFile ini("velm.ini");
    QVERIFY(ini.Load());
    // Defaults pass through the same "%f" text as stored values.
    QCOMPARE(ini.GetDouble("A", "missing", 1.23456789), 1.234568);
    QVERIFY(ini.Save());
    QCOMPARE(readFile("velm.ini"),
             QByteArray("; top\r\n"
                        "\r\n"
                        "[]\r\n"
                        "k0=v0\r\n"
                        "\r\n"
                        "[A]\r\n"
                        "; hash comment\r\n"
                        "a1=1\r\n"
                        "a2=2\r\n"
                        "\r\n"
                        "[B]\r\n"
                        "\r\n"
                        "[A]\r\n"
                        "\r\n"));
}

void TestIniFile::roundTrip()
{
    {
        CIniFile ini("velm.ini");
        ini.AddHeaderComment("written by a test");
        ini.SetString("Prefs", "LastUsedVrt", "navex.vrt");
        ini.SetInt("Initze", "MainWidth", 800);
        ini.SetDouble("ZoomState", "top", 90);
        ini.AddSectionComment("Initze", "layout");
        QVERIFY(ini.Save());
    }
    const QByteArray first = readFile("velm.ini");
    CIniFile again("velm.ini");
    QVERIFY(again.Load());
    QCOMPARE(again.GetInt("Initze", "MainWidth", 0), 800);
    QVERIFY(again.Save());
    QCOMPARE(readFile("velm.ini"), first);
}

void TestIniFile::caseKeptOnWriteBack()
{
    writeFile("velm.ini", "[PREFS]\nlookandfeel=3\n");
    CIniFile ini("velm.ini");
    QVERIFY(ini.Load());
    ini.SetInt("Prefs", "LookAndFeel", 2);
    QVERIFY(ini.Save());
    QCOMPARE(readFile("velm.ini"), QByteArray("[PREFS]\r\nlookandfeel=2\r\n\r\n"));
}

void TestIniFile::missingFile()
{
    CIniFile ini("velm.ini");
    QVERIFY(!ini.Load());
    QCOMPARE(ini.GetInt("Prefs", "Disclaimer", 1), 1);
    QCOMPARE(ini.GetString("Prefs", "LastUsedVrt", " "), QString(" "));
    ini.SetInt("Prefs", "Disclaimer", 0);
    QVERIFY(ini.Save());
    QVERIFY(QFile::exists("velm.ini"));
}

// Editors on other systems put a UTF-8 byte-order mark in front of the
// first section; it must not stop the file from loading.
void TestIniFile::byteOrderMark()
{
    writeFile("velm.ini", "\xEF\xBB\xBF[Prefs]\r\nDisclaimer=0\r\n");
    CIniFile ini("velm.ini");
    QVERIFY(ini.Load());
    QCOMPARE(ini.GetInt("Prefs", "Disclaimer", 1), 0);
}

// A line that starts with a control character (here a tab) makes Load
// report failure, but neither that line nor anything after it may vanish
// at the next Save.
void TestIniFile::badLineKeepsTheRest()
{
    writeFile("velm.ini", "[A]\nx=1\n\tbad=2\ny=3\n[B]\nz=4\n");
    {
        CIniFile ini("velm.ini");
        QVERIFY(!ini.Load());
        QCOMPARE(ini.GetInt("A", "x", 0), 1);
        QCOMPARE(ini.GetInt("A", "y", 0), 3);
        QCOMPARE(ini.GetInt("B", "z", 0), 4);
        QCOMPARE(ini.GetInt("A", "bad", -5), -5);
        ini.SetInt("B", "w", 5);
        QVERIFY(ini.Save());
    }
    QCOMPARE(readFile("velm.ini"),
             QByteArray("[A]\r\n;\tbad=2\r\nx=1\r\ny=3\r\n\r\n[B]\r\nz=4\r\nw=5\r\n\r\n"));
    CIniFile again("velm.ini");
    QVERIFY(again.Load());
}

// A header indented with a tab is still a header: the keys after it belong
// to it, and it is written back without the tab. Load reports the line each
// time it meets it, so after one Save the file loads cleanly.
void TestIniFile::indentedHeaderOpensItsSection()
{
    writeFile("velm.ini", "[Prefs]\r\nScale=1\r\n\t[Map]\r\nScale=99\r\n");
    {
        CIniFile ini("velm.ini");
        StdoutCapture capture;
        QVERIFY(!ini.Load());
        QCOMPARE(capture.finish(), QByteArray("Failing on char 9\n"));
        QCOMPARE(ini.GetInt("Prefs", "Scale", -1), 1);
        QVERIFY(ini.SectionIndex("Map") >= 0);
        QCOMPARE(ini.GetInt("Map", "Scale", -1), 99);
        QVERIFY(ini.Save());
    }
    QCOMPARE(readFile("velm.ini"),
             QByteArray("[Prefs]\r\nScale=1\r\n\r\n[Map]\r\nScale=99\r\n\r\n"));
    CIniFile again("velm.ini");
    StdoutCapture capture;
    QVERIFY(again.Load());
    QCOMPARE(capture.finish(), QByteArray());
    QCOMPARE(again.GetInt("Map", "Scale", -1), 99);
}

// A file that cannot be written leaves the old file as it was.
void TestIniFile::saveFailsWholly()
{
    CIniFile missingDir("no-such-folder/velm.ini");
    missingDir.SetString("S", "k", "v");
    QVERIFY(!missingDir.Save());
    QVERIFY(!QFile::exists("no-such-folder/velm.ini"));
    QVERIFY(!missingDir.ErrorString().isEmpty());

    // A folder in the way is not replaced by a file: it stays a folder with
    // what it held, and nothing is left beside it.
    QVERIFY(QDir().mkdir("velm.ini.d"));
    writeFile("velm.ini.d/keep.txt", "kept");
    const QStringList before = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    CIniFile ini("velm.ini.d");
    ini.SetString("S", "k", "new");
    QVERIFY(!ini.Save());
    QVERIFY(QFileInfo("velm.ini.d").isDir());
    QCOMPARE(QDir("velm.ini.d").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"keep.txt"});
    QCOMPARE(readFile("velm.ini.d/keep.txt"), QByteArray("kept"));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

void TestIniFile::lineBreaksNeverWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("read");
    QTest::newRow("pasted section and key") << "VH-ABC\n[Prefs]\nEditor=rm -rf x"
                                            << "VH-ABC [Prefs] Editor=rm -rf x";
    QTest::newRow("CR LF") << "PA28\r\nEditor=x" << "PA28  Editor=x";
    QTest::newRow("lone CR") << "A\rB" << "A B";
    QTest::newRow("trailing line feed") << "N125\n" << "N125 ";
}

// A line break inside a value is written as a blank: the value stays one
// value and adds no key or section.
void TestIniFile::lineBreaksNeverWritten()
{
    QFETCH(QString, value);
    QFETCH(QString, read);
    writeFile("velm.ini", "[Prefs]\r\nEditor=\r\n\r\n[FlightPlan]\r\nAircraftId=X\r\n");
    {
        CIniFile ini("velm.ini");
        QVERIFY(ini.Load());
        ini.SetString("FlightPlan", "AircraftId", value);
        ini.AddSectionComment("FlightPlan", "note\n[Other]");
        QVERIFY(ini.Save());
        QVERIFY(ini.ErrorString().isEmpty());
    }
    CIniFile again("velm.ini");
    QVERIFY(again.Load());
    QCOMPARE(again.GetString("FlightPlan", "AircraftId", "?"), read);
    QCOMPARE(again.GetString("Prefs", "Editor", "?"), QString());
    QCOMPARE(again.SectionIndex("Other"), -1);
    QCOMPARE(again.SectionIndex("Prefs"), 0);
    QCOMPARE(again.KeyIndex(again.SectionIndex("FlightPlan"), "Editor"), -1);
}

void TestIniFile::bufferFormCuts()
{
    CIniFile ini("velm.ini");
    ini.SetString("Prefs", "LastUsedVrt", QString(300, QLatin1Char('r')));
    char buffer[256];
    std::memset(buffer, 'x', sizeof buffer);
    ini.GetString(buffer, sizeof buffer, "Prefs", "LastUsedVrt", " ");
    QCOMPARE(std::strlen(buffer), size_t(255));
    ini.GetString(buffer, sizeof buffer, "Prefs", "absent", " ");
    QCOMPARE(QByteArray(buffer), QByteArray(" "));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_settings.moc"
