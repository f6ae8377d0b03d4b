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
    panel.setResults(1200000.0 / 1080, 1080, 1000, 600);   // not needed to be inside
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);

    QCOMPARE(panel.pointCount(), 4);
    QCOMPARE(panel.minArm(), 1000.0);
    QCOMPARE(panel.maxArm(), 1200.0);
    QCOMPARE(panel.minWeight(), 600.0);
    QCOMPARE(panel.maxWeight(), 1000.0);

    const auto polygons = device.ops(PaintOp::Polygon);
    QCOMPARE(polygons.size(), size_t(1));
    QCOMPARE(polygons[0].points, (QPolygonF{{30, 169}, {30, 29}, {370, 29}, {370, 169}}));

    // Zero-fuel point (red) first, then the as-loaded point (green), each
    // with two width-3 lines and a circle of the font's height.
    const auto ellipses = device.ops(PaintOp::Ellipse);
    QCOMPARE(ellipses.size(), size_t(2));
    QCOMPARE(ellipses[0].brush.color(), QColor(Qt::red));
    QCOMPARE(ellipses[1].brush.color(), QColor(Qt::green));
    const int h = QFontMetrics(QFont()).height();
    QCOMPARE(ellipses[0].rect.center().toPoint(), QPoint(30, 169));
    QVERIFY(std::abs(ellipses[0].rect.width() - h) <= 1);
    const auto lines = device.ops(PaintOp::Line);
    QCOMPARE(lines.size(), size_t(4));
    for (const PaintOp &line : lines)
        QCOMPARE(line.pen.width(), 3);
    // Zero fuel: from (minArm, 600) to (1000, 600) to (1000, minWeight).
    QCOMPARE(lines[0].points, (QPolygonF{{30, 169}, {30, 169}}));

    // Labels: "%g" of the bounds.
    for (const char *label : {"1000", "1200", "600"})
        QVERIFY2(device.text(label), label);
    QVERIFY(device.text("1000"));
    QCOMPARE(device.text("1200")->at, QPointF(372, 164));
    QCOMPARE(device.text("600")->at, QPointF(35, 169 + h));
    const QStringList texts = device.texts();
    QCOMPARE(texts.count("1000"), 2);   // the smallest arm and the largest weight
    QVERIFY(texts.contains("Weight = 1080     Arm = 1111"));
    QCOMPARE(device.text("Weight = 1080     Arm = 1111")->at, QPointF(30 + 4 * h, 169 + 2 * h));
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
    RecordingPainterDevice device(600, 300);
    drawOnto(panel, device);
    // The square at (150, 150), 300 by 300: right 449, bottom 449.
    const auto polygons = device.ops(PaintOp::Polygon);
    QCOMPARE(polygons.size(), size_t(1));
    const double x0 = 150 + 30, x1 = std::trunc((449 - 150 - 59) / 200.0 * 200 + 150 + 30);
    const double y0 = 449 - 30, y1 = 449 - (449 - 150 - 59) - 30;
    QCOMPARE(polygons[0].points, (QPolygonF{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}));
    // Part of it falls below a panel less tall than wide.
    QVERIFY(y0 > 300);

    // Exactly 500 wide: the whole window.
    RecordingPainterDevice narrow(500, 300);
    drawOnto(panel, narrow);
    QCOMPARE(narrow.ops(PaintOp::Polygon)[0].points.first(), QPointF(30, 269));
}

void TestEnvelopePanel::boundsWidenUntilTheNextLoad()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    RecordingPainterDevice device(400, 200);
    drawOnto(panel, device);
    QCOMPARE(panel.maxArm(), 1200.0);

    // The file's envelope narrows; the diagram keeps the wider bounds.
    QVERIFY(useAircraft(dir, "[CGEnvelope]\n0=1050,700\n1=1050,900\n2=1150,900\n3=1150,700\n"));
    device.clear();
    drawOnto(panel, device);
    QCOMPARE(panel.minArm(), 1000.0);
    QCOMPARE(panel.maxArm(), 1200.0);
    QCOMPARE(panel.minWeight(), 600.0);
    QCOMPARE(panel.maxWeight(), 1000.0);
    QCOMPARE(device.ops(PaintOp::Polygon)[0].points.first(), QPointF(115, 134));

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
    QCOMPARE(device.ops(PaintOp::Polygon)[0].points, (QPolygonF{{30, 169}, {370, 29}}));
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

// On a panel whose window ends under the caption the warning goes to the
// top line, right of the largest weight's label, still inside the panel.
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
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        panel.drawEnvelope(painter);
    }
    // The polygon's left edge at x = 30 between y = 29 and 169.
    QCOMPARE(image.pixelColor(30, 100), QColor(Qt::black));
    QCOMPARE(image.pixelColor(370, 100), QColor(Qt::black));
    QCOMPARE(image.pixelColor(200, 29), QColor(Qt::black));
    QCOMPARE(image.pixelColor(200, 60), QColor(Qt::white));
    // As loaded (1100, 800) at (200, 99), green; zero fuel (1050, 700) at
    // (115, 134), red.
    QCOMPARE(image.pixelColor(200 + 2, 99 + 2), QColor(Qt::green));
    QCOMPARE(image.pixelColor(115 + 2, 134 + 2), QColor(Qt::red));
}

void TestEnvelopePanel::panelPaintsItself()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    EnvelopePanel panel;
    panel.resize(400, 200);
    panel.setResults(1100, 800, 1050, 700);
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.pixelColor(30, 100), QColor(Qt::black));
    QCOMPARE(image.pixelColor(200 + 2, 99 + 2), QColor(Qt::green));
    // The background is the palette's light colour.
    QCOMPARE(image.pixelColor(5, 5), panel.palette().color(QPalette::Light));
}

int RunEnvelopePanelTests(int argc, char **argv)
{
    TestEnvelopePanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_envelopepanel.moc"
