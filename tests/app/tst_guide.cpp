// The user guide: the pictures the program makes of itself, the PDF
// rendering, and the set-up's program that writes help/main1.1.pdf.

#include "appfixture.h"
#include "guidepdf.h"
#include "guidescreenshots.h"
#include "workdir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString kGuide = QStringLiteral(VELM_GUIDE_SOURCE);

// The pictures the guide's HTML names.
QStringList guidePictures()
{
    QFile f(kGuide);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    const QRegularExpression img("<img src=\"([^\"]+)\"");
    for (auto it = img.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

void writeFolder(const WorkDir &dir)
{
    QVERIFY(QDir().mkpath("aircraft"));
    dir.write("aircraft/a.ad", "[Options]\nName=Trainer A\nUnits=0\n"
                               "[LoadingSheet]\n0=Pilot,1000,80\n1=Main fuel,1200,100\n"
                               "[CGEnvelope]\n0=1000,100\n1=1000,300\n2=1200,300\n3=1200,100\n"
                               "[Performance]\nTAS=105\nFuelFlow=32\n");
    dir.write("wpt.csv", kWaypoints);
    dir.write("velm.ini", "[Prefs]\nLastUsedAd=aircraft/a.ad\nDisclaimer=0\n[Spatial]\nflatWorld=1\n");
}

} // namespace

class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void picturesForEveryImageOfTheGuide();
    void renderFailures();
    void setUpWritesTheGuide();
};

// Every picture the guide shows is made, none is blank, and velm.ini is
// left as it was (the window and the map write theirs when they go).
void TestGuide::picturesForEveryImageOfTheGuide()
{
    WorkDir dir;
    writeFolder(dir);
    const QByteArray settings = dir.read("velm.ini");
    QVERIFY(QDir().mkpath("images"));
    QStringList failures;
    const QStringList written = makeGuideScreenshots("images", &failures);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(' ')));
    const QStringList wanted = guidePictures();
    QVERIFY(wanted.size() >= 8);
    for (const QString &name : wanted) {
        QVERIFY2(written.contains(name), qPrintable(name));
        const QImage image("images/" + name);
        QVERIFY2(image.width() > 100 && image.height() > 100, qPrintable(name));
        // A picture of something, not of one flat colour.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 5, qPrintable(name));
    }
    QCOMPARE(dir.read("velm.ini"), settings);
}

// A missing source or an unwritable PDF is reported, and an earlier PDF
// stays as it was.
void TestGuide::renderFailures()
{
    WorkDir dir;
    dir.write("guide.pdf", "earlier");
    QString error;
    QVERIFY(!writeGuidePdf("missing.html", ".", "guide.pdf", &error));
    QVERIFY(error.startsWith("missing.html: "));
    QCOMPARE(dir.read("guide.pdf"), QByteArray("earlier"));
    dir.write("guide.html", "<p>one</p>");
    QVERIFY(!writeGuidePdf("guide.html", ".", "no such folder/guide.pdf", &error));
    QVERIFY(error.startsWith("no such folder/guide.pdf: "));
    QVERIFY(writeGuidePdf("guide.html", ".", "guide.pdf", &error));
    QCOMPARE(pdfPages("guide.pdf"), 1);
}

// The working-folder set-up's program writes help/main1.1.pdf of more than
// one page, with its pictures, from the guide's source.
void TestGuide::setUpWritesTheGuide()
{
    WorkDir dir;
    writeFolder(dir);
    QProcess guide;
    guide.start(VELM_GUIDE_PROGRAM, {"--work", dir.path(), "--source", kGuide});
    QVERIFY(guide.waitForFinished(120000));
    QVERIFY2(guide.exitCode() == 0, guide.readAllStandardError().constData());
    const int pages = pdfPages("help/main1.1.pdf");
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    QVERIFY(QFile::exists("help/images/main-window.png"));
}

int RunGuideTests(int argc, char **argv)
{
    TestGuide test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guide.moc"
