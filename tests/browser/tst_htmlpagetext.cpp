// The charset of the pages the program writes and reads: declared pages
// read in their charset, undeclared ones as Latin-1, characters Latin-1
// lacks written as references, and the help viewer reading them so.

#include "helpwindow.h"
#include "htmlpagetext.h"
#include "scriptedprompts.h"
#include "workdir.h"

#include <QTextBrowser>
#include <QtTest>

// The first two tests compare text and bytes directly; the last one takes pages through a file and
// the help viewer.
class TestHtmlPageText : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void helpViewerReadsUndeclaredPagesAsLatin1_data();
    void helpViewerReadsUndeclaredPagesAsLatin1();
};

namespace {

// The u-umlaut is the single byte FC in Latin-1 and the pair C3 BC in UTF-8, so a page read in the
// wrong charset cannot match this text.
const QString kZurich = QString::fromUtf8("Z\u00fcrich");

} // namespace

void TestHtmlPageText::decode_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("text");
    QTest::newRow("undeclared Latin-1")
        << QByteArray("<html><body>Z\xfcrich</body></html>") << QString("<html><body>%1</body></html>").arg(kZurich);
    QTest::newRow("declared utf-8")
        << QByteArray("<html><head><meta charset=\"utf-8\"></head><body>Z\xc3\xbcrich</body></html>")
        << QString("<html><head><meta charset=\"utf-8\"></head><body>%1</body></html>").arg(kZurich);
    QTest::newRow("declared in content, upper case")
        << QByteArray("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">Z\xc3\xbcrich")
        << QString("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">%1").arg(kZurich);
    QTest::newRow("declared Latin-1") << QByteArray("<meta charset=iso-8859-1>Z\xfcrich")
                                      << QString("<meta charset=iso-8859-1>%1").arg(kZurich);
    // The mark alone selects UTF-8, and it is not part of the decoded text.
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbfZ\xc3\xbcrich") << kZurich;
    // A charset that is not known falls back to Latin-1; FC on its own would not be valid UTF-8.
    QTest::newRow("unknown charset") << QByteArray("<meta charset=\"x-nothing\">Z\xfcrich")
                                     << QString("<meta charset=\"x-nothing\">%1").arg(kZurich);
}

// The declaration itself stays in the text unchanged.
void TestHtmlPageText::decode()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, text);
    QCOMPARE(decodeHtmlPage(page), text);
}

void TestHtmlPageText::encode_data()
{
    const QByteArray meta = kLatin1CharsetMeta;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("head gets the declaration")
        << QString("<html><head><title>%1</title></head></html>").arg(kZurich)
        << "<html><head>\n" + meta + "<title>Z\xfcrich</title></head></html>";
    QTest::newRow("head of its own after html")
        << QString("<html>\n<body>%1 \u0141\u00f3d\u017a</body></html>").arg(kZurich)
        << "<html>\n<head>" + meta + "</head>\n<body>Z\xfcrich &#321;\xf3" "d&#378;</body></html>";
    // This character lies beyond 16 bits, so QString holds it as two units; they must come out as
    // one reference, 1F6E9 hex being 128745.
    QTest::newRow("no html element") << QString("<p>\U0001F6E9</p>") << meta + "\n<p>&#128745;</p>";
    QTest::newRow("declared utf-8 stays utf-8")
        << QString("<meta charset=\"utf-8\">%1 \u0141").arg(kZurich)
        << QByteArray("<meta charset=\"utf-8\">Z\xc3\xbcrich \xc5\x81");
    QTest::newRow("declared Latin-1 gets no second declaration")
        << QString("<meta charset=\"ISO-8859-1\">\u20ac") << QByteArray("<meta charset=\"ISO-8859-1\">&#8364;");
}

// What the program writes reads back as it was.
void TestHtmlPageText::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QByteArray written = encodeHtmlPage(text);
    QCOMPARE(written, bytes);
    // Every page written must name its charset, whether the text brought a declaration or had one
    // added.
    QVERIFY(!declaredHtmlCharset(written).isEmpty());
}

void TestHtmlPageText::helpViewerReadsUndeclaredPagesAsLatin1_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("undeclared") << QByteArray("<html><body><p>Z\xfcrich</p></body></html>");
    QTest::newRow("declared utf-8")
        << QByteArray("<html><head><meta charset=\"utf-8\"></head><body><p>Z\xc3\xbcrich</p></body></html>");
    QTest::newRow("as the program writes it")
        << encodeHtmlPage(QString("<html><body><p>%1</p></body></html>").arg(kZurich));
}

void TestHtmlPageText::helpViewerReadsUndeclaredPagesAsLatin1()
{
    QFETCH(QByteArray, page);
    WorkDir dir;
    QVERIFY(dir.write("log.html", page));
    ScriptedPrompts prompts;
    // The viewer loads the page while it is being constructed, so the file has to be written
    // first.
    HelpWindow help("log.html", ".", prompts);
    QCOMPARE(help.browser()->toPlainText().trimmed(), kZurich);
}

// The caller must have created the QApplication already, since the last test builds a widget.
int RunHtmlPageTextTests(int argc, char **argv)
{
    TestHtmlPageText test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_htmlpagetext.moc"
