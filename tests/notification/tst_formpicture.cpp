// The filled-in form picture: where the texts land, the two moved boxes,
// the dinghies, text that does not fit, the blank pictures and the
// produce step with its failures.

#include "blankform.h"
#include "formdrawing.h"
#include "formlayout.h"
#include "formpicture.h"
#include "notificationtestutil.h"
#include "workdir.h"

#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QSet>
#include <QWebEngineView>
#include <QtTest>

namespace {

using Field = QString NotificationForm::*;

QImage drawn(const NotificationForm &form, QStringList *lost = nullptr)
{
    QImage image = whiteForm();
    QPainter painter(&image);
    const QStringList notPrinted = drawNotificationForm(painter, form);
    if (lost)
        *lost = notPrinted;
    return image;
}

QImage drawnField(Field field, const QString &text)
{
    NotificationForm form;
    form.*field = text;
    return drawn(form);
}

// Whether every pixel of `area` is white.
bool allWhite(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return false;
    return true;
}

void writeSolid(const QString &path, const QColor &colour)
{
    QImage image(FormLayout::kPictureSize, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

Q_DECLARE_METATYPE(Field)

class TestFormPicture : public QObject
{
    Q_OBJECT

private slots:
    void fieldLandsInItsBox_data();
    void fieldLandsInItsBox();
    void movedPairsNoLongerOverlap_data();
    void movedPairsNoLongerOverlap();
    void dinghies_data();
    void dinghies();
    void crossesAndLines();
    void textThatDoesNotFitIsNamed();
    void blankFormHasABoxForEveryText_data();
    void blankFormHasABoxForEveryText();
    void plainPictureHasNoSmoothing();
    void produceUsesTheChosenPicture_data();
    void produceUsesTheChosenPicture();
    void missingBlankPictureKeepsTheOldOne();
    void unsavablePictureIsReported();
    void formFilesAndPage();
    void pagePrintsOnOneA4Page_data();
    void pagePrintsOnOneA4Page();
};

void TestFormPicture::fieldLandsInItsBox_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("box");
    using namespace FormLayout;
    QTest::newRow("AircraftId") << &NotificationForm::aircraftId << "VH-ABCDEFGH" << kAircraftId;
    QTest::newRow("AircraftType") << &NotificationForm::aircraftType << "PA28" << kAircraftType;
    QTest::newRow("SSREquip") << &NotificationForm::ssrEquip << "C - Mode A + C" << kSsrEquip;
    QTest::newRow("TypeOfFlight") << &NotificationForm::typeOfFlight << "G - General Aviation" << kTypeOfFlight;
    QTest::newRow("ETD") << &NotificationForm::etd << "23:30" << kEtd;
    QTest::newRow("PilotInCommand") << &NotificationForm::pilotInCommand << "ZEBBLE" << kPilotInCommand;
    QTest::newRow("remarks on two lines") << &NotificationForm::suppRemarks << "FIRST\nSECOND" << kRemarks;
}

// Only the field's own box gets ink, and the text is drawn (a combo
// box's text shows only its code letter in a 30-pixel box).
void TestFormPicture::fieldLandsInItsBox()
{
    QFETCH(Field, field);
    QFETCH(QString, text);
    QFETCH(QRect, box);
    const QRect ink = inkBounds(drawnField(field, text));
    QVERIFY(!ink.isNull());
    QVERIFY2(box.contains(ink), qPrintable(QString("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // Text is vertically centred: ink above and below the middle.
    QVERIFY(ink.top() < box.center().y() && ink.bottom() > box.center().y());
}

void TestFormPicture::movedPairsNoLongerOverlap_data()
{
    QTest::addColumn<Field>("first");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<Field>("second");
    QTest::addColumn<QString>("secondText");
    QTest::newRow("identification and type") << &NotificationForm::aircraftId << "WWWWWWWWWW"
                                             << &NotificationForm::aircraftType << "WWWWWWWW";
    QTest::newRow("type of flight and SSR") << &NotificationForm::typeOfFlight << "X - Other"
                                            << &NotificationForm::ssrEquip << "S - Mode S";
}

void TestFormPicture::movedPairsNoLongerOverlap()
{
    QFETCH(Field, first);
    QFETCH(QString, firstText);
    QFETCH(Field, second);
    QFETCH(QString, secondText);
    const QRect a = inkBounds(drawnField(first, firstText));
    const QRect b = inkBounds(drawnField(second, secondText));
    QVERIFY(!a.isNull() && !b.isNull());
    QVERIFY(!a.intersects(b));
    QVERIFY(!FormLayout::kAircraftId.intersects(FormLayout::kAircraftType));
    QVERIFY(!FormLayout::kTypeOfFlight.intersects(FormLayout::kSsrEquip));
}

void TestFormPicture::dinghies_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("x") << "x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("2") << "2" << true;
}

void TestFormPicture::dinghies()
{
    QFETCH(QString, number);
    QFETCH(bool, drawn);
    using namespace FormLayout;
    NotificationForm form;
    form.dinghiesNumber = number;
    form.dinghiesCapacity = "8";
    form.dinghiesCovered = "YES";
    form.dinghiesColor = "ORANGE";
    const QImage image = ::drawn(form);
    if (!drawn) {
        QVERIFY(inkBounds(image).isNull());
        return;
    }
    for (const QRect &box : {kDinghies, kDinghiesNumber, kDinghiesCapacity, kDinghiesColor})
        QVERIFY(!allWhite(image, box));
    // The cover cross is one letter at the left of its box.
    QVERIFY(!allWhite(image, QRect(kDinghiesCovered.topLeft(), QSize(40, 30))));
    form.dinghiesCovered = "NO";
    QVERIFY(allWhite(::drawn(form), QRect(kDinghiesCovered.topLeft(), QSize(40, 30))));
}

void TestFormPicture::crossesAndLines()
{
    using namespace FormLayout;
    NotificationForm form;
    form.lifeJacketsLight = true;
    form.emerRadioElba = true;
    const QImage image = drawn(form);
    // Life jackets with light: a cross in both boxes.
    QVERIFY(!allWhite(image, kJacketsCarried));
    QVERIFY(!allWhite(image, kJacketsLight));
    QVERIFY(!allWhite(image, kEmerRadioElba));
    QVERIFY(allWhite(image, kEmerRadioUhf));
    QVERIFY(allWhite(image, kJacketsFluore));

    NotificationForm route;
    route.route[0] = {"DCT", "YSCB", "", "", ""};
    route.reg = "VHABC";
    const QImage lines = drawn(route);
    QVERIFY(kRouteLines[0].contains(inkBounds(lines.copy(0, 0, 1240, 700))));
    QVERIFY(kOtherLines[0].contains(inkBounds(lines.copy(0, 700, 1240, 1054)).translated(0, 700)));
}

void TestFormPicture::textThatDoesNotFitIsNamed()
{
    NotificationForm form;
    QStringList lost;
    drawn(form, &lost);
    QVERIFY(lost.isEmpty());

    // A 60-letter word ends up on the second line and is condensed to fit.
    form.route[0].atsRoute = QString(60, 'A');
    drawn(form, &lost);
    QVERIFY(lost.isEmpty());
    // 150 letters do not fit even condensed: they go on the fourth line, the
    // first whose limit (179) passes the blank after them, and are clipped.
    form.route[0].atsRoute = QString(150, 'A');
    // Other information beyond its fourth line.
    for (Field f : {&NotificationForm::reg, &NotificationForm::dla, &NotificationForm::rmk, &NotificationForm::eet,
                    &NotificationForm::nav, &NotificationForm::sts})
        form.*f = "WORDS THAT FILL THE OTHER INFORMATION LINES";
    form.rif = "LASTWORD";
    drawn(form, &lost);
    QCOMPARE(lost.size(), 2);
    QVERIFY2(lost[0].startsWith("Route, line 4: A") && lost[0].endsWith("AAA"), qPrintable(lost[0]));
    QVERIFY2(lost[1].startsWith("Other information, after line 4: ") && lost[1].endsWith("RIF/LASTWORD"),
             qPrintable(lost[1]));
}

void TestFormPicture::blankFormHasABoxForEveryText_data()
{
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("antiAlias");
    using namespace FormLayout;
    const std::pair<const char *, QRect> boxes[] = {
        {"AircraftId", kAircraftId}, {"NumberOfAircraft", kNumberOfAircraft}, {"AircraftType", kAircraftType},
        {"FlightRules", kFlightRules}, {"TypeOfFlight", kTypeOfFlight}, {"SSREquip", kSsrEquip},
        {"WakeTurbulenceCategory", kWakeTurbulence}, {"Departure", kDeparture}, {"ETD", kEtd},
        {"InitCruiseSpeed", kInitCruiseSpeed}, {"InitCruiseLevel", kInitCruiseLevel},
        {"route 1", kRouteLines[0]}, {"route 2", kRouteLines[1]}, {"route 3", kRouteLines[2]},
        {"route 4", kRouteLines[3]}, {"route 5", kRouteLines[4]}, {"Destination", kDestination},
        {"TotalEET", kTotalEet}, {"Alternate", kAlternate}, {"other 1", kOtherLines[0]},
        {"other 2", kOtherLines[1]}, {"other 3", kOtherLines[2]}, {"other 4", kOtherLines[3]},
        {"Endurance", kEndurance}, {"PersonsOnBoard", kPersonsOnBoard}, {"EmerRadioUHF", kEmerRadioUhf},
        {"EmerRadioVHF", kEmerRadioVhf}, {"EmerRadioELBA", kEmerRadioElba}, {"jackets", kJacketsCarried},
        {"LifeJacketsLight", kJacketsLight}, {"LifeJacketsFluore", kJacketsFluore}, {"LifeJacketsUHF", kJacketsUhf},
        {"LifeJacketsVHF", kJacketsVhf}, {"dinghies", kDinghies}, {"DinghiesNumber", kDinghiesNumber},
        {"DinghiesCapacity", kDinghiesCapacity}, {"DinghiesColor", kDinghiesColor},
        {"AircraftColorAndMarkings", kColorAndMarkings}, {"SuppRemarks", kRemarks},
        {"PilotInCommand", kPilotInCommand},
        // These two reach past the box that follows them; the parts their
        // texts use (up to six letters, one cross) lie in their own box.
        {"NAV/COM letters", QRect(kNavCom.topLeft(), QSize(kTypeOfFlight.left() - 6 - kNavCom.left(), 30))},
        {"dinghy cover", QRect(kDinghiesCovered.topLeft(), QSize(50, 30))},
    };
    for (const auto &[name, box] : boxes) {
        QTest::addRow("%s plain", name) << box << false;
        QTest::addRow("%s smooth", name) << box << true;
    }
}

// Inside each text rectangle (2 pixels in from its edges) the blank form
// is plain white: no printing, frame or ground runs through a text.
void TestFormPicture::blankFormHasABoxForEveryText()
{
    QFETCH(QRect, box);
    QFETCH(bool, antiAlias);
    static const QImage plain = blankFormImage(false);
    static const QImage smooth = blankFormImage(true);
    QVERIFY(allWhite(antiAlias ? smooth : plain, box.adjusted(2, 2, -2, -2)));
}

void TestFormPicture::plainPictureHasNoSmoothing()
{
    const auto colours = [](const QImage &image) {
        QSet<QRgb> set;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                set.insert(image.pixel(x, y));
        return set.size();
    };
    const QImage plain = blankFormImage(false);
    const QImage smooth = blankFormImage(true);
    QCOMPARE(plain.size(), FormLayout::kPictureSize);
    QCOMPARE(smooth.size(), FormLayout::kPictureSize);
    // White, ground, ink and the guides' colour.
    QCOMPARE(colours(plain), 4);
    QVERIFY(colours(smooth) > 20);
}

void TestFormPicture::produceUsesTheChosenPicture_data()
{
    QTest::addColumn<bool>("antiAlias");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("Anti Alias off: 7233-4_0.png") << false << QColor(Qt::red);
    QTest::newRow("Anti Alias on: 7233-4_1.png") << true << QColor(Qt::blue);
}

void TestFormPicture::produceUsesTheChosenPicture()
{
    QFETCH(bool, antiAlias);
    QFETCH(QColor, ground);
    WorkDir dir;
    QVERIFY(QDir().mkdir("html"));
    writeSolid("html/7233-4_0.png", Qt::red);
    writeSolid("html/7233-4_1.png", Qt::blue);
    NotificationForm form;
    form.antiAlias = antiAlias;
    form.aircraftId = "VH-ABC";
    const FormPictureResult result = produceFormPicture("html", form);
    QCOMPARE(result.error, QString());
    QVERIFY(result.lost.isEmpty());
    QImage out("html/7233-4_out.png");
    QCOMPARE(out.size(), FormLayout::kPictureSize);
    QCOMPARE(QColor(out.pixel(0, 0)), ground);
    // The identification is drawn onto it.
    QVERIFY(FormLayout::kAircraftId.contains(inkBounds(out, ground.rgb())));
}

void TestFormPicture::missingBlankPictureKeepsTheOldOne()
{
    WorkDir dir;
    QVERIFY(QDir().mkdir("html"));
    writeSolid("html/7233-4_1.png", Qt::blue);
    QVERIFY(dir.write("html/7233-4_out.png", "the picture produced last time"));
    NotificationForm form;
    form.antiAlias = false;
    const FormPictureResult result = produceFormPicture("html", form);
    QVERIFY2(result.error.startsWith("The blank form picture html/7233-4_0.png could not be read"),
             qPrintable(result.error));
    QCOMPARE(dir.read("html/7233-4_out.png"), QByteArray("the picture produced last time"));
}

void TestFormPicture::unsavablePictureIsReported()
{
    WorkDir dir;
    QVERIFY(QDir().mkpath("html/7233-4_out.png"));
    writeSolid("html/7233-4_1.png", Qt::blue);
    const FormPictureResult result = produceFormPicture("html", NotificationForm());
    QVERIFY2(result.error.startsWith("The form picture html/7233-4_out.png could not be written: "),
             qPrintable(result.error));
}

void TestFormPicture::formFilesAndPage()
{
    WorkDir dir;
    QString error;
    QVERIFY2(writeBlankFormFiles("work/html", &error), qPrintable(error));
    QCOMPARE(QImage("work/html/7233-4_0.png"), blankFormImage(false));
    QCOMPARE(QImage("work/html/7233-4_1.png").size(), FormLayout::kPictureSize);
    const QByteArray page = dir.read("work/html/7233-4.html");
    QCOMPARE(page, formPageHtml());
    QVERIFY(page.contains("<img src=\"7233-4_out.png\""));
    QVERIFY(page.contains("width: 100%"));
    QVERIFY(page.contains("size: A4"));

    QVERIFY(dir.write("file", "not a folder"));
    QVERIFY(!writeBlankFormFiles("file/html", &error));
    QVERIFY(error.contains("file/html"));
}

void TestFormPicture::pagePrintsOnOneA4Page_data()
{
    QTest::addColumn<double>("margin");   // millimetres
    QTest::newRow("no margins") << 0.0;
    QTest::newRow("1 cm") << 10.0;
    QTest::newRow("2 cm") << 20.0;
}

// The browser window prints the page with its printer's margins: the
// filled-in form takes exactly one A4 page.
void TestFormPicture::pagePrintsOnOneA4Page()
{
    QFETCH(double, margin);
    WorkDir dir;
    QString error;
    QVERIFY2(writeBlankFormFiles("html", &error), qPrintable(error));
    QVERIFY(QFile::copy("html/7233-4_1.png", "html/7233-4_out.png"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + "/page.pdf");
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    QWebEngineView view;
    view.resize(800, 600);
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.load(QUrl::fromLocalFile(dir.path() + "/html/7233-4.html"));
    QVERIFY(loaded.wait(60000));
    QVERIFY(loaded.first().first().toBool());
    QSignalSpy printed(&view, &QWebEngineView::printFinished);
    view.print(&printer);
    QVERIFY(printed.wait(60000));
    QVERIFY(printed.first().first().toBool());
    QPdfDocument pdf;
    QCOMPARE(pdf.load(dir.path() + "/page.pdf"), QPdfDocument::Error::None);
    QCOMPARE(pdf.pageCount(), 1);
    // All of it, well away from the paper's edges, and not shrunk to a stamp.
    const QSize points = pdf.pagePointSize(0).toSize();
    QImage page(points, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, pdf.render(0, points));
    const QRect ink = inkBounds(page);
    QVERIFY(ink.width() > points.width() / 2);
    QVERIFY2(QRect(QPoint(8, 0), points - QSize(16, 8)).contains(ink),
             qPrintable(QString("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
}

int RunFormPictureTests(int argc, char **argv)
{
    TestFormPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formpicture.moc"
