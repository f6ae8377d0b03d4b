// The E6B computer: the value-to-angle mapping, the face's geometry, the
// two drags, the painted face and the dialog.

#include "e6bdlg.h"
#include "e6bface.h"
#include "e6bfacewidget.h"
#include "e6bgeometry.h"
#include "stdoutcapture.h"
#include "tst_tools.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QPushButton>
#include <QtTest>

namespace {

// True if a pixel in the square of side 2 * within + 1 around the point has the colour: nine
// pixels for 1, twenty-five for 2. This lets a thin line be found even when rounding puts it a
// pixel aside. Alpha is masked off, and points outside the image are skipped, so a square wholly
// outside gives false.
bool near(const QImage &image, QPoint at, QRgb colour, int within = 1)
{
    for (int dy = -within; dy <= within; ++dy) {
        for (int dx = -within; dx <= within; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && (image.pixel(p) & 0xffffff) == (colour & 0xffffff))
                return true;
        }
    }
    return false;
}

// Brings an angle into 0..359, so that angles whole turns apart compare equal. The % of C++ keeps
// the sign of the dividend, hence the added 360: -270 stays -270 after the first %, then becomes
// 90.
int wrap(int degrees)
{
    return ((degrees % 360) + 360) % 360;
}

// Delivers one mouse event straight to the widget's handlers, without a shown window. sendEvent
// returns after the handlers have run, so a test can check the widget's state on the next line.
void send(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    // Follows Qt's own convention: a release no longer counts its button as held, and a move names
    // no changed button but carries the held ones. A drag is therefore recognisable in a move only
    // by the held buttons.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

// Qt Test runs the private slots in the order declared; a slot ending in _data fills the table
// whose rows the test of the same name fetches. The tests share no state: those that need a face
// or a dialog make their own.
class TestE6B : public QObject
{
    Q_OBJECT

private slots:
    void angle_data();
    void angle();
    void geometry_data();
    void geometry();
    void drag_data();
    void drag();
    void faceHasTheIndexAtTheTop();
    void rotationTurnsOnlyTheInnerScale();
    void hairlineWhereSet();
    void tallFaceIsNotClipped();
    void mouseDragsTheScaleAndHairline();
    void widgetShowsTheTurnedFace();
    void radioButtonsSetTheOffset();
    void dialogLayout();
};

void TestE6B::angle_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<int>("angle");
    // 90 - Trunc(360 log10 v); log10 2 = 0.30103, log10 6 = 0.77815,
    // log10 259 = 2.41330 (four-figure tables).
    QTest::newRow("1 at the top") << 1.0 << 90;
    // A factor of ten is a whole turn, 360 * 1, so 90 - 360 = -270. The angle is not wrapped,
    // which keeps 1, 10 and 100 apart although they stand at the same place.
    QTest::newRow("10 one turn on") << 10.0 << -270;
    QTest::newRow("100 two turns on") << 100.0 << -630;
    // 360 * 0.30103 = 108.37, truncated to 108, and 90 - 108 = -18. Rounding the whole result
    // instead would go unnoticed here, but not at 259, where 868.79 must become 868.
    QTest::newRow("2") << 2.0 << -18;
    QTest::newRow("6, the rate index") << 6.0 << -190;
    QTest::newRow("60") << 60.0 << -550;
    QTest::newRow("259, the last mark") << 259.0 << -778;
    // Below 1 the logarithm is negative and the formula alone would give 90 + 108 = 198; such
    // values stay at the index instead. The same holds for 0, which has no logarithm.
    QTest::newRow("below 1") << 0.5 << 90;
    QTest::newRow("0") << 0.0 << 90;
}

void TestE6B::angle()
{
    QFETCH(double, v);
    QFETCH(int, angle);
    QCOMPARE(E6BAngle(v), angle);
}

void TestE6B::geometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("f0");
    QTest::addColumn<int>("f1");

    // The radius is two fifths of the shorter side: 350 * 0.4 = 140 here, and 200 * 0.4 = 80 for
    // the tall face below.
    QTest::newRow("450 x 350") << QSize(450, 350) << QPoint(225, 175) << 140 << 8 << 7;
    QTest::newRow("1000 x 1000, font at most 10") << QSize(1000, 1000) << QPoint(500, 500) << 400 << 10 << 9;
    QTest::newRow("taller than wide: R from the width") << QSize(200, 600) << QPoint(100, 300) << 80 << 5 << 4;
    QTest::newRow("small: fonts at least 1") << QSize(30, 30) << QPoint(15, 15) << 12 << 1 << 1;
    QTest::newRow("empty") << QSize(0, 0) << QPoint(0, 0) << 0 << 1 << 1;
    // A negative side counts as 0 for the centre as well as for the radius, while the other side
    // is still halved: 40 gives 20.
    QTest::newRow("negative") << QSize(-5, 40) << QPoint(0, 20) << 0 << 1 << 1;
}

void TestE6B::geometry()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, centre);
    QFETCH(int, radius);
    QFETCH(int, f0);
    QFETCH(int, f1);
    const E6BGeometry g(size.width(), size.height());
    QCOMPARE(g.centre, centre);
    QCOMPARE(g.radius, radius);
    QCOMPARE(g.fontSizes[0], f0);
    QCOMPARE(g.fontSizes[1], f1);
    // The second and third font share one size, so a single column serves both.
    QCOMPARE(g.fontSizes[2], f1);
    // Straight up, down, left and right of the centre. Offsets are
    // Trunc(z + 0.5), so a negative one lands a pixel nearer the centre.
    QCOMPARE(g.onCircle(10, 90), centre + QPoint(0, -10));
    // Screen y grows downwards, so the offset is subtracted: Trunc(-10 + 0.5) = -9 puts the point
    // 9 below the centre, whereas 90 degrees gives Trunc(10.5) = 10 above it.
    QCOMPARE(g.onCircle(10, -90), centre + QPoint(0, 9));
    QCOMPARE(g.onCircle(10, 180), centre + QPoint(-9, 0));
    QCOMPARE(g.onCircle(10.5, 0), centre + QPoint(11, 0));
}

void TestE6B::drag_data()
{
    QTest::addColumn<QPoint>("pointer");  // from the centre, screen y down
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("hairline");

    QTest::newRow("above, 10") << QPoint(0, -50) << 0 << 0 << 90;
    QTest::newRow("above, 60") << QPoint(0, -50) << 80 << -80 << 90;
    QTest::newRow("right") << QPoint(50, 0) << 0 << -90 << 0;
    QTest::newRow("below") << QPoint(0, 50) << 0 << -180 << -90;
    // Straight left comes out as -180, not 180. The rotation is the pointer's angle less 90 and
    // less the offset, so -180 - 90 = -270.
    QTest::newRow("left") << QPoint(-50, 0) << 0 << -270 << -180;
    QTest::newRow("up right, 60") << QPoint(50, -50) << 80 << -125 << 45;
    // One pixel up in a hundred is about 0.57 degrees, which is cut to 0 for both drags.
    QTest::newRow("truncated toward zero") << QPoint(100, -1) << 0 << -90 << 0;
}

void TestE6B::drag()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, offset);
    QFETCH(int, rotation);
    QFETCH(int, hairline);
    const QPoint centre(225, 175);
    const int a = E6BPointerAngle(centre, centre + pointer);
    QCOMPARE(E6BDragRotation(a, offset), rotation);
    QCOMPARE(E6BDragHairline(a), hairline);
    // What the drag is for: the index (at 10) or the rate index (at 60)
    // stands under the pointer, where the hairline points too.
    const int mark = offset == 0 ? E6BAngle(1) : E6BAngle(6);
    // Compared modulo a turn because the two sides can differ by 360. For "above, 60" the mark is
    // at -190 and the rotation is -80; -270 wraps to 90, the hairline's angle. The offset of 80
    // works because 6 lies 280 degrees on from the index, which is 80 short of a full turn.
    QCOMPARE(wrap(mark + rotation), wrap(hairline));
}

// Checks the untouched state, rotation 0 and hairline 0, by sampling single pixels of an image
// rendered without showing the widget. The sample points are fractions of R, here 140, so they
// come from the same geometry the face is drawn with.
void TestE6B::faceHasTheIndexAtTheTop()
{
    E6BFaceWidget face;
    const QImage image = face.render(QSize(450, 350));
    const E6BGeometry g(450, 350);
    const double R = g.radius;
    // Outer and inner index discs straight above the centre.
    QCOMPARE(QColor(image.pixel(g.onCircle(1.1 * R, 90))), QColor(kBlue));
    QCOMPARE(QColor(image.pixel(g.onCircle(0.9 * R, 90))), QColor(kBlue));
    // The rim and the disc; outside the rim the background.
    QCOMPARE(QColor(image.pixel(g.onCircle(1.15 * R, 225))), QColor(kYellow));
    QCOMPARE(QColor(image.pixel(g.onCircle(0.3 * R, 225))), QColor(kWhite));
    QCOMPARE(QColor(image.pixel(5, 5)), QColor(kWhite));
    // The rate index triangle points at 60 on the inner scale.
    QCOMPARE(QColor(image.pixel(g.onCircle(0.9 * R, E6BAngle(6)))), QColor(kBlue));
    // The hairline starts at 0 degrees: red to the right of the centre.
    QVERIFY(near(image, g.onCircle(0.5 * R, 0), kRed));
}

void TestE6B::rotationTurnsOnlyTheInnerScale()
{
    E6BFaceWidget face;
    // A quarter turn anticlockwise takes the inner index from 90 to 180 degrees. The outer index
    // must stay at the top, and the inner one must leave no blue behind there.
    face.setRotation(90);
    const QImage image = face.render(QSize(450, 350));
    const E6BGeometry g(450, 350);
    const double R = g.radius;
    QCOMPARE(QColor(image.pixel(g.onCircle(0.9 * R, 180))), QColor(kBlue));
    QVERIFY(!near(image, g.onCircle(0.9 * R, 90), kBlue, 2));
    QCOMPARE(QColor(image.pixel(g.onCircle(1.1 * R, 90))), QColor(kBlue));
}

void TestE6B::hairlineWhereSet()
{
    E6BFaceWidget face;
    face.setHairline(135);
    const QImage image = face.render(QSize(450, 350));
    const E6BGeometry g(450, 350);
    // Samples near the centre, halfway out and beyond the outer index at 1.1 R, so a hairline that
    // stops short is caught and the failing fraction is printed.
    for (double r : {0.3, 0.6, 1.25})
        QVERIFY2(near(image, g.onCircle(r * g.radius, 135), kRed), qPrintable(QString::number(r)));
    // The wider square makes sure that no line is left at the default angle of 0.
    QVERIFY(!near(image, g.onCircle(0.5 * g.radius, 0), kRed, 2));
}

void TestE6B::tallFaceIsNotClipped()
{
    E6BFaceWidget face;
    face.setHairline(90);  // out of the way of the rim at the sides
    const QImage image = face.render(QSize(300, 600));
    const E6BGeometry g(300, 600);
    QCOMPARE(g.radius, 120);
    // The rim on both sides, and background beyond it at the edges.
    QCOMPARE(QColor(image.pixel(g.onCircle(1.18 * g.radius, 180))), QColor(kYellow));
    QCOMPARE(QColor(image.pixel(g.onCircle(1.18 * g.radius, 0))), QColor(kYellow));
    QCOMPARE(QColor(image.pixel(0, g.centre.y())), QColor(kWhite));
    QCOMPARE(QColor(image.pixel(299, g.centre.y() + 20)), QColor(kWhite));
    // The conversion labels of the right-hand side end inside the face.
    for (int y = 0; y < image.height(); ++y)
        QVERIFY2(image.pixel(299, y) == kWhite, qPrintable(QString::number(y)));
}

void TestE6B::mouseDragsTheScaleAndHairline()
{
    E6BFaceWidget face;
    face.resize(450, 350);
    const QPoint centre = E6BGeometry(450, 350).centre;
    const QPoint above = centre + QPoint(0, -60);
    const QPoint right = centre + QPoint(60, 0);

    // Moving without a button turns nothing.
    send(&face, QEvent::MouseMove, Qt::NoButton, right);
    QCOMPARE(face.rotation(), 0);
    QCOMPARE(face.hairline(), 0);

    send(&face, QEvent::MouseButtonPress, Qt::LeftButton, above);
    send(&face, QEvent::MouseMove, Qt::LeftButton, right);
    // The pointer is at 0 degrees, so the rotation is 0 - 90 - 0 = -90.
    QCOMPARE(face.rotation(), -90);
    QCOMPARE(face.hairline(), 0);
    send(&face, QEvent::MouseButtonRelease, Qt::LeftButton, right);
    // The release has ended the drag: going back to the top would otherwise turn the scale to 0.
    send(&face, QEvent::MouseMove, Qt::NoButton, above);
    QCOMPARE(face.rotation(), -90);

    // A new offset does not turn the scale by itself. The right-button drag that follows moves the
    // hairline to 90 and leaves the rotation at -90, where a left-button drag would give -80.
    face.setOffset(80);
    send(&face, QEvent::MouseButtonPress, Qt::RightButton, above);
    send(&face, QEvent::MouseMove, Qt::RightButton, above);
    QCOMPARE(face.hairline(), 90);
    QCOMPARE(face.rotation(), -90);
    send(&face, QEvent::MouseButtonRelease, Qt::RightButton, above);

    send(&face, QEvent::MouseButtonPress, Qt::LeftButton, above);
    send(&face, QEvent::MouseMove, Qt::LeftButton, above);
    QCOMPARE(face.rotation(), -80);
}

// The widget keeps its face between paints: a paint after a turn shows
// the turned face, exactly as drawn whole.
void TestE6B::widgetShowsTheTurnedFace()
{
    E6BFaceWidget face;
    face.resize(450, 350);
    // grab() paints the widget without showing it. Comparing two images also compares their
    // formats, hence the conversion.
    const auto shown = [&face] { return face.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QCOMPARE(shown(), face.render(QSize(450, 350)));
    // The first grab has filled the kept face, so from here on each setter and the resize must
    // make it stale. The hairline is also changed alone, to catch a redraw that depends on the
    // rotation.
    face.setRotation(-125);
    face.setHairline(45);
    QCOMPARE(shown(), face.render(QSize(450, 350)));
    face.setHairline(200);
    QCOMPARE(shown(), face.render(QSize(450, 350)));
    face.resize(300, 500);
    QCOMPARE(shown(), face.render(QSize(300, 500)));
}

void TestE6B::radioButtonsSetTheOffset()
{
    E6BDlg dialog;
    auto *ten = dialog.findChild<QRadioButton *>("radioButton10");
    auto *sixty = dialog.findChild<QRadioButton *>("radioButton60");
    QVERIFY(ten && sixty);
    QVERIFY(ten->isChecked());
    QCOMPARE(dialog.face()->offset(), 0);

    // The capture must be started before the click and finished before the text is compared, since
    // the dialog prints during click().
    StdoutCapture out;
    sixty->click();
    QCOMPARE(out.finish(), QByteArray("Radio button #1 clicked\n"));
    QCOMPARE(dialog.face()->offset(), 80);
    ten->click();
    QCOMPARE(dialog.face()->offset(), 0);
    // Ids other than 0 and 1 change nothing.
    dialog.face()->setOffset(80);
    // Called by name through the meta-object, which gives false if the dialog has no such slot.
    // The offset is set to 80 first, because a reset to 0 would not show if it were already 0.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "radioButtonClicked", Q_ARG(int, 7)));
    QCOMPARE(dialog.face()->offset(), 80);
}

void TestE6B::dialogLayout()
{
    E6BDlg dialog(nullptr, "e6bcomputer");
    QCOMPARE(dialog.objectName(), QString("e6bcomputer"));
    QCOMPARE(dialog.size(), QSize(638, 440));
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(dialog.findChild<QWidget *>("radiogroup"));
    auto *dismiss = dialog.findChild<QPushButton *>("buttonDismiss");
    QVERIFY(dismiss->autoDefault());
    dialog.show();
    // The dialog has to be really on screen before it is dismissed; otherwise isVisible() being
    // false afterwards would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dismiss->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

int RunE6BTests(int argc, char **argv)
{
    TestE6B t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_e6b.moc"
