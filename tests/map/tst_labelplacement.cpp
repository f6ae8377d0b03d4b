// Label placement: the placer on its own, a waypoint's label moving round
// its symbol, the smallest legible text, priorities, and whole views of
// the map with no two texts overlapping.
#include "tst_map.h"

#include "centredview.h"
#include "cmapwnd.h"
#include "labelplacer.h"
#include "mapview.h"
#include "navpaintcontext.h"
#include "recordingpaintdevice.h"
#include "vertexbuffer.h"
#include "waypointsymbols.h"
#include "waypointtable.h"
#include "workdir.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QtTest>

#include <cmath>
#include <memory>
#include <random>

namespace labelplacement {

constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 900;

void Show(CGenMapWnd &map, bool flat, double mag, double lat, double lon)
{
    map.View().SetState(CentredViewState(flat, mag, lat, lon));
    map.Resize(kViewWidth, kViewHeight);
}

// The texts a paint drew, with their boxes.
std::vector<DrawOp> TextOps(const std::vector<DrawOp> &ops)
{
    std::vector<DrawOp> texts;
    for (const DrawOp &op : ops) {
        if (op.kind == DrawOp::Text && !op.text.isEmpty())
            texts.push_back(op);
    }
    return texts;
}

// Pairs of drawn texts whose boxes (as the engine measured them, to the
// fraction of a pixel) overlap, named for the failure message (the first
// few), and their count.
int Overlaps(const std::vector<DrawOp> &texts, QStringList *named = nullptr)
{
    int n = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QRectF &a = texts[i].rect;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (a.intersects(texts[j].rect)) {
                ++n;
                if (named && named->size() < 6)
                    *named << texts[i].text + QStringLiteral(" / ") + texts[j].text;
            }
        }
    }
    return n;
}

QStringList TextsOf(const std::vector<DrawOp> &texts)
{
    QStringList list;
    for (const DrawOp &op : texts)
        list << op.text;
    return list;
}

// id,icao,info,elevation,lat,lon,kind
QString Wpt(int id, const QString &icao, const QString &info, double lat, double lon, int kind)
{
    return QStringLiteral("%1,%2,%3,10,%4,%5,%6").arg(id).arg(icao, info).arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6).arg(kind);
}

// text,(skipped),lat,lon,spare
QString Place(const QString &text, double lat, double lon)
{
    return QStringLiteral("%1,x,%2,%3,0").arg(text).arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6);
}

QByteArray Join(const QStringList &lines)
{
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1();
}

// One waypoint's symbol and labels drawn by WaypointSymbols with a placer
// that holds `reserved`, about the middle of a 400 x 300 recording.
struct SymbolRun
{
    std::vector<DrawOp> texts;
    QPoint at;         // the waypoint's pixel
};

SymbolRun DrawSymbolWith(const WaypointRecord &wpt, double mag, const std::vector<QRect> &reserved,
                         bool declutter, bool neverLeftOut)
{
    RecordingPaintDevice device(400, 300);
    MapView view;
    view.SetState(CentredViewState(true, mag, wpt.lat, wpt.lon));
    view.Resize(400, 300);
    VertexBuffer scratch(16);
    LabelPlacer placer;
    placer.Reset(QRect(0, 0, 400, 300), declutter);
    for (const QRect &r : reserved)
        placer.Reserve(r);
    SymbolRun run;
    view.GeoToScreen(wpt.lon, wpt.lat, run.at.rx(), run.at.ry());
    {
        QPainter painter(&device);
        painter.setFont(WaypointFont(mag));
        const NavPaintContext ctx{{painter, view, scratch, &placer}, 0x3f, true, false, false};
        WaypointSymbols symbols(ctx);
        symbols.SetNeverLeftOut(neverLeftOut);
        symbols.Draw(wpt);
    }
    run.texts = TextOps(device.ops());
    return run;
}

// A waypoint at 33.9 S 151.2 E.
WaypointRecord SydneyRecord(const QString &icao, const QString &info, int kind)
{
    WaypointRecord r;
    r.icao = icao;
    r.info = info;
    r.kind = kind;
    r.lat = -33.9;
    r.lon = 151.2;
    return r;
}

// A working folder of synthetic data dense enough to bury a city in text:
// `places` place labels and `airports` airports, VORs and NDBs strewn over
// 2 x 1.5 degrees about 33.9 S 151.2 E, a few street names, and a route
// through three of the airports, with a shapefile-free settings file.
class DenseFolder
{
public:
    DenseFolder(int places, int airports, bool declutter)
    {
        std::mt19937 rng(29);
        std::uniform_real_distribution<double> lat(-34.65, -33.15), lon(150.2, 152.2);
        std::uniform_int_distribution<int> length(4, 16);
        QStringList wpt{Wpt(1, QStringLiteral("_rgn"), QStringLiteral("Region"), 90, 0, 0)};
        // The route's three airports lie near the middle, so every view
        // shows them, far enough apart for their labels to fit side by
        // side (the route's labels are never left out, even over each
        // other).
        const double routeLats[] = {-33.87, -33.93, -33.85}, routeLons[] = {151.06, 151.2, 151.34};
        for (int i = 0; i < airports; ++i) {
            const int kind = i % 5 == 3 ? 2 : i % 5 == 4 ? 4 : 16;
            const bool route = i < 3;
            wpt << Wpt(i + 2, QStringLiteral("Y%1").arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("Airfield number %1").arg(i), route ? routeLats[i] : lat(rng),
                       route ? routeLons[i] : lon(rng), kind);
        }
        QStringList txt;
        for (int i = 0; i < places; ++i)
            txt << Place(QString(length(rng), QLatin1Char('a' + i % 26)).replace(0, 1, QLatin1Char('A' + i % 26)),
                         lat(rng), lon(rng));
        QStringList streets;
        for (int i = 0; i < 40; ++i)
            streets << Place(QStringLiteral("Street %1").arg(i), lat(rng), lon(rng));
        m_dir.write(QStringLiteral("wpt.csv"), Join(wpt));
        m_dir.write(QStringLiteral("txt.csv"), Join(txt));
        m_dir.write(QStringLiteral("streetnames.csv"), Join(streets));
        m_dir.write(QStringLiteral("velm.ini"),
                    declutter ? QByteArray("[Spatial]\n") : QByteArray("[Map]\nDeclutterLabels=0\n"));
        m_map = std::make_unique<CMapWnd>(QStringLiteral("velm.ini"));
        m_map->SetSavesSettings(false);
        m_map->layerFlags().wptMask = 0x3f;
        // Airports 0, 1 and 2 of the file: records 1, 2 and 3.
        for (int index : {1, 2, 3})
            m_map->addRoutePoint(index);
    }
    CMapWnd &map() { return *m_map; }
    // The route's texts: each airport's code and name.
    QStringList routeTexts() const
    {
        return {QStringLiteral("Y000"), QStringLiteral("Airfield number 0"), QStringLiteral("Y001"),
                QStringLiteral("Airfield number 1"), QStringLiteral("Y002"), QStringLiteral("Airfield number 2")};
    }

private:
    WorkDir m_dir;
    std::unique_ptr<CMapWnd> m_map;
};

std::vector<DrawOp> RecordMap(CMapWnd &map, double scale = 1.0)
{
    RecordingPaintDevice device(int(kViewWidth * scale), int(kViewHeight * scale));
    {
        QPainter painter(&device);
        painter.scale(scale, scale);
        map.Draw(painter);
    }
    return device.ops();
}

// Offers in order: a box to try ('T') or to reserve ('R').
struct Offer
{
    char kind;
    QRect box;
};

} // namespace labelplacement

using namespace labelplacement;

class TestLabelPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placer_data();
    void placer();
    void legibleLineHeight_data();
    void legibleLineHeight();
    void waypointLabelSides();
    void airportCodeAndNameAreOneBlock();
    void noSpecksOfText_data();
    void noSpecksOfText();
    void priorities_data();
    void priorities();
    void denseViewHasNoOverlaps_data();
    void denseViewHasNoOverlaps();
    void everyLabelWhenDeclutterOff();
    void workingFolderViews();
};

void TestLabelPlacement::placer_data()
{
    QTest::addColumn<bool>("declutter");
    QTest::addColumn<QVector<Offer>>("offers");
    QTest::addColumn<QVector<bool>>("placed");   // per 'T' offer

    // The frame is 200 x 100 pixels; the grid's cells are 64 pixels.
    const QRect a(10, 10, 40, 12);
    QTest::newRow("two labels at one point") << true << QVector<Offer>{{'T', a}, {'T', a}} << QVector<bool>{true, false};
    QTest::newRow("two pixels apart") << true << QVector<Offer>{{'T', a}, {'T', QRect(52, 10, 20, 12)}}
                                      << QVector<bool>{true, true};
    QTest::newRow("one pixel apart") << true << QVector<Offer>{{'T', a}, {'T', QRect(51, 10, 20, 12)}}
                                     << QVector<bool>{true, false};
    QTest::newRow("below, within the margin") << true << QVector<Offer>{{'T', a}, {'T', QRect(10, 23, 40, 12)}}
                                              << QVector<bool>{true, false};
    QTest::newRow("across the right edge") << true << QVector<Offer>{{'T', QRect(190, 10, 20, 12)}} << QVector<bool>{false};
    QTest::newRow("across the top edge") << true << QVector<Offer>{{'T', QRect(10, -3, 20, 12)}} << QVector<bool>{false};
    QTest::newRow("in the bottom-right corner") << true << QVector<Offer>{{'T', QRect(160, 88, 40, 12)}}
                                                << QVector<bool>{true};
    QTest::newRow("route label over a town") << true << QVector<Offer>{{'R', QRect(10, 10, 60, 12)}, {'T', QRect(30, 12, 40, 12)}}
                                             << QVector<bool>{false};
    QTest::newRow("reserved over a placed label") << true
                                                  << QVector<Offer>{{'T', a}, {'R', QRect(20, 10, 40, 12)}, {'T', QRect(55, 10, 20, 12)}}
                                                  << QVector<bool>{true, false};
    QTest::newRow("a box across cells meets one in the next") << true
                                                              << QVector<Offer>{{'T', QRect(60, 0, 80, 10)}, {'T', QRect(141, 5, 5, 5)}}
                                                              << QVector<bool>{true, false};
    QTest::newRow("far apart") << true << QVector<Offer>{{'T', QRect(0, 0, 10, 10)}, {'T', QRect(150, 80, 10, 10)}}
                               << QVector<bool>{true, true};
    QTest::newRow("declutter off: everything goes") << false
                                                    << QVector<Offer>{{'T', a}, {'T', a}, {'T', QRect(190, 10, 20, 12)}}
                                                    << QVector<bool>{true, true, true};
}

void TestLabelPlacement::placer()
{
    QFETCH(bool, declutter);
    QFETCH(QVector<Offer>, offers);
    QFETCH(QVector<bool>, placed);
    LabelPlacer p;
    p.Reset(QRect(0, 0, 200, 100), declutter);
    QVector<bool> got;
    for (const Offer &o : offers) {
        if (o.kind == 'R')
            p.Reserve(o.box);
        else
            got << p.TryPlace(o.box);
    }
    QCOMPARE(got, placed);
    // A reset forgets every box.
    p.Reset(QRect(0, 0, 200, 100), declutter);
    QVERIFY(p.TryPlace(QRect(10, 10, 40, 12)));
}

void TestLabelPlacement::legibleLineHeight_data()
{
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("declutter");
    QTest::addColumn<bool>("legible");
    QTest::newRow("5 px") << 5.0 << 1.0 << true << false;
    QTest::newRow("6 px") << 6.0 << 1.0 << true << true;
    QTest::newRow("3 units doubled") << 3.0 << 2.0 << true << true;
    QTest::newRow("8 units halved") << 8.0 << 0.5 << true << false;
    QTest::newRow("declutter off") << 1.0 << 1.0 << false << true;
}

void TestLabelPlacement::legibleLineHeight()
{
    QFETCH(double, lineHeight);
    QFETCH(double, scale);
    QFETCH(bool, declutter);
    QFETCH(bool, legible);
    QImage image(10, 10, QImage::Format_RGB32);   // 96 dpi
    QPainter painter(&image);
    painter.scale(scale, scale);
    LabelPlacer p;
    p.Reset(QRect(0, 0, 10, 10), declutter);
    QCOMPARE(p.Legible(lineHeight, painter), legible);
}

// A VOR's label tries right of its symbol, then left, above and below:
// each run takes a pixel at the far end of the side the last run chose.
void TestLabelPlacement::waypointLabelSides()
{
    const WaypointRecord vor = SydneyRecord(QStringLiteral("SY"), QStringLiteral("SYDNEY"), 2);
    std::vector<QRect> taken;
    const auto next = [&](bool neverLeftOut = false) {
        const SymbolRun run = DrawSymbolWith(vor, 8, taken, true, neverLeftOut);
        if (run.texts.size() == 1 && run.texts[0].text == QStringLiteral("SY SYDNEY"))
            return std::make_pair(run.at, run.texts[0].rect.toAlignedRect());
        return std::make_pair(run.at, QRect());
    };
    const auto [at, right] = next();
    const int x = at.x(), y = at.y();
    QVERIFY(right.left() > x && right.top() < y);   // up and to the right, as unplaced
    taken.push_back(QRect(right.right() - 1, right.center().y(), 1, 1));
    const QRect left = next().second;
    QVERIFY(!left.isEmpty() && left.right() < x);
    QCOMPARE(left.top(), right.top());
    taken.push_back(QRect(left.left() + 1, left.center().y(), 1, 1));
    const QRect above = next().second;
    QVERIFY(!above.isEmpty() && above.bottom() < y - 20);   // clear of the 3q circle
    taken.push_back(QRect(above.center().x(), above.top() + 1, 1, 1));
    const QRect below = next().second;
    QVERIFY(!below.isEmpty() && below.top() > y + 20);
    taken.push_back(QRect(below.center().x(), below.bottom() - 1, 1, 1));
    QVERIFY(next().second.isEmpty());
    // The route's labels are never left out: they take the first side.
    QCOMPARE(next(true).second, right);
}

// An airport's code and name are drawn as two lines of one block, the name
// a whole line below the code; without placement they overlap as ever.
void TestLabelPlacement::airportCodeAndNameAreOneBlock()
{
    const WaypointRecord airport = SydneyRecord(QStringLiteral("YSSY"), QStringLiteral("SYDNEY INTL"), 16);
    for (double mag : {7.0, 8.0, 10.0, 12.0}) {
        for (bool declutter : {true, false}) {
            const SymbolRun run = DrawSymbolWith(airport, mag, {}, declutter, false);
            QCOMPARE(TextsOf(run.texts), QStringList({QStringLiteral("YSSY"), QStringLiteral("SYDNEY INTL")}));
            const QRectF code = run.texts[0].rect;
            const QRectF name = run.texts[1].rect;
            QCOMPARE(code.left(), name.left());
            QCOMPARE(code.intersects(name), !declutter);
        }
    }
}

void TestLabelPlacement::noSpecksOfText_data()
{
    QTest::addColumn<double>("mag");
    QTest::addColumn<bool>("declutter");
    QTest::addColumn<bool>("waypointTexts");
    QTest::addColumn<bool>("placeTexts");
    // Waypoint labels start at magnification 5, in a 1-point font up to 5;
    // the first place labels are in 1 point up to magnification 2.
    QTest::newRow("mag 2") << 2.0 << true << false << false;
    QTest::newRow("mag 2, declutter off") << 2.0 << false << false << true;
    QTest::newRow("mag 5") << 5.0 << true << false << true;
    QTest::newRow("mag 5, declutter off") << 5.0 << false << true << true;
    QTest::newRow("mag 6") << 6.0 << true << true << true;
}

// No text is drawn with a line under 6 pixels; with placement off the old
// specks come back.
void TestLabelPlacement::noSpecksOfText()
{
    QFETCH(double, mag);
    QFETCH(bool, declutter);
    QFETCH(bool, waypointTexts);
    QFETCH(bool, placeTexts);
    WorkDir dir;
    dir.write(QStringLiteral("wpt.csv"), Join({Wpt(1, QStringLiteral("_rgn"), QStringLiteral("Region"), 90, 0, 0),
                                               Wpt(2, QStringLiteral("YSSY"), QStringLiteral("SYDNEY"), -33.9, 151.2, 16)}));
    dir.write(QStringLiteral("txt.csv"), Join({Place(QStringLiteral("Town"), -34.3, 150.7)}));
    dir.write(QStringLiteral("velm.ini"), declutter ? QByteArray() : QByteArray("[Map]\nDeclutterLabels=0\n"));
    CMapWnd map(QStringLiteral("velm.ini"));
    map.SetSavesSettings(false);
    map.layerFlags().wptMask = 0x3f;
    Show(map, true, mag, -34, 151);
    const QStringList texts = TextsOf(TextOps(RecordMap(map)));
    QCOMPARE(texts.contains(QStringLiteral("YSSY")), waypointTexts);
    QCOMPARE(texts.contains(QStringLiteral("Town")), placeTexts);
    if (declutter) {
        for (const DrawOp &op : TextOps(RecordMap(map)))
            QVERIFY2(op.rect.height() >= LabelPlacer::kMinLineHeight, qPrintable(op.text));
    }
}

void TestLabelPlacement::priorities_data()
{
    QTest::addColumn<bool>("onRoute");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QStringList>("drawn");
    QTest::addColumn<QStringList>("leftOut");
    // An airport, a town and a street all labelled at one point.
    QTest::newRow("airport over town") << false << QString() << QStringList{"YMID", "MIDDLE"} << QStringList{"Middletown"};
    QTest::newRow("route over town") << true << QString() << QStringList{"YMID", "MIDDLE"} << QStringList{"Middletown"};
    QTest::newRow("town over street") << false << "Middle St" << QStringList{"Middletown"} << QStringList{"Middle St"};
}

void TestLabelPlacement::priorities()
{
    QFETCH(bool, onRoute);
    QFETCH(QString, street);
    QFETCH(QStringList, drawn);
    QFETCH(QStringList, leftOut);
    WorkDir dir;
    const double lat = -34, lon = 151;
    QStringList wpt{Wpt(1, QStringLiteral("_rgn"), QStringLiteral("Region"), 90, 0, 0)};
    if (street.isEmpty())
        wpt << Wpt(2, QStringLiteral("YMID"), QStringLiteral("MIDDLE"), lat, lon, 16);
    dir.write(QStringLiteral("wpt.csv"), Join(wpt));
    dir.write(QStringLiteral("txt.csv"), Join({Place(QStringLiteral("Middletown"), lat, lon)}));
    if (!street.isEmpty())
        dir.write(QStringLiteral("streetnames.csv"), Join({Place(street, lat, lon)}));
    CMapWnd map(QStringLiteral("velm.ini"));
    map.SetSavesSettings(false);
    map.layerFlags().wptMask = 0x3f;
    // Streets are labelled from magnification 14 on.
    Show(map, true, street.isEmpty() ? 8 : 14, lat, lon);
    // On the route, the airport's labels are the route's (the waypoint
    // layer leaves them to it), drawn once.
    if (onRoute)
        QVERIFY(map.addRoutePoint(1));
    const std::vector<DrawOp> texts = TextOps(RecordMap(map));
    const QStringList list = TextsOf(texts);
    for (const QString &t : drawn)
        QVERIFY2(list.count(t) == 1, qPrintable(t + QStringLiteral(" in ") + list.join(QLatin1Char('|'))));
    for (const QString &t : leftOut)
        QVERIFY2(!list.contains(t), qPrintable(t));
    QCOMPARE(Overlaps(texts), 0);
}

void TestLabelPlacement::denseViewHasNoOverlaps_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<double>("mag");
    QTest::addColumn<bool>("printing");
    QTest::addColumn<int>("atLeast");   // texts a view this full still shows
    QTest::addColumn<bool>("roses");    // the compass rose and the route's node roses on
    QTest::newRow("flat 8") << true << 8.0 << false << 150 << false;
    QTest::newRow("flat 11") << true << 11.0 << false << 40 << false;
    QTest::newRow("globe 8") << false << 8.0 << false << 150 << false;
    QTest::newRow("printed, flat 8") << true << 8.0 << true << 150 << false;
    QTest::newRow("flat 8, roses") << true << 8.0 << false << 150 << true;
    QTest::newRow("flat 10, roses") << true << 10.0 << false << 100 << true;
}

// A city buried in thousands of labels: every text drawn keeps clear of
// every other, the route's labels are all there, and the view is still
// full of names.
void TestLabelPlacement::denseViewHasNoOverlaps()
{
    QFETCH(bool, flat);
    QFETCH(double, mag);
    QFETCH(bool, printing);
    QFETCH(int, atLeast);
    QFETCH(bool, roses);
    DenseFolder folder(4000, 400, true);
    CMapWnd &map = folder.map();
    Show(map, flat, mag, -33.9, 151.2);
    map.SetPrinting(printing);
    map.SetRoseActive(roses);
    map.layerFlags().nodeRose = roses;
    const std::vector<DrawOp> texts = TextOps(RecordMap(map, printing ? 2.5 : 1.0));
    QStringList pairs;
    QVERIFY2(Overlaps(texts, &pairs) == 0, qPrintable(pairs.join(QStringLiteral(", "))));
    const QStringList list = TextsOf(texts);
    for (const QString &t : folder.routeTexts())
        QVERIFY2(list.count(t) == 1, qPrintable(t));
    QVERIFY2(int(texts.size()) >= atLeast, qPrintable(QString::number(texts.size())));
}

// DeclutterLabels=0 draws every label where its layer puts it, as the map
// always did: on the same view, many texts overlap.
void TestLabelPlacement::everyLabelWhenDeclutterOff()
{
    DenseFolder placed(4000, 400, true);
    Show(placed.map(), true, 8, -33.9, 151.2);
    const std::vector<DrawOp> fewer = TextOps(RecordMap(placed.map()));
    DenseFolder every(4000, 400, false);
    Show(every.map(), true, 8, -33.9, 151.2);
    const std::vector<DrawOp> all = TextOps(RecordMap(every.map()));
    QVERIFY(Overlaps(all) > 1000);
    QVERIFY(all.size() > 2 * fewer.size());
    // The base is kept across a route edit again: nothing in it makes room
    // for the route.
    QCOMPARE(every.map().BaseState(QSize(10, 10), 1).labelKey, quint64(0));
}

// The bundled working folder (VELMORA_WORK_FOLDER names it), at the views
// a pilot looks at: cities at magnifications 5 to 11 and the globe.
void TestLabelPlacement::workingFolderViews()
{
    const QString folder = qEnvironmentVariable("VELMORA_WORK_FOLDER");
    if (folder.isEmpty() || !QFileInfo::exists(folder + QStringLiteral("/wpt.csv")))
        QSKIP("VELMORA_WORK_FOLDER names no working folder (scripts/make-work-folder.sh builds one)");
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    int views = 0;
    {
        CMapWnd map(QStringLiteral("velm.ini"));
        map.SetSavesSettings(false);
        struct City
        {
            const char *name;
            double lat, lon;
        };
        const City cities[] = {{"Sydney", -33.87, 151.21}, {"London", 51.51, -0.13}, {"New York", 40.71, -74.0},
                               {"Paris", 48.86, 2.35}, {"Los Angeles", 34.05, -118.24}};
        for (const City &city : cities) {
            for (int mag = 5; mag <= 11; ++mag) {
                Show(map, true, mag, city.lat, city.lon);
                const std::vector<DrawOp> texts = TextOps(RecordMap(map));
                QStringList pairs;
                QVERIFY2(Overlaps(texts, &pairs) == 0,
                         qPrintable(QStringLiteral("%1 at %2: %3").arg(QLatin1String(city.name)).arg(mag).arg(pairs.join(QStringLiteral(", ")))));
                for (const DrawOp &op : texts)
                    QVERIFY2(op.rect.height() >= LabelPlacer::kMinLineHeight, qPrintable(op.text));
                ++views;
            }
        }
        for (int mag = 1; mag <= 3; ++mag) {
            Show(map, false, mag, 0, 140);
            const std::vector<DrawOp> texts = TextOps(RecordMap(map));
            QCOMPARE(Overlaps(texts), 0);
            for (const DrawOp &op : texts)
                QVERIFY2(op.rect.height() >= LabelPlacer::kMinLineHeight, qPrintable(op.text));
            ++views;
        }
    }
    QDir::setCurrent(previous);
    QCOMPARE(views, 38);
}

int RunLabelPlacementTests(int argc, char **argv)
{
    TestLabelPlacement t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_labelplacement.moc"
