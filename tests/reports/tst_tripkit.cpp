#include "cinifile.h"
#include "cmapwnd.h"
#include "logfiles.h"
#include "recordingopener.h"
#include "tripkit.h"
#include "tripkitprinter.h"
#include "workdir.h"

#include <QCheckBox>
#include <QFile>
#include <QPdfDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QtTest>

#include <cstring>

namespace {

// Three waypoints 1.5 to 7 degrees apart (positions of YSSY, YSCB, YMML),
// and a square of land from 140 to 155 E, 30 to 40 S around them, filled
// green and outlined black.
const QByteArray kWaypoints = "0,_rgn,Oceania,0,0,0,0\n"
                              "1,_cnt,Australia,0,0,0,0\n"
                              "10,YSSY,SYDNEY,21,-33.9461,151.1772,16\n"
                              "11,YSCB,CANBERRA,1886,-35.3069,149.195,16\n"
                              "12,YMML,MELBOURNE,434,-37.6733,144.8433,16\n";

const QByteArray kSettings = "[Initze]\nszVectorDataPath=./\n"
                             "[Spatial]\nflatWorld=1\nShadeActive=0\n"
                             "[StaticVector_1]\nmagTH=0\nActive=1\nnWidth=1\ncrColor=0\ncrFill=65280\n"
                             "IsPolygon=1\nFileName=land.dat\n";

const QColor kLand(0, 255, 0);

// The static vector file: little-endian doubles, longitude and negated
// latitude, the part ended by the pen-up pair.
QByteArray landSquare()
{
    const double pairs[] = {140, 30, 155, 30, 155, 40, 140, 40, 140, 30, 9999, 9999};
    QByteArray bytes(sizeof pairs, '\0');
    std::memcpy(bytes.data(), pairs, sizeof pairs);
    return bytes;
}

// A working folder with the settings, the land and the three waypoints;
// TEMP points into it while it lives.
struct Folder
{
    WorkDir dir;
    QByteArray oldTemp = qgetenv("TEMP");
    bool hadTemp = qEnvironmentVariableIsSet("TEMP");

    Folder()
    {
        dir.write("velm.ini", kSettings);
        dir.write("land.dat", landSquare());
        dir.write("wpt.csv", kWaypoints);
        qputenv("TEMP", dir.path().toLocal8Bit());
    }
    ~Folder()
    {
        if (hadTemp)
            qputenv("TEMP", oldTemp);
        else
            qunsetenv("TEMP");
    }
};

// The route YSSY - YSCB - YMML (waypoint table positions 2, 3, 4).
void planRoute(CMapWnd &map)
{
    for (int index : {2, 3, 4})
        map.route().add(index);
}

// A PDF page device, A4 at 72 units per inch with no margins, so a device
// unit is a point of the page.
struct PdfPages
{
    QString file;
    QPdfWriter writer;

    explicit PdfPages(const QString &name) : file(name), writer(name)
    {
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
};

// The pages of a PDF file rendered at one pixel per point on white paper.
QList<QImage> renderPages(const QString &file)
{
    QPdfDocument pdf;
    if (pdf.load(file) != QPdfDocument::Error::None)
        return {};
    QList<QImage> pages;
    for (int i = 0; i < pdf.pageCount(); ++i) {
        const QImage rendered = pdf.render(i, pdf.pagePointSize(i).toSize());
        QImage page(rendered.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter(&page).drawImage(0, 0, rendered);
        pages << page;
    }
    return pages;
}

int inkedPixels(const QImage &page)
{
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            n += page.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

bool near(QRgb pixel, const QColor &colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 12 && std::abs(qGreen(pixel) - colour.green()) < 12
        && std::abs(qBlue(pixel) - colour.blue()) < 12;
}

// Most of the 9 x 9 block around a point is `colour` (lines of the
// graticule or an outline may cross it).
bool mostly(const QImage &page, QPoint at, const QColor &colour)
{
    int hits = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            hits += near(page.pixel(at + QPoint(dx, dy)), colour);
    return hits > 60;
}

// Clicks a check box on its indicator, as the pilot would.
void tick(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

QString key(const char *name)
{
    CIniFile ini("velm.ini");
    ini.Load();
    return ini.GetString("TripKit", name, "<none>");
}

} // namespace

class TestTripKit : public QObject
{
    Q_OBJECT

private slots:
    void pages_data();
    void pages();
    void viewRestoredExactly_data();
    void viewRestoredExactly();
    void backgroundFill_data();
    void backgroundFill();
    void deviceThatCannotBeOpened();
    void dialogShowsStoredBoxes_data();
    void dialogShowsStoredBoxes();
    void closingWritesBoxes_data();
    void closingWritesBoxes();
    void tripKitBoxEnablesDocuments();
};

// Which documents go where: pages on the page device (none of them
// blank), logs through printHtmlFile as jobs of their own.
void TestTripKit::pages_data()
{
    QTest::addColumn<QString>("boxes");   // letters: w current window, k trip kit, f route full,
                                          // l route legs, m mass and balance, F flight log, P planning log
    QTest::addColumn<bool>("withRoute");   // YSSY - YSCB - YMML, or an empty route
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QStringList>("logs");

    QTest::newRow("current window only") << "w" << true << 1 << QStringList{};
    QTest::newRow("trip kit unchecked, its boxes ignored") << "wflmFP" << true << 1 << QStringList{};
    QTest::newRow("nothing") << "" << true << 0 << QStringList{};
    QTest::newRow("route legs of three waypoints") << "kl" << true << 3 << QStringList{};
    QTest::newRow("route full, legs, mass and balance") << "kflm" << true << 5 << QStringList{};
    QTest::newRow("logs only: no page job") << "kFP" << true << 0 << QStringList{"flightlog", "planninglog"};
    QTest::newRow("window, legs and a log") << "wklF" << true << 4 << QStringList{"flightlog"};
    QTest::newRow("empty route: the world, no legs") << "kfl" << false << 1 << QStringList{};
}

void TestTripKit::pages()
{
    QFETCH(QString, boxes);
    QFETCH(bool, withRoute);
    QFETCH(int, pageCount);
    QFETCH(QStringList, logs);
    Folder folder;
    RecordingOpener opener;
    CMapWnd map("velm.ini");
    if (withRoute)
        planRoute(map);

    TripKitChoices c;
    c.currentWindow = boxes.contains('w');
    c.tripKit = boxes.contains('k');
    c.routeFull = boxes.contains('f');
    c.routeLegs = boxes.contains('l');
    c.massBalance = boxes.contains('m');
    c.flightLog = boxes.contains('F');
    c.planningLog = boxes.contains('P');

    TripKitDocuments docs;
    QStringList written;
    docs.loadingSheet = [](QPainter &p) { p.fillRect(100, 100, 50, 50, Qt::magenta); };
    docs.flightLogHtml = [&written](const QString &path) {
        written << path;
        return QFile(path).open(QIODevice::WriteOnly);
    };
    docs.planningLogHtml = docs.flightLogHtml;
    const QDateTime now(QDate(2026, 12, 16), QTime(10, 0));
    TripKitPrinter kit(map, docs, [now] { return now; });

    const QString file = folder.dir.path() + "/kit.pdf";
    int printed;
    {
        PdfPages pdf(file);
        printed = kit.print(pdf.writer, c);
    }
    QCOMPARE(printed, pageCount);
    QCOMPARE(QFile::exists(file), pageCount > 0);   // no page job without a page
    const QList<QImage> pages = renderPages(file);
    QCOMPARE(pages.size(), pageCount);
    for (int i = 0; i < pages.size(); ++i)
        QVERIFY2(inkedPixels(pages[i]) > 200, qPrintable(QString("page %1 is blank").arg(i + 1)));
    // The loading sheet is the last page, and only there.
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(near(pages[i].pixel(125, 125), Qt::magenta), c.massBalance && c.tripKit && i == pages.size() - 1);
    // Each leg chart shows another part of the map.
    if (c.tripKit && c.routeLegs && withRoute) {
        const int first = c.currentWindow + (c.tripKit && c.routeFull);
        QVERIFY(pages[first] != pages[first + 1]);
        QVERIFY(pages[first + 1] != pages[first + 2]);
    }

    QStringList expected;
    const QString n = logFileNumberText(logFileNumber(now));
    for (const QString &log : logs)
        expected << QDir::cleanPath(folder.dir.path() + "/" + log + "~" + n + ".html");
    QCOMPARE(written, expected);
    QCOMPARE(opener.printed, expected);
}

// The view after printing is the view before, to the bit: extent, scale
// factors, magnification, centre, size and the changed flag; so are the
// printing, filling and relief switches.
void TestTripKit::viewRestoredExactly_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("background");
    QTest::newRow("flat") << true << false;
    QTest::newRow("flat, background fill") << true << true;
    QTest::newRow("globe") << false << false;
    QTest::newRow("globe, background fill") << false << true;
}

void TestTripKit::viewRestoredExactly()
{
    QFETCH(bool, flat);
    QFETCH(bool, background);
    Folder folder;
    RecordingOpener opener;
    CMapWnd map("velm.ini");
    planRoute(map);
    map.View().SetFlatWorld(flat);
    map.Resize(613, 377);
    map.ZoomIn();
    map.Recentre(400, 100);
    map.SetShadeActive(true);
    const MapViewState before = map.View().State();
    const bool changed = map.View().ViewChanged();

    TripKitChoices c;
    c.currentWindow = c.tripKit = c.routeFull = c.routeLegs = true;
    c.printBackground = background;
    {
        PdfPages pdf(folder.dir.path() + "/kit.pdf");
        QCOMPARE(TripKitPrinter(map, {}).print(pdf.writer, c), 5);
    }

    const MapViewState after = map.View().State();
    QCOMPARE(std::memcmp(&before, &after, sizeof before), 0);
    QCOMPARE(map.View().Width(), 613);
    QCOMPARE(map.View().Height(), 377);
    QCOMPARE(map.View().ViewChanged(), changed);
    QVERIFY(!map.Printing());
    QVERIFY(map.FillPolygons());
    QVERIFY(map.ShadeActive());
}

// "Print background fill": land and sea filled, or only outlines on white;
// the relief is never printed (there is none in this folder: the land
// would simply be left unfilled under it).
void TestTripKit::backgroundFill_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("relief");   // shaded relief on screen, where the land is not filled
    QTest::newRow("filled") << true << false;
    QTest::newRow("outlines on white") << false << false;
    QTest::newRow("filled, relief on screen") << true << true;
    QTest::newRow("outlines on white, relief on screen") << false << true;
}

void TestTripKit::backgroundFill()
{
    QFETCH(bool, background);
    QFETCH(bool, relief);
    Folder folder;
    RecordingOpener opener;
    CMapWnd map("velm.ini");
    map.SetShadeActive(relief);
    map.ZoomToBox(-45, -25, 135, 160);

    const QString file = folder.dir.path() + "/kit.pdf";
    QPoint land, sea;
    {
        PdfPages pdf(file);
        MapView page = map.View();
        page.Resize(pdf.writer.width(), pdf.writer.height());
        QVERIFY(page.GeoToScreen(148.3, -36.7, land.rx(), land.ry()));
        QVERIFY(page.GeoToScreen(137.3, -43.3, sea.rx(), sea.ry()));
        TripKitChoices c;
        c.currentWindow = true;
        c.printBackground = background;
        QCOMPARE(TripKitPrinter(map, {}).print(pdf.writer, c), 1);
    }
    const QList<QImage> pages = renderPages(file);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(mostly(pages[0], land, kLand), background);
    QCOMPARE(mostly(pages[0], sea, TripKitPrinter::seaColour()), background);
    if (!background) {
        QVERIFY(mostly(pages[0], land, Qt::white));
        QVERIFY(mostly(pages[0], sea, Qt::white));
        QVERIFY(inkedPixels(pages[0]) > 200);   // the outline
    }
}

void TestTripKit::deviceThatCannotBeOpened()
{
    Folder folder;
    RecordingOpener opener;
    CMapWnd map("velm.ini");
    const MapViewState before = map.View().State();
    TripKitChoices c;
    c.currentWindow = c.tripKit = c.flightLog = true;
    QStringList written;
    TripKitDocuments docs;
    docs.flightLogHtml = [&written](const QString &path) { written << path; return true; };
    PdfPages pdf(folder.dir.path() + "/no such folder/kit.pdf");
    QCOMPARE(TripKitPrinter(map, docs).print(pdf.writer, c), -1);
    // The log is a job of its own and still goes out.
    QCOMPARE(written.size(), 1);
    QCOMPARE(opener.printed, written);
    QCOMPARE(std::memcmp(&before, &map.View().State(), sizeof before), 0);
}

void TestTripKit::dialogShowsStoredBoxes_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("ticked");   // object names of the ticked boxes
    QTest::newRow("no file") << QByteArray() << "";
    QTest::newRow("all set") << QByteArray("[TripKit]\nbTripKit=1\nbRouteFull=1\nbRouteLegs=1\nbFlightLog=1\n"
                                           "bPlanningLog=1\nbMassBalance=1\nbPrintBackground=1\n")
                             << "cbTripKit cbRouteFull cbRouteLegs cbFlightLog cbPlanningLog cbMassBalance "
                                "cbPrintBackground";
    QTest::newRow("any value but 0 ticks") << QByteArray("[TripKit]\nbRouteLegs=-3\nbMassBalance=0\n")
                                           << "cbRouteLegs";
    QTest::newRow("other sections untouched") << QByteArray("[Prefs]\nbTripKit=1\n") << "";
}

void TestTripKit::dialogShowsStoredBoxes()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, ticked);
    WorkDir dir;
    if (!settings.isEmpty())
        dir.write("velm.ini", settings);
    TripKit dialog("velm.ini");
    const QStringList names = ticked.split(' ', Qt::SkipEmptyParts);
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
        QCOMPARE(box->isChecked(), names.contains(box->objectName()));
    QVERIFY(!dialog.cbMapwin->isChecked());
    const bool kit = names.contains("cbTripKit");
    for (QCheckBox *box : {dialog.cbRouteFull, dialog.cbRouteLegs, dialog.cbFlightLog, dialog.cbPlanningLog,
                           dialog.cbMassBalance})
        QCOMPARE(box->isEnabled(), kit);
    QVERIFY(dialog.cbPrintBackground->isEnabled());
    QCOMPARE(dialog.windowTitle(), QString("Trip Kit"));
}

// Either button, or closing the window, writes the seven stored boxes; a
// second dialog starts from them.
void TestTripKit::closingWritesBoxes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("window closed") << "close" << int(QDialog::Rejected);
}

void TestTripKit::closingWritesBoxes()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    WorkDir dir;
    dir.write("velm.ini", "[TripKit]\nbRouteFull=1\nbPlanningLog=1\n[Prefs]\nDisclaimer=0\n");
    {
        TripKit dialog("velm.ini");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        tick(dialog.cbTripKit);
        tick(dialog.cbRouteLegs);
        tick(dialog.cbPlanningLog);
        tick(dialog.cbPrintBackground);
        tick(dialog.cbMapwin);
        if (how == "ok")
            QTest::mouseClick(dialog.buttonOk, Qt::LeftButton);
        else if (how == "cancel")
            QTest::mouseClick(dialog.buttonCancel, Qt::LeftButton);
        else
            dialog.close();
        QCOMPARE(dialog.result(), result);
    }
    const QStringList keys{"bTripKit", "bRouteFull", "bRouteLegs", "bFlightLog", "bPlanningLog", "bMassBalance",
                           "bPrintBackground"};
    const QStringList values{"1", "1", "1", "0", "0", "0", "1"};
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(key(qPrintable(keys[i])), values[i]);
    QCOMPARE(key("cbMapwin"), QString("<none>"));
    CIniFile ini("velm.ini");
    ini.Load();
    QCOMPARE(ini.GetInt("Prefs", "Disclaimer", 1), 0);

    TripKit again("velm.ini");
    QVERIFY(again.cbRouteLegs->isChecked() && again.cbRouteLegs->isEnabled());
    QVERIFY(!again.cbPlanningLog->isChecked());
    QVERIFY(!again.cbMapwin->isChecked());
}

void TestTripKit::tripKitBoxEnablesDocuments()
{
    WorkDir dir;
    TripKit dialog("velm.ini");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QCheckBox *> documents{dialog.cbRouteFull, dialog.cbRouteLegs, dialog.cbFlightLog,
                                       dialog.cbPlanningLog, dialog.cbMassBalance};
    for (bool on : {true, false, true}) {
        tick(dialog.cbTripKit);
        QCOMPARE(dialog.cbTripKit->isChecked(), on);
        for (QCheckBox *box : documents)
            QCOMPARE(box->isEnabled(), on);
        QVERIFY(dialog.cbPrintBackground->isEnabled());
        QVERIFY(dialog.cbMapwin->isEnabled());
    }
    // A disabled box keeps its tick but prints nothing.
    tick(dialog.cbRouteFull);
    tick(dialog.cbTripKit);
    QVERIFY(dialog.choices().routeFull);
    QVERIFY(!dialog.choices().printsRouteFull());
}

int RunTripKitTests(int argc, char **argv)
{
    TestTripKit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tripkit.moc"
