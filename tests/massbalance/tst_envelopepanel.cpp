// The envelope panel drawn onto any painter: a recording
// device (what was drawn, with which pen) and a QImage (the pixels).

#include "envelopepanel.h"
#include "massbalancetestutil.h"
#include "recordingpainter.h"
#include "stdoutcapture.h"
#include "workdir.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {

// Draws the panel's envelope onto a fresh recording device of this size.
void drawOnto(EnvelopePanel &panel, RecordingPainterDevice &device)
{
    QPainter painter(&device);
    panel.drawEnvelope(painter);
}

bool allFinite(const RecordingPainterDevice &device, int limit)
{
    for (const PaintOp &op : device.ops()) {
        QPolygonF points = op.points;
        points << op.at << op.rect.topLeft() << op.rect.bottomRight();
        for (const QPointF &p : points) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x()) > limit
                || std::abs(p.y()) > limit)
                return false;
        }
    }
    return true;
}

} // namespace

class TestEnvelopePanel : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void noAircraftDrawsNothing();
    void exampleOnRecorder();
    void caption_data();
    void caption();
    void widerThan500DrawsInTheSquare();
    void boundsWidenUntilTheNextLoad();
    void keysWithAGap();
    void degenerateEnvelopes_data();
    void degenerateEnvelopes();
    void tooManyPointsSaidOnce();
    void longValueSaidOnce();
    void outsideWarning_data();
    void outsideWarning();
    void warningFitsAShortPanel();
    void pixelsOnAnImage();
    void panelPaintsItself();
    void everythingFitsAndNoTextOverlaps_data();
    void everythingFitsAndNoTextOverlaps();
};

void TestEnvelopePanel::construction()
{
    EnvelopePanel panel(nullptr, "EnvelopePanel");
    QCOMPARE(panel.objectName(), QString("EnvelopePanel"));
    QCOMPARE(panel.maxArm(), -9999.0);
    QCOMPARE(panel.minArm(), 9999.0);
    QCOMPARE(panel.maxWeight(), -9999.0);
    QCOMPARE(panel.minWeight(), 9999.0);
    QVERIFY(!panel.hasResults());
    QCOMPARE(panel.backgroundRole(), QPalette::Light);
    QVERIFY(panel.autoFillBackground());
    // No meta-object of its own.
    QCOMPARE(QString(panel.metaObject()->className()), QString("QWidget"));
}

void TestEnvelopePanel::noAircraftDrawsNothing()
{
    WorkDir dir;
    EnvelopePanel panel;
    panel.setResults(1100, 180, 1000, 80);
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    QVERIFY(device.ops().empty());
}

void TestEnvelopePanel::exampleOnRecorder()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    panel.setResults(1100, 800, 1000, 600);
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);

    QCOMPARE(panel.pointCount(), 4);
    QCOMPARE(panel.minArm(), 1000.0);
    QCOMPARE(panel.maxArm(), 1200.0);
    QCOMPARE(panel.minWeight(), 600.0);
    QCOMPARE(panel.maxWeight(), 1000.0);

    // The envelope is the rectangle of its four corners, weight upward.
    const auto polygons = device.ops(PaintOp::Polygon);
    QCOMPARE(polygons.size(), size_t(1));
    const QPolygonF corners = polygons[0].points;
    QCOMPARE(corners.size(), 4);
    QCOMPARE(corners[0].x(), corners[1].x());
    QCOMPARE(corners[1].y(), corners[2].y());
    QCOMPARE(corners[2].x(), corners[3].x());
    QVERIFY(corners[0].y() > corners[1].y() && corners[2].x() > corners[1].x());

    // Zero-fuel point (red) first, then the as-loaded point (green), each
    // with two width-3 lines and a circle of the font's height.
    const auto ellipses = device.ops(PaintOp::Ellipse);
    QCOMPARE(ellipses.size(), size_t(2));
    QCOMPARE(ellipses[0].brush.color(), QColor(Qt::red));
    QCOMPARE(ellipses[1].brush.color(), QColor(Qt::green));
    const int h = QFontMetrics(QFont()).height();
    QVERIFY(std::abs(ellipses[0].rect.width() - h) <= 1);
    QVERIFY((ellipses[0].rect.center() - corners[0]).manhattanLength() <= 1);   // (1000, 600)
    const QPointF middle = (corners[0] + corners[2]) / 2;                        // (1100, 800)
    QVERIFY((ellipses[1].rect.center() - middle).manhattanLength() <= 2);
    const auto lines = device.ops(PaintOp::Line);
    QCOMPARE(lines.size(), size_t(4));
    for (const PaintOp &line : lines)
        QCOMPARE(line.pen.width(), 3);

    // Labels: "%g" of the bounds, the weights left of the diagram on their
    // heights, the arms under it; then the caption.
    const QFontMetrics metrics{QFont()};
    const PaintOp *maxWeight = nullptr;
    const PaintOp *minArm = nullptr;
    const auto texts = device.ops(PaintOp::Text);
    for (const PaintOp &op : texts) {
        if (op.text == "1000" && op.at.y() > corners[0].y())
            minArm = &op;
        else if (op.text == "1000")
            maxWeight = &op;
    }
    QVERIFY(maxWeight && minArm);
    QVERIFY(maxWeight->at.x() + metrics.horizontalAdvance("1000") < corners[1].x());
    QVERIFY(std::abs(maxWeight->at.y() - metrics.ascent() / 2 - corners[1].y()) <= 2);
    QVERIFY(minArm->at.y() - metrics.ascent() > corners[0].y());
    QVERIFY(device.text("600")->at.x() < corners[0].x());
    QVERIFY(device.text("1200")->at.y() == minArm->at.y());
    const PaintOp *caption = device.text("Weight = 800     Arm = 1100");
    QVERIFY(caption);
    QCOMPARE(caption->at.y(), minArm->at.y() + metrics.lineSpacing());
    QVERIFY(!device.text("Outside the CG envelope"));
}

void TestEnvelopePanel::caption_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("arm");
    QTest::addColumn<QString>("caption");
    // Mend: weight first, arm second.
    QTest::newRow("1234.9 and 1100.7") << 1234.9 << 1100.7 << "Weight = 1234     Arm = 1100";
    QTest::newRow("example") << 180.0 << 1111.11 << "Weight = 180     Arm = 1111";
    QTest::newRow("toward zero") << -0.5 << -12.9 << "Weight = 0     Arm = -12";
}

void TestEnvelopePanel::caption()
{
    QFETCH(double, weight);
    QFETCH(double, arm);
    QTEST(EnvelopePanel::caption(weight, arm), "caption");

    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    panel.setResults(arm, weight, 1000, 80);
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    QFETCH(QString, caption);
    QVERIFY(device.texts().contains(caption));
}

void TestEnvelopePanel::widerThan500DrawsInTheSquare()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    // A page: the square of half the width, a quarter of the width down.
    QCOMPARE(EnvelopePanel::drawingRegion(QRect(0, 0, 794, 1123)), QRect(198, 198, 397, 397));
    RecordingPainterDevice page(794, 1123);
    drawOnto(panel, page);
    const QRectF square(198, 198, 397, 397);
    for (const QPointF &p : page.ops(PaintOp::Polygon)[0].points)
        QVERIFY(square.contains(p));
    // Less tall than that: the square moves up to fit.
    QCOMPARE(EnvelopePanel::drawingRegion(QRect(0, 0, 600, 300)), QRect(150, 0, 300, 300));
    // Not even half the width tall: a smaller square at the top.
    QCOMPARE(EnvelopePanel::drawingRegion(QRect(0, 0, 800, 250)), QRect(275, 0, 250, 250));
    // Up to 500 wide: the whole window.
    QCOMPARE(EnvelopePanel::drawingRegion(QRect(0, 0, 500, 300)), QRect(0, 0, 500, 300));
}

void TestEnvelopePanel::boundsWidenUntilTheNextLoad()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    QCOMPARE(panel.maxArm(), 1200.0);
    const QPolygonF wide = device.ops(PaintOp::Polygon)[0].points;

    // The file's envelope narrows; the diagram keeps the wider bounds, so
    // the corner (1050, 700) lies a quarter of the way in either way.
    QVERIFY(useAircraft(dir, "[CGEnvelope]\n0=1050,700\n1=1050,900\n2=1150,900\n3=1150,700\n"));
    device.clear();
    drawOnto(panel, device);
    QCOMPARE(panel.minArm(), 1000.0);
    QCOMPARE(panel.maxArm(), 1200.0);
    QCOMPARE(panel.minWeight(), 600.0);
    QCOMPARE(panel.maxWeight(), 1000.0);
    const QPointF quarter(wide[0].x() + (wide[2].x() - wide[0].x()) / 4, wide[0].y() - (wide[0].y() - wide[2].y()) / 4);
    QVERIFY((device.ops(PaintOp::Polygon)[0].points.first() - quarter).manhattanLength() <= 2);

    // The next load resets them.
    panel.resetBounds();
    drawOnto(panel, device);
    QCOMPARE(panel.minArm(), 1050.0);
    QCOMPARE(panel.maxArm(), 1150.0);
}

void TestEnvelopePanel::keysWithAGap()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, "[CGEnvelope]\n0=1000,600\n1=1200,1000\n3=2000,2000\n"));
    EnvelopePanel panel;
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    QCOMPARE(panel.pointCount(), 2);
    QCOMPARE(panel.maxArm(), 1200.0);
    const QPolygonF line = device.ops(PaintOp::Polygon)[0].points;
    QCOMPARE(line.size(), 2);
    QVERIFY(line[0].x() < line[1].x() && line[0].y() > line[1].y());
}

void TestEnvelopePanel::degenerateEnvelopes_data()
{
    QTest::addColumn<QByteArray>("envelope");
    QTest::addColumn<int>("pointCount");
    QTest::newRow("one arm") << QByteArray("[CGEnvelope]\n0=1000,600\n1=1000,1000\n") << 2;
    QTest::newRow("one weight") << QByteArray("[CGEnvelope]\n0=1000,600\n1=1200,600\n") << 2;
    QTest::newRow("no envelope") << QByteArray("[Options]\nName=X\n") << 0;
    QTest::newRow("one-field values only") << QByteArray("[CGEnvelope]\n0=1000\n1=1200\n") << 2;
}

// Mend: the points go to the centre of an axis without length, no polygon
// is drawn, and no coordinate is NaN or huge.
void TestEnvelopePanel::degenerateEnvelopes()
{
    QFETCH(QByteArray, envelope);
    WorkDir dir;
    QVERIFY(useAircraft(dir, envelope));
    EnvelopePanel panel;
    panel.setResults(1111.11, 180, 1000, 80);
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    QTEST(panel.pointCount(), "pointCount");
    QVERIFY(device.ops(PaintOp::Polygon).empty());
    QCOMPARE(device.ops(PaintOp::Ellipse).size(), size_t(2));
    QVERIFY(allFinite(device, 4000));
    QVERIFY(device.texts().contains("Weight = 180     Arm = 1111"));
}

// Mend: more than 256 points: the first 256, said once on standard output.
void TestEnvelopePanel::tooManyPointsSaidOnce()
{
    WorkDir dir;
    QByteArray envelope = "[CGEnvelope]\n";
    for (int i = 0; i < 300; ++i)
        envelope += QByteArray::number(i) + "=" + QByteArray::number(1000 + i) + "," + QByteArray::number(600 + i)
                    + "\n";
    QVERIFY(useAircraft(dir, envelope));
    EnvelopePanel panel;
    RecordingPainterDevice device(400, 200);
    StdoutCapture capture;
    drawOnto(panel, device);
    drawOnto(panel, device);
    const QByteArray printed = capture.finish();
    QCOMPARE(printed.count("more than 256 CGEnvelope points"), 1);
    QCOMPARE(panel.pointCount(), 256);
    QCOMPARE(panel.maxArm(), 1255.0);
    QCOMPARE(device.ops(PaintOp::Polygon)[0].points.size(), 256);

    // Said again after the next load.
    panel.resetBounds();
    StdoutCapture again;
    drawOnto(panel, device);
    QCOMPARE(again.finish().count("more than 256 CGEnvelope points"), 1);
}

// An over-long value is cut to 255 characters, said once.
void TestEnvelopePanel::longValueSaidOnce()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, "[CGEnvelope]\n0=1000,600\n1=1000,1000" + QByteArray(300, ' ') + ",x\n2=1200,1000\n"));
    EnvelopePanel panel;
    RecordingPainterDevice device(400, 200);
    StdoutCapture capture;
    drawOnto(panel, device);
    drawOnto(panel, device);
    QCOMPARE(capture.finish().count("values longer than 255 characters are cut"), 1);
    QCOMPARE(panel.pointCount(), 3);
    QCOMPARE(device.ops(PaintOp::Polygon)[0].points.size(), 3);
}

void TestEnvelopePanel::outsideWarning_data()
{
    QTest::addColumn<double>("asLoadedArm");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("zeroFuelArm");
    QTest::addColumn<double>("zeroFuelWeight");
    QTest::addColumn<bool>("outside");
    QTest::newRow("inside") << 1100.0 << 800.0 << 1050.0 << 700.0 << false;
    QTest::newRow("on the edge") << 1200.0 << 1000.0 << 1000.0 << 600.0 << false;
    QTest::newRow("as loaded too heavy") << 1100.0 << 1001.0 << 1050.0 << 700.0 << true;
    QTest::newRow("zero fuel aft") << 1100.0 << 800.0 << 1250.0 << 700.0 << true;
    QTest::newRow("zero fuel too light") << 1100.0 << 800.0 << 1100.0 << 80.0 << true;
}

// Beyond the seed: a point outside the polygon gives a red line under the
// caption.
void TestEnvelopePanel::outsideWarning()
{
    QFETCH(double, asLoadedArm);
    QFETCH(double, weight);
    QFETCH(double, zeroFuelArm);
    QFETCH(double, zeroFuelWeight);
    QFETCH(bool, outside);
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    panel.setResults(asLoadedArm, weight, zeroFuelArm, zeroFuelWeight);
    RecordingPainterDevice device(600, 700);
    drawOnto(panel, device);
    QCOMPARE(panel.outsideEnvelope(), outside);
    const PaintOp *warning = device.text("Outside the CG envelope");
    QCOMPARE(warning != nullptr, outside);
    if (warning) {
        QCOMPARE(warning->pen.color(), QColor(Qt::red));
        const PaintOp *caption = device.text(EnvelopePanel::caption(weight, asLoadedArm));
        QVERIFY(caption);
        QCOMPARE(warning->at.x(), caption->at.x());
        QCOMPARE(warning->at.y(), caption->at.y() + QFontMetrics(QFont()).lineSpacing());
    }
}

// On a short panel the warning still lies inside it.
void TestEnvelopePanel::warningFitsAShortPanel()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    panel.setResults(1300, 800, 1050, 700);
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    const PaintOp *warning = device.text("Outside the CG envelope");
    QVERIFY(warning);
    const QFontMetrics metrics{QFont()};
    QVERIFY(warning->at.y() + metrics.descent() <= 199);
    QVERIFY(warning->at.y() - metrics.ascent() >= 0);
}

void TestEnvelopePanel::pixelsOnAnImage()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    panel.setResults(1100, 800, 1050, 700);
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    const QPolygonF corners = device.ops(PaintOp::Polygon)[0].points;
    const auto ellipses = device.ops(PaintOp::Ellipse);
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        panel.drawEnvelope(painter);
    }
    // The polygon's left and right edges, its top edge, white inside.
    const int midY = int((corners[0].y() + corners[1].y()) / 2);
    QCOMPARE(image.pixelColor(int(corners[0].x()), midY - 5), QColor(Qt::black));
    QCOMPARE(image.pixelColor(int(corners[2].x()), midY - 5), QColor(Qt::black));
    QCOMPARE(image.pixelColor(int(corners[1].x() + corners[2].x()) / 2 + 20, int(corners[1].y())), QColor(Qt::black));
    QCOMPARE(image.pixelColor(int(corners[1].x() + corners[2].x()) / 2 + 20, int(corners[1].y()) + 6),
             QColor(Qt::white));
    // Zero fuel red, as loaded green, at their discs.
    const QPoint red = ellipses[0].rect.center().toPoint() + QPoint(2, 2);
    const QPoint green = ellipses[1].rect.center().toPoint() + QPoint(2, 2);
    QCOMPARE(image.pixelColor(red), QColor(Qt::red));
    QCOMPARE(image.pixelColor(green), QColor(Qt::green));
}

void TestEnvelopePanel::panelPaintsItself()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    panel.resize(400, 200);
    panel.setResults(1100, 800, 1050, 700);
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    const QPoint green = device.ops(PaintOp::Ellipse)[1].rect.center().toPoint() + QPoint(2, 2);
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.pixelColor(green), QColor(Qt::green));
    // The background is the palette's light colour.
    QCOMPARE(image.pixelColor(image.width() - 3, 3), panel.palette().color(QPalette::Light));
}

void TestEnvelopePanel::everythingFitsAndNoTextOverlaps_data()
{
    const QByteArray tourer = "[Options]\nName=Tourer\nUnits=1\n[LoadingSheet]\n0=Empty,40,1600\n1=Fuel,48,318\n"
                              "[CGEnvelope]\n0=35,1500\n1=35,1950\n2=41,2550\n3=47.3,2550\n4=47.3,1500\n";
    QTest::addColumn<QByteArray>("aircraft");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPointF>("asLoaded");
    QTest::addColumn<QPointF>("zeroFuel");
    const struct {
        const char *name;
        QSize size;
    } sizes[] = {{"main window tab", QSize(250, 238)}, {"dialog", QSize(250, 237)}, {"wide and short", QSize(578, 288)},
                 {"printed page", QSize(794, 1123)}, {"small", QSize(220, 180)}};
    for (const auto &s : sizes) {
        QTest::addRow("%s, inside", s.name) << kExampleAircraft << s.size << QPointF(1100, 800) << QPointF(1050, 700);
        QTest::addRow("%s, heavy", s.name) << tourer << s.size << QPointF(41, 2700) << QPointF(40, 2300);
        QTest::addRow("%s, zero fuel far below", s.name)
            << kExampleAircraft << s.size << QPointF(1100, 800) << QPointF(1100, 80);
        QTest::addRow("%s, aft", s.name) << tourer << s.size << QPointF(49.5, 2000) << QPointF(48, 1900);
    }
}

// The polygon, both points, the labels and the readout lie inside the
// panel, and no text is drawn over another.
void TestEnvelopePanel::everythingFitsAndNoTextOverlaps()
{
    QFETCH(QByteArray, aircraft);
    QFETCH(QSize, size);
    QFETCH(QPointF, asLoaded);
    QFETCH(QPointF, zeroFuel);
    WorkDir dir;
    QVERIFY(useAircraft(dir, aircraft));
    EnvelopePanel panel;
    panel.setResults(asLoaded.x(), asLoaded.y(), zeroFuel.x(), zeroFuel.y());
    RecordingPainterDevice device(size.width(), size.height());
    drawOnto(panel, device);
    const QRectF window(0, 0, size.width(), size.height());

    QVERIFY(panel.outsideEnvelope() == !(asLoaded == QPointF(1100, 800) && zeroFuel == QPointF(1050, 700)));
    QCOMPARE(device.ops(PaintOp::Polygon).size(), size_t(1));
    QCOMPARE(device.ops(PaintOp::Ellipse).size(), size_t(2));
    for (const PaintOp &op : device.ops()) {
        QPolygonF points = op.points;
        if (op.kind == PaintOp::Ellipse)
            points << op.rect.topLeft() << op.rect.bottomRight();
        for (const QPointF &p : points)
            QVERIFY2(window.contains(p), qPrintable(QString("%1, %2").arg(p.x()).arg(p.y())));
    }
    const QFontMetrics metrics(QFont(), &device);
    QList<QPair<QString, QRectF>> texts;
    for (const PaintOp &op : device.ops(PaintOp::Text)) {
        const QRectF box(op.at.x(), op.at.y() - metrics.ascent(), metrics.horizontalAdvance(op.text),
                         metrics.height());
        QVERIFY2(window.contains(box), qPrintable(op.text));
        for (const auto &[other, otherBox] : texts)
            QVERIFY2(!box.intersects(otherBox), qPrintable(op.text + " over " + other));
        texts << qMakePair(op.text, box);
    }
    QVERIFY(device.text(EnvelopePanel::caption(asLoaded.y(), asLoaded.x())));
    QCOMPARE(device.text("Outside the CG envelope") != nullptr, panel.outsideEnvelope());
}

int RunEnvelopePanelTests(int argc, char **argv)
{
    TestEnvelopePanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_envelopepanel.moc"
