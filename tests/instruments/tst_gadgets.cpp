#include "tst_instruments.h"

#include "altgadget.h"
#include "asigadget.h"
#include "digadget.h"
#include "gadgetscale.h"
#include "headingtape.h"
#include "hudgadget.h"
#include "navconstants.h"
#include "rounding.h"
#include "tsigadget.h"
#include "vsigadget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>

namespace {

const QColor kNeedle(Qt::yellow);

// Sets `value` on the gadget named by `kind`: "asi", "alt", "vsi", "tsi",
// "di", or "hud-" and one of the display's inputs.
void SetValue(Gadget &gadget, const QString &kind, int value)
{
    if (auto *hud = qobject_cast<HudGadget *>(&gadget)) {
        if (kind == "hud-pitch")
            hud->setPitch(value);
        else if (kind == "hud-bank")
            hud->setBank(value);
        else if (kind == "hud-speed")
            hud->setSpeed(value);
        else if (kind == "hud-altitude")
            hud->setAltitude(value);
        else
            hud->setHeading(value);
    } else {
        QMetaObject::invokeMethod(&gadget, "setValue", Q_ARG(int, value));
    }
}

std::unique_ptr<Gadget> MakeGadget(const QString &kind)
{
    if (kind == "asi")
        return std::make_unique<AsiGadget>();
    if (kind == "alt")
        return std::make_unique<AltGadget>();
    if (kind == "vsi")
        return std::make_unique<VsiGadget>();
    if (kind == "tsi")
        return std::make_unique<TsiGadget>();
    if (kind == "di")
        return std::make_unique<DiGadget>();
    return std::make_unique<HudGadget>();
}

std::unique_ptr<Gadget> MakeGadget(const QString &kind, int value)
{
    std::unique_ptr<Gadget> gadget = MakeGadget(kind);
    SetValue(*gadget, kind, value);
    return gadget;
}

QImage Render(Gadget &gadget, int width, int height)
{
    return gadget.frame(QSize(width, height), 1).convertToFormat(QImage::Format_RGB32);
}

// Where a ray of `length` pixels from `from` at `angle` (degrees
// anticlockwise from east) ends, rounded as the drawing primitive rounds.
QPoint RayEnd(QPoint from, int length, int angle)
{
    const double a = angle * kDegToRad;
    return from + QPoint(RoundHalfUp(std::cos(a) * length), -RoundHalfUp(length * std::sin(a)));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class TestGadgets : public QObject
{
    Q_OBJECT

private slots:
    void needlePointsAt_data();
    void needlePointsAt();
    void outOfRangeDrawsAsTheLimit_data();
    void outOfRangeDrawsAsTheLimit();
    void widerThanTallDrawsTopLeft();
    void hudDrawsNothingOutsideItsSquare();
    void directionCardTurnsWithHeading();
    void directionCardHasNoTickAtNorth();
    void headingTape_data();
    void headingTape();
    void keptFaceGivesTheSamePixels_data();
    void keptFaceGivesTheSamePixels();
    void widgetShowsItsFrame();
    void faceFollowsTheApplicationFont();
    void sameValueRepaintsOnce_data();
    void sameValueRepaintsOnce();
    void hudStepPaintsOnce();
    void turnIndicatorRepaintsWhenTheBankChanges();
};

// The needle reaches its tip (a pixel of the needle's colour at the tip, or
// next to it where the line's steps fall one pixel aside) and stops there:
// the pixel two pixels beyond its square end is not the needle's colour.
// Angles from the scales: airspeed 90 - 2v (2 degrees per knot from the
// top), altimeter hands 90 - 0.36v, 0.036v, 0.0036v, vertical speed
// 180 - v * 144 div 2000.
void TestGadgets::needlePointsAt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("length");  // design units
    QTest::addColumn<int>("angle");

    QTest::newRow("45 kt at 3 o'clock") << "asi" << 45 << 150 << 35.0 << 0;
    QTest::newRow("0 kt up") << "asi" << 0 << 150 << 35.0 << 90;
    QTest::newRow("160 kt at -230") << "asi" << 160 << 150 << 35.0 << -230;
    QTest::newRow("45 kt, 300 pixels") << "asi" << 45 << 300 << 35.0 << 0;
    QTest::newRow("100 kt, 97 pixels") << "asi" << 100 << 97 << 35.0 << -110;
    QTest::newRow("negative speed held at 0") << "asi" << -20 << 150 << 35.0 << 90;
    QTest::newRow("1234 ft long hand") << "alt" << 1234 << 150 << 50.0 << -353;
    QTest::newRow("1234 ft medium hand") << "alt" << 1234 << 150 << 35.0 << 46;
    QTest::newRow("1234 ft short hand") << "alt" << 1234 << 150 << 15.0 << 86;
    QTest::newRow("1234 ft short hand, 300 pixels") << "alt" << 1234 << 300 << 15.0 << 86;
    QTest::newRow("-1000 ft/min down-left") << "vsi" << -1000 << 150 << 50.0 << 252;
    QTest::newRow("1000 ft/min up-left") << "vsi" << 1000 << 150 << 50.0 << 108;
    QTest::newRow("level at 9 o'clock") << "vsi" << 0 << 150 << 50.0 << 180;
    QTest::newRow("2000 ft/min end of scale") << "vsi" << 2000 << 150 << 50.0 << 36;
}

void TestGadgets::needlePointsAt()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(int, size);
    QFETCH(double, length);
    QFETCH(int, angle);

    std::unique_ptr<Gadget> gadget = MakeGadget(kind, value);
    const QImage image = Render(*gadget, size, size);
    const GadgetScale g = GadgetScale::forArea(size, size);
    const QPoint centre(g.px(75), g.px(75));
    const QPoint tip = RayEnd(centre, g.px(length), angle);
    bool reached = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            reached |= image.pixelColor(tip + QPoint(dx, dy)) == kNeedle;
    QVERIFY2(reached, qPrintable(QString("tip (%1, %2)").arg(tip.x()).arg(tip.y())));
    QCOMPARE(image.pixelColor(RayEnd(centre, g.px(length) / 2, angle)), kNeedle);
    const QPoint beyond = RayEnd(centre, g.px(length) + g.px(3) / 2 + 2, angle);
    QVERIFY2(image.pixelColor(beyond) != kNeedle,
             qPrintable(QString("(%1, %2)").arg(beyond.x()).arg(beyond.y())));
}

// A value beyond the scale draws exactly as the end of the scale (or, for
// directions, as the wrapped angle); the largest ints do not overflow.
void TestGadgets::outOfRangeDrawsAsTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shownAs");
    QTest::addColumn<int>("inside");  // a value inside the scale, drawn otherwise

    QTest::newRow("speed below 0") << "asi" << -20 << 0 << 20;
    QTest::newRow("speed above 160") << "asi" << 400 << 160 << 140;
    QTest::newRow("speed INT_MIN") << "asi" << INT_MIN << 0 << 20;
    QTest::newRow("speed INT_MAX") << "asi" << INT_MAX << 160 << 140;
    QTest::newRow("150,000 ft") << "alt" << 150000 << 99999 << 90000;
    QTest::newRow("altitude INT_MAX") << "alt" << INT_MAX << 99999 << 90000;
    QTest::newRow("-5,000 ft") << "alt" << -5000 << -2000 << -1000;
    QTest::newRow("altitude INT_MIN") << "alt" << INT_MIN << -2000 << -1000;
    QTest::newRow("5,000 ft/min") << "vsi" << 5000 << 2000 << 1500;
    QTest::newRow("-5,000 ft/min") << "vsi" << -5000 << -2000 << -1500;
    QTest::newRow("vertical speed INT_MAX") << "vsi" << INT_MAX << 2000 << 1500;
    QTest::newRow("vertical speed INT_MIN") << "vsi" << INT_MIN << -2000 << -1500;
    QTest::newRow("course rate 100") << "tsi" << 100 << 18 << 9;
    QTest::newRow("course rate INT_MIN") << "tsi" << INT_MIN << -18 << -9;
    QTest::newRow("heading -90") << "di" << -90 << 270 << 90;
    QTest::newRow("heading 725") << "di" << 725 << 5 << 15;
    QTest::newRow("heading INT_MIN") << "di" << INT_MIN << 232 << 200;
    QTest::newRow("tape heading -5") << "hud-heading" << -5 << 355 << 5;
    QTest::newRow("tape heading INT_MAX") << "hud-heading" << INT_MAX << 127 << 120;
    QTest::newRow("pitch 100") << "hud-pitch" << 100 << 40 << 20;
    QTest::newRow("pitch INT_MIN") << "hud-pitch" << INT_MIN << -40 << -20;
    QTest::newRow("bank 380") << "hud-bank" << 380 << 20 << 10;
    QTest::newRow("bank INT_MAX") << "hud-bank" << INT_MAX << 127 << 100;
    QTest::newRow("speed below 0 on the display") << "hud-speed" << -5 << 0 << 5;
}

void TestGadgets::outOfRangeDrawsAsTheLimit()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(int, shownAs);
    QFETCH(int, inside);

    std::unique_ptr<Gadget> outside = MakeGadget(kind, value);
    std::unique_ptr<Gadget> limit = MakeGadget(kind, shownAs);
    std::unique_ptr<Gadget> other = MakeGadget(kind, inside);
    const QImage image = Render(*outside, 150, 150);
    QCOMPARE(image, Render(*limit, 150, 150));
    QVERIFY(image != Render(*other, 150, 150));
}

// The instrument takes the smaller side: a 300 x 150 widget shows the
// 150 x 150 picture at its left and gray beside it.
void TestGadgets::widerThanTallDrawsTopLeft()
{
    for (const QString kind : {"asi", "alt", "vsi", "tsi", "di", "hud-bank"}) {
        std::unique_ptr<Gadget> wide = MakeGadget(kind, 45);
        std::unique_ptr<Gadget> square = MakeGadget(kind, 45);
        const QImage image = Render(*wide, 300, 150);
        QCOMPARE(image.copy(0, 0, 150, 150), Render(*square, 150, 150));
        for (int y = 0; y < 150; y += 7)
            for (int x = 150; x < 300; x += 7)
                QCOMPARE(image.pixelColor(x, y), QColor(Qt::gray));
        std::unique_ptr<Gadget> tall = MakeGadget(kind, 45);
        QCOMPARE(Render(*tall, 150, 210).copy(0, 0, 150, 150), Render(*square, 150, 150));
    }
}

// Pitched and banked so the ladder's rungs lie well to the right, the head-up
// display still leaves everything outside its square gray.
void TestGadgets::hudDrawsNothingOutsideItsSquare()
{
    HudGadget hud;
    hud.setBank(-90);
    hud.setPitch(-40);
    const QImage image = Render(hud, 400, 150);
    int gray = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 150; x < 400; ++x)
            gray += image.pixelColor(x, y) == QColor(Qt::gray);
    QCOMPARE(gray, 250 * 150);
    // Banked level, the same input shows rungs inside the square.
    HudGadget level;
    level.setBank(0);
    level.setPitch(-40);
    HudGadget plain;
    QVERIFY(Render(level, 400, 150).copy(0, 0, 150, 150) != Render(plain, 150, 150));
}

namespace {

// How many pixels of `area` are light (text is smoothed, so few are pure
// white).
int BrightPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) > 128;
    return n;
}

// The pixels of a card label at `angle` on the direction indicator drawn at
// 150 x 150: from its baseline anchor (the label's point, less a digit's
// width), two digits wide and the font's height tall.
QImage CardLabel(const QImage &image, int angle)
{
    const GadgetScale g(75);
    const QFontMetrics metrics(QFont("Arial", g.fontSize(8)), &image);
    const int w = metrics.horizontalAdvance(QLatin1Char('0'));
    const QPoint anchor(g.px(75 + RoundHalfUp(53 * std::cos(angle * kDegToRad))) - w,
                        g.px(75 - RoundHalfUp(53 * std::sin(angle * kDegToRad))) + metrics.height() / 4);
    return image.copy(anchor.x(), anchor.y() - metrics.ascent(), 2 * w, metrics.height());
}

} // namespace

// Heading 0: N at the top and W at the left; heading 270: W at the top and N
// on the right.
void TestGadgets::directionCardTurnsWithHeading()
{
    DiGadget north;
    DiGadget west;
    west.setValue(270);
    const QImage n = Render(north, 150, 150);
    const QImage w = Render(west, 150, 150);

    const QImage nAtTop = CardLabel(n, 90);
    QVERIFY(BrightPixels(nAtTop, nAtTop.rect()) > 5);

    QCOMPARE(CardLabel(w, 0), nAtTop);
    QCOMPARE(CardLabel(w, 90), CardLabel(n, 180));
    QVERIFY(CardLabel(w, 90) != nAtTop);
}

// Ticks every 10 degrees of the card except at north, wherever north is.
void TestGadgets::directionCardHasNoTickAtNorth()
{
    // The 3 x 3 pixels around the middle of the tick at `angle`.
    const auto tick = [](const QImage &image, int angle) {
        return BrightPixels(image, QRect(RayEnd({75, 75}, 42, angle) - QPoint(1, 1), QSize(3, 3)));
    };
    for (const int heading : {0, 270, 45}) {
        DiGadget di;
        di.setValue(heading);
        const QImage image = Render(di, 150, 150);
        const int north = 90 + heading;
        QCOMPARE(tick(image, north), 0);
        for (const int fromNorth : {10, 90, 180, 270, 350})
            QVERIFY2(tick(image, north + fromNorth) > 0, qPrintable(QString::number(fromNorth)));
    }
}

void TestGadgets::headingTape_data()
{
    QTest::addColumn<int>("heading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");

    QTest::newRow("5") << 5 << "320   330   340   350   000   010   020   030   040   050   " << 12;
    QTest::newRow("355") << 355 << "310   320   330   340   350   000   010   020   030   040   " << 12;
    QTest::newRow("0") << 0 << "320   330   340   350   000   010   020   030   040   050   " << 0;
    QTest::newRow("9") << 9 << "320   330   340   350   000   010   020   030   040   050   " << 22;
    QTest::newRow("-5 wraps to 355") << -5 << "310   320   330   340   350   000   010   020   030   040   "
                                     << 12;
}

void TestGadgets::headingTape()
{
    QFETCH(int, heading);
    QFETCH(QString, text);
    QFETCH(int, offset);
    QCOMPARE(HeadingTapeText(heading), text);
    QCOMPARE(HeadingTapeOffset(heading), offset);
    const QString dot(QChar(0xB7));
    QCOMPARE(HeadingScaleLine(), " " + QString(dot + "    ").repeated(14) + dot + "   ");
}

// The kept face with the value drawn over a copy gives the very pixels of
// drawing everything at once, across sizes, pixel ratios and value changes.
void TestGadgets::keptFaceGivesTheSamePixels_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"asi", "alt", "vsi", "tsi", "di", "hud-bank"})
        QTest::newRow(kind) << QString(kind);
}

void TestGadgets::keptFaceGivesTheSamePixels()
{
    QFETCH(QString, kind);
    std::unique_ptr<Gadget> gadget = MakeGadget(kind, 3);
    const struct
    {
        QSize pixels;
        qreal ratio;
        int value;
    } steps[] = {{{150, 150}, 1, 3},   {{150, 150}, 1, -7}, {{300, 300}, 1, -7},
                 {{301, 173}, 1, 120}, {{300, 300}, 2, 120}, {{40, 90}, 1, 120}};
    for (const auto &step : steps) {
        SetValue(*gadget, kind, step.value);
        const QImage whole = gadget->wholeFrame(step.pixels, step.ratio);
        const QImage &kept = gadget->frame(step.pixels, step.ratio);
        QCOMPARE(kept.size(), step.pixels);
        QCOMPARE(kept.devicePixelRatio(), step.ratio);
        QCOMPARE(kept, whole);
    }
    QVERIFY(gadget->frame(QSize(0, 10), 1).isNull());
}

// What the widget paints is its frame for its size.
void TestGadgets::widgetShowsItsFrame()
{
    AltGadget alt;
    alt.resize(200, 150);
    const QImage shown = alt.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, Render(alt, 200, 150));
    QCOMPARE(shown.pixelColor(RayEnd({75, 75}, 50, -353)), kNeedle);
}

// The airspeed and altimeter labels are placed by the application's font:
// when it changes, the kept face is drawn again.
void TestGadgets::faceFollowsTheApplicationFont()
{
    const QFont original = QApplication::font();
    AltGadget alt;
    const QImage before = Render(alt, 150, 150);
    QFont big = original;
    big.setPointSize(original.pointSize() * 3);
    QApplication::setFont(big);
    const QImage after = Render(alt, 150, 150);
    QApplication::setFont(original);
    QVERIFY(after != before);
    QCOMPARE(Render(alt, 150, 150), before);
}

void TestGadgets::sameValueRepaintsOnce_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"asi", "alt", "vsi", "di", "hud-pitch", "hud-bank", "hud-speed", "hud-altitude",
                             "hud-heading"})
        QTest::newRow(kind) << QString(kind);
}

void TestGadgets::sameValueRepaintsOnce()
{
    QFETCH(QString, kind);
    std::unique_ptr<Gadget> gadget = MakeGadget(kind);
    gadget->resize(120, 120);
    gadget->show();
    QVERIFY(QTest::qWaitForWindowExposed(gadget.get()));
    QCoreApplication::processEvents();
    PaintCounter counter;
    gadget->installEventFilter(&counter);
    SetValue(*gadget, kind, 57);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
    SetValue(*gadget, kind, 57);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
    SetValue(*gadget, kind, 58);
    SetValue(*gadget, kind, 59);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 2);
}

// An animation step sets all five inputs of the head-up display: it is
// drawn once, with all of them.
void TestGadgets::hudStepPaintsOnce()
{
    HudGadget hud;
    hud.resize(150, 150);
    hud.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hud));
    QCoreApplication::processEvents();
    PaintCounter counter;
    hud.installEventFilter(&counter);
    hud.setSpeed(95);
    hud.setAltitude(4500);
    hud.setHeading(247);
    hud.setBank(-15);
    hud.setPitch(4);
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
    HudGadget reference;
    reference.setSpeed(95);
    reference.setAltitude(4500);
    reference.setHeading(247);
    reference.setBank(-15);
    reference.setPitch(4);
    QCOMPARE(hud.grab().toImage().convertToFormat(QImage::Format_RGB32), Render(reference, 150, 150));
}

// The turn indicator repaints whenever the bank it draws (five times the
// rate, which is held at +-18 degrees per second) changes, and only then.
void TestGadgets::turnIndicatorRepaintsWhenTheBankChanges()
{
    TsiGadget tsi;
    tsi.resize(120, 120);
    tsi.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tsi));
    QCoreApplication::processEvents();
    PaintCounter counter;
    tsi.installEventFilter(&counter);
    const auto set = [&](int rate) {
        tsi.setValue(rate);
        QCoreApplication::processEvents();
    };
    set(0);
    QCOMPARE(counter.paints, 0);
    set(3);
    QCOMPARE(tsi.value(), 15);
    QCOMPARE(counter.paints, 1);
    set(3);   // the same bank: nothing to draw
    QCOMPARE(counter.paints, 1);
    set(15);  // five times the rate before: the bank changes all the same
    QCOMPARE(tsi.value(), 75);
    QCOMPARE(counter.paints, 2);
    set(18);
    set(25);  // held at 18: the bank stays
    QCOMPARE(tsi.value(), 90);
    QCOMPARE(counter.paints, 3);
}

int RunGadgetTests(int argc, char **argv)
{
    TestGadgets t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_gadgets.moc"
