// The printed loading sheet: onto a PDF printer (its page read
// back with Qt PDF: the text and the pixels) and onto a recording device
// (where each line goes).

#include "envelopepanel.h"
#include "massbalancegadget.h"
#include "massbalancetestutil.h"
#include "printloadingsheet.h"
#include "qlineeditsubclass.h"
#include "recordingpainter.h"
#include "workdir.h"

#include <QPainter>
#include <QPrinter>
#include <QtTest>

#ifdef VELM_HAVE_QTPDF
#include <QPdfDocument>
#include <QPdfSelection>
#endif

namespace {

// Prints `sheet` to `file` (A4 PDF); false when the printer did not open.
bool printToPdf(MassBalanceGadget &sheet, const QString &file)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    printLoadingSheet(painter, sheet);
    return painter.end();
}

int countColour(const QImage &image, QRgb wanted)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xffffff) == (wanted & 0xffffff))
                ++n;
        }
    }
    return n;
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void pdfPage();
    void linesOnThePage_data();
    void linesOnThePage();
    void noAircraftPrintsNothing();
};

void TestPrinting::pdfPage()
{
#ifndef VELM_HAVE_QTPDF
    QSKIP("Qt PDF (Debian qt6-pdf-dev) is not installed: the page cannot be read back");
#else
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    // 95 kg on an 80 kg seat: above the maximum and aft of nothing, but the
    // zero-fuel weight 95 lies below the envelope's 600.
    sheet.weightField(0)->setText("95");
    sheet.compute();
    const QString file = QDir(dir.path()).filePath("sheet.pdf");
    QVERIFY(printToPdf(sheet, file));

    QPdfDocument pdf;
    QCOMPARE(pdf.load(file), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 1);
    const QString text = pdf.getAllText(0).text();
    for (const char *expected : {"ITEM", "ARM mm", "WEIGHT kg", "Pilot", "Main fuel", "1200", "95", "100",
                                 "Weight = 195", "Outside the CG envelope"})
        QVERIFY2(text.contains(expected), qPrintable(QString("%1 not in: %2").arg(expected, text)));
    // The station rows in order, each with its name, arm and weight.
    const QRegularExpression rows("Pilot\\s+1000\\s+95\\s+Main fuel\\s+1200\\s+100");
    QVERIFY2(rows.match(text).hasMatch(), qPrintable(text));

    // The page as a picture: the polygon, the red zero-fuel and the green
    // as-loaded discs, the weight above its maximum in red.
    const QSizeF points = pdf.pagePointSize(0);
    const QImage rendered = pdf.render(0, (points * 2).toSize());
    QVERIFY(!rendered.isNull());
    QImage page(rendered.size(), QImage::Format_RGB32);   // the paper under it
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, rendered);
    QVERIFY(countColour(page, qRgb(255, 0, 0)) > 50);
    QVERIFY(countColour(page, qRgb(0, 255, 0)) > 50);
    QVERIFY(countColour(page, qRgb(0, 0, 0)) > 500);
#endif
}

void TestPrinting::linesOnThePage_data()
{
    QTest::addColumn<QByteArray>("units");
    QTest::addColumn<QStringList>("heading");
    QTest::newRow("metric") << QByteArray("Units=0\n") << QStringList{"ITEM", "ARM mm", "WEIGHT kg"};
    QTest::newRow("imperial") << QByteArray("Units=1\n") << QStringList{"ITEM", "ARM inches", "WEIGHT lbs"};
    QTest::newRow("units 2: no heading") << QByteArray("Units=2\n") << QStringList();
}

void TestPrinting::linesOnThePage()
{
    QFETCH(QByteArray, units);
    QFETCH(QStringList, heading);
    WorkDir dir;
    QByteArray aircraft = kExampleAircraft;
    aircraft.replace("Units=0\n", units);
    QVERIFY(useAircraft(dir, aircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    sheet.weightField(1)->setText("120");   // above the fuel's 100

    RecordingPainterDevice page(794, 1123);   // A4 at 96 dots per inch
    QFont courier("Courier", 9);
    const int lineSpacing = QFontMetrics(courier, &page).lineSpacing();
    {
        QPainter painter(&page);
        printLoadingSheet(painter, sheet);
    }
    // The envelope lies in the square of side 397 set in by 198, under the
    // station lines.
    const auto polygons = page.ops(PaintOp::Polygon);
    QCOMPARE(polygons.size(), size_t(1));
    for (const QPointF &p : polygons[0].points)
        QVERIFY(QRectF(198, 198, 397, 397).contains(p));

    const int x[3] = {198, 397, 595};
    int y = 0;
    if (!heading.isEmpty()) {
        y = lineSpacing;
        for (int c = 0; c < 3; ++c) {
            const PaintOp *op = page.text(heading[c]);
            QVERIFY2(op, qPrintable(heading[c]));
            QCOMPARE(op->at, QPointF(x[c], y));
        }
    }
    QVERIFY(!page.text("ARM inch"));
    const QStringList rows[2] = {{"Pilot", "1000", "80"}, {"Main fuel", "1200", "120"}};
    for (const QStringList &row : rows) {
        y += lineSpacing;
        for (int c = 0; c < 3; ++c) {
            bool found = false;
            for (const PaintOp &op : page.ops(PaintOp::Text)) {
                if (op.text == row[c] && op.at == QPointF(x[c], y)) {
                    found = true;
                    // The weight above its maximum in red.
                    QCOMPARE(op.pen.color(), QColor(row[c] == "120" ? Qt::red : Qt::black));
                }
            }
            QVERIFY2(found, qPrintable(QString("%1 at %2, %3").arg(row[c]).arg(x[c]).arg(y)));
        }
    }
}

// No current aircraft: no envelope and no stations.
void TestPrinting::noAircraftPrintsNothing()
{
    WorkDir dir;
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    RecordingPainterDevice page(794, 1123);
    {
        QPainter painter(&page);
        printLoadingSheet(painter, sheet);
    }
    QVERIFY(page.ops().empty());
}

int RunPrintingTests(int argc, char **argv)
{
    TestPrinting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printing.moc"
