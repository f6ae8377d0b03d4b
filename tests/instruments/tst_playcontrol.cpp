#include "tst_instruments.h"

#include "altgadget.h"
#include "asigadget.h"
#include "digadget.h"
#include "hudgadget.h"
#include "playcontrol.h"
#include "tsigadget.h"
#include "vsigadget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// The visible text of a form widget: a button's or label's text, a group's
// title.
QString TextOf(const QObject *object)
{
    if (auto *button = qobject_cast<const QAbstractButton *>(object))
        return button->text();
    if (auto *label = qobject_cast<const QLabel *>(object))
        return label->text();
    if (auto *box = qobject_cast<const QGroupBox *>(object))
        return box->title();
    return QString();
}

// The object names of the widgets in a layout, in order.
QStringList WidgetsOf(const PlayControl &panel, const char *layoutName)
{
    QStringList names;
    auto *layout = panel.findChild<QLayout *>(layoutName);
    if (!layout)
        return {"no layout " + QString(layoutName)};
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *w = layout->itemAt(i)->widget();
        names << (w ? w->objectName() : (layout->itemAt(i)->spacerItem() ? "spacer" : "layout"));
    }
    return names;
}

using Flags = QList<bool>;  // Rewind, Play, Forward, Back, Close

Flags FlagsOf(const PlayControl &panel)
{
    Flags flags;
    for (auto r : {PlayControl::Rewind, PlayControl::Play, PlayControl::Forward, PlayControl::Back,
                   PlayControl::Close})
        flags << panel.isRequested(r);
    return flags;
}

} // namespace

class TestPlayControl : public QObject
{
    Q_OBJECT

private slots:
    void namesAndTexts_data();
    void namesAndTexts();
    void formLayout();
    void textLinesAndSlider();
    void objectName();
    void sixPackCheckBox();
    void buttonsSetRequests_data();
    void buttonsSetRequests();
    void previousKeepsPlayDown();
    void escapeRequestsCloseAndHides();
    void hideAndShowButtons();
    void sliderChangesNothing();
};

void TestPlayControl::namesAndTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");

    QTest::newRow("six-pack") << "frameSixPack" << "QFrame" << "";
    QTest::newRow("airspeed") << "AsiGadget1" << "AsiGadget" << "";
    QTest::newRow("head-up") << "HudGadget1" << "HudGadget" << "";
    QTest::newRow("altimeter") << "AltGadget1" << "AltGadget" << "";
    QTest::newRow("turn") << "tsiGadget1" << "TsiGadget" << "";
    QTest::newRow("direction") << "diGadget4" << "DiGadget" << "";
    QTest::newRow("vertical speed") << "vsiGadget1" << "VsiGadget" << "";
    QTest::newRow("slider") << "slider1" << "QSlider" << "";
    QTest::newRow("check box") << "checkBoxSixPack" << "QCheckBox" << "SP";
    QTest::newRow("position group") << "groupBox2" << "QGroupBox" << "Postion";
    QTest::newRow("position") << "LCDInfo" << "QLabel" << "2000-01-01 00:00  N00.00  W000.00";
    QTest::newRow("performance group") << "groupBox2_2_3" << "QGroupBox" << "Performance";
    QTest::newRow("performance") << "LCDInfoPerformance" << "QLabel" << "123kt 090deg 25,000ft";
    QTest::newRow("destination group") << "groupBox1" << "QGroupBox" << "ETA";
    QTest::newRow("destination") << "LCDInfo_2" << "QLabel" << "2000-01-01 00:00 0.0nm";
    QTest::newRow("destination field") << "edtICAO" << "QLineEdit" << "";
    QTest::newRow("rewind") << "pushButtonRew" << "QPushButton" << "Rew";
    QTest::newRow("back") << "pushButtonBack" << "QPushButton" << "Previous";
    QTest::newRow("play") << "pushButtonPlay" << "QPushButton" << "Play";
    QTest::newRow("forward") << "pushButtonFwd" << "QPushButton" << "Next";
    QTest::newRow("exit") << "pushButtonExit" << "QPushButton" << "Quit";
}

void TestPlayControl::namesAndTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);

    PlayControl panel;
    QCOMPARE(panel.windowTitle(), QString("Playback"));
    const QList<QWidget *> found = panel.findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(QString(found[0]->metaObject()->className()), className);
    QCOMPARE(TextOf(found[0]), text);
}

void TestPlayControl::formLayout()
{
    PlayControl panel;
    QCOMPARE(WidgetsOf(panel, "PlayControlLayout"), (QStringList{"frameSixPack", "layout", "layout"}));
    QCOMPARE(WidgetsOf(panel, "frameSixPackLayout"),
             (QStringList{"AsiGadget1", "HudGadget1", "AltGadget1", "tsiGadget1", "diGadget4", "vsiGadget1",
                          "slider1"}));
    QCOMPARE(WidgetsOf(panel, "layout3"),
             (QStringList{"checkBoxSixPack", "groupBox2", "groupBox2_2_3", "groupBox1"}));
    QCOMPARE(WidgetsOf(panel, "layout4"), (QStringList{"spacer", "pushButtonRew", "pushButtonBack",
                                                       "pushButtonPlay", "pushButtonFwd", "pushButtonExit"}));
    QCOMPARE(WidgetsOf(panel, "groupBox1Layout"), (QStringList{"LCDInfo_2", "edtICAO"}));
    QVERIFY(panel.findChild<QPushButton *>("pushButtonPlay")->isCheckable());
    QVERIFY(!panel.findChild<QPushButton *>("pushButtonRew")->isCheckable());
    QCOMPARE(panel.size(), QSize(712, 204).expandedTo(panel.minimumSizeHint()));
    QVERIFY(!panel.isSizeGripEnabled());
    auto *frame = panel.findChild<QFrame *>("frameSixPack");
    QCOMPARE(frame->frameShape(), QFrame::StyledPanel);
    QCOMPARE(frame->frameShadow(), QFrame::Raised);
    // The accessors the animation uses reach the form's widgets.
    QCOMPARE(panel.diGadget4(), panel.findChild<DiGadget *>("diGadget4"));
    QCOMPARE(panel.edtICAO(), panel.findChild<QLineEdit *>("edtICAO"));
    QCOMPARE(panel.LCDInfo_2(), panel.findChild<QLabel *>("LCDInfo_2"));
}

void TestPlayControl::textLinesAndSlider()
{
    PlayControl panel;
    for (const char *name : {"LCDInfo", "LCDInfoPerformance", "LCDInfo_2"}) {
        auto *line = panel.findChild<QLabel *>(name);
        QCOMPARE(line->font().family(), QString("Courier New"));
        QCOMPARE(line->font().pointSize(), 9);
        QCOMPARE(line->font().weight(), QFont::Bold);
        QCOMPARE(line->frameShadow(), QFrame::Sunken);
        QCOMPARE(line->lineWidth(), 1);
    }
    QCOMPARE(panel.edtICAO()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    auto *slider = panel.findChild<QSlider *>("slider1");
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QCOMPARE(slider->tickPosition(), QSlider::TicksLeft);
    QCOMPARE(slider->singleStep(), 10);
    QCOMPARE(slider->pageStep(), 20);
    QCOMPARE(slider->value(), 50);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 99);
}

void TestPlayControl::objectName()
{
    QCOMPARE(PlayControl().objectName(), QString("PlayControl"));
    QWidget parent;
    auto *panel = new PlayControl(&parent, "playcontrol");
    QCOMPARE(panel->objectName(), QString("playcontrol"));
    QCOMPARE(panel->parentWidget(), &parent);
    QVERIFY(!panel->isModal());
}

// "SP" shows the instruments and the slider and hides them again; the text
// lines, the destination field and the buttons stay.
void TestPlayControl::sixPackCheckBox()
{
    PlayControl panel;
    panel.hideSixPack();
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *box = panel.findChild<QCheckBox *>("checkBoxSixPack");
    auto *frame = panel.findChild<QFrame *>("frameSixPack");
    QVERIFY(!box->isChecked());
    QVERIFY(!frame->isVisible());

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(frame->isVisible());
    QVERIFY(panel.AsiGadget1()->isVisible());
    QVERIFY(panel.findChild<QSlider *>("slider1")->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!frame->isVisible());
    for (QWidget *stays : {static_cast<QWidget *>(panel.LCDInfo()), static_cast<QWidget *>(panel.edtICAO()),
                           static_cast<QWidget *>(panel.findChild<QPushButton *>("pushButtonPlay"))})
        QVERIFY(stays->isVisible());

    // A partly checked box counts as checked.
    box->setTristate(true);
    box->setCheckState(Qt::PartiallyChecked);
    panel.checkBoxSixPack_clicked();
    QVERIFY(frame->isVisible());
}

void TestPlayControl::buttonsSetRequests_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<Flags>("flags");  // Rewind, Play, Forward, Back, Close

    QTest::newRow("Rew") << QStringList{"pushButtonRew"} << Flags{true, false, false, false, false};
    QTest::newRow("Play") << QStringList{"pushButtonPlay"} << Flags{false, true, false, false, false};
    QTest::newRow("Play twice") << QStringList{"pushButtonPlay", "pushButtonPlay"}
                                << Flags{false, false, false, false, false};
    QTest::newRow("Next") << QStringList{"pushButtonFwd"} << Flags{false, false, true, false, false};
    QTest::newRow("Next three times") << QStringList{"pushButtonFwd", "pushButtonFwd", "pushButtonFwd"}
                                      << Flags{false, false, true, false, false};
    QTest::newRow("Play, Previous") << QStringList{"pushButtonPlay", "pushButtonBack"}
                                    << Flags{false, false, false, true, false};
    QTest::newRow("Play, Quit") << QStringList{"pushButtonPlay", "pushButtonExit"}
                                << Flags{false, false, false, false, true};
    QTest::newRow("Play, Rew") << QStringList{"pushButtonPlay", "pushButtonRew"}
                               << Flags{true, true, false, false, false};
}

void TestPlayControl::buttonsSetRequests()
{
    QFETCH(QStringList, clicks);
    QFETCH(Flags, flags);

    PlayControl panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(FlagsOf(panel), (Flags{false, false, false, false, false}));
    for (const QString &name : clicks)
        QTest::mouseClick(panel.findChild<QPushButton *>(name), Qt::LeftButton);
    QCOMPARE(FlagsOf(panel), flags);
}

// "Previous" stops playing but leaves the play button down; the next click
// releases it with play still 0, and the one after starts playing again.
void TestPlayControl::previousKeepsPlayDown()
{
    PlayControl panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *play = panel.findChild<QPushButton *>("pushButtonPlay");
    QTest::mouseClick(play, Qt::LeftButton);
    QTest::mouseClick(panel.findChild<QPushButton *>("pushButtonBack"), Qt::LeftButton);
    QVERIFY(play->isChecked());
    QVERIFY(!panel.isRequested(PlayControl::Play));
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(!play->isChecked());
    QVERIFY(!panel.isRequested(PlayControl::Play));
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(panel.isRequested(PlayControl::Play));
}

void TestPlayControl::escapeRequestsCloseAndHides()
{
    PlayControl panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTest::keyClick(&panel, Qt::Key_Escape);
    QVERIFY(panel.isRequested(PlayControl::Close));
    QVERIFY(panel.isHidden());
    QCOMPARE(panel.result(), int(QDialog::Rejected));
}

void TestPlayControl::hideAndShowButtons()
{
    PlayControl panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QList<QPushButton *> buttons = panel.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 5);
    panel.hideButtons();
    for (QPushButton *b : buttons)
        QVERIFY(!b->isVisible());
    QVERIFY(panel.LCDInfo()->isVisible());
    panel.setRequested(PlayControl::Close, true);
    panel.setRequested(PlayControl::Rewind, true);
    panel.showButtons();
    for (QPushButton *b : buttons)
        QVERIFY(b->isVisible());
    QCOMPARE(FlagsOf(panel), (Flags{true, false, false, false, false}));
}

void TestPlayControl::sliderChangesNothing()
{
    PlayControl panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *slider = panel.findChild<QSlider *>("slider1");
    const QImage before = panel.AsiGadget1()->grab().toImage();
    QTest::keyClick(slider, Qt::Key_PageUp);
    QCOMPARE(slider->value(), 70);
    QCOMPARE(FlagsOf(panel), (Flags{false, false, false, false, false}));
    QCOMPARE(panel.AsiGadget1()->grab().toImage(), before);
}

int RunPlayControlTests(int argc, char **argv)
{
    TestPlayControl t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_playcontrol.moc"
