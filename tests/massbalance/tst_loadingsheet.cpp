// The loading sheet (MassBalanceGadget with its
// QLineEditSubClass fields and BorderLayout) and the mass and balance dialog.

#include "borderlayout.h"
#include "cinifile.h"
#include "envelopepanel.h"
#include "massbalancedlg.h"
#include "massbalancegadget.h"
#include "massbalancetestutil.h"
#include "qlineeditsubclass.h"
#include "recordingrunner.h"
#include "stdoutcapture.h"
#include "workdir.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <cmath>

namespace {

const QString kZeroWeight = QString::fromLatin1(MassBalanceGadget::kZeroWeightText);
const QString kTooMany = QString::fromLatin1(MassBalanceGadget::kTooManyStationsText);

QString lastUsedAd()
{
    CIniFile ini("velm.ini");
    ini.Load();
    return ini.GetString("Prefs", "LastUsedAd", "<none>");
}

QStringList headings(const MassBalanceGadget &sheet)
{
    QStringList texts;
    for (int c = 0; c < 4; ++c)
        texts << sheet.headingLabel(c)->text();
    return texts;
}

// A widget of fixed preferred size for the border layout.
class Block : public QWidget
{
public:
    explicit Block(QSize hint) : m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }
    QSize minimumSizeHint() const override { return m_hint / 2; }   // rounded: 15 / 2 = 8

private:
    QSize m_hint;
};

} // namespace

class TestLoadingSheet : public QObject
{
    Q_OBJECT

private slots:
    void noAircraftYet();
    void widgetsAsSpecified();
    void example();
    void blanksAroundFields();
    void keysWithAGap();
    void twoFuelStations();
    void ninthValueHoldingFuel();
    void noBoxInsideTheStationsBox();
    void unitHeadings_data();
    void unitHeadings();
    void emptyAndLetterWeights_data();
    void emptyAndLetterWeights();
    void oneBoxPerEdit();
    void oneBoxWhenTheBoxTakesTheFocus();
    void weightAboveMaximumInRed();
    void chooseAircraft();
    void chooseCancelled();
    void reloadOnlyWhenChanged();
    void missingAircraftFile();

    void lineEditFocusSignals();
    void borderLayoutGeometry();

    void dialogAsSpecified();
    void dialogEdit_data();
    void dialogEdit();
    void dialogSlotsTrace();
};

void TestLoadingSheet::noAircraftYet()
{
    WorkDir dir;
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QCOMPARE(sheet.stationCount(), 0);
    QVERIFY(!sheet.units().has_value());
    QCOMPARE(sheet.aircraftButton()->text(), QString("SelectAircraft"));
    QCOMPARE(headings(sheet), (QStringList{"ITEM", "ARM", "MAX", "WEIGHT"}));
    QVERIFY(!sheet.envelopePanel()->hasResults());
    // Creating the widget shows the zero-weight message once.
    QCOMPARE(prompts.asked().size(), 1);
    const ScriptedPrompts::Asked &box = prompts.asked().first();
    QCOMPARE(box.kind, Prompts::Kind::Critical);
    QCOMPARE(box.caption, QString("Velmora"));
    QCOMPARE(box.text, QString("Total weight or zero fuel weight is zero.\nEnsure the aircraft has a FUEL entry"));
    QCOMPARE(box.buttons, QStringList{"OK"});
}

void TestLoadingSheet::widgetsAsSpecified()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts, nullptr, "mb");
    QCOMPARE(QString(sheet.metaObject()->className()), QString("MassBalanceGadget"));
    QCOMPARE(sheet.objectName(), QString("mb"));
    QCOMPARE(sheet.size(), QSize(638, 440));
    for (const char *member : {"onAircraftButton()", "focusOut()", "_textChanged()", "test()"})
        QVERIFY2(sheet.metaObject()->indexOfSlot(member) >= 0, member);
    QVERIFY(sheet.metaObject()->indexOfSignal("aircraftChanged()") >= 0);

    auto *layout = dynamic_cast<BorderLayout *>(sheet.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 6);
    QCOMPARE(layout->contentsMargins(), QMargins(11, 11, 11, 11));
    QCOMPARE(layout->count(), 2);
    QCOMPARE(layout->position(0), BorderLayout::Center);
    QCOMPARE(layout->position(1), BorderLayout::South);

    EnvelopePanel *panel = sheet.findChild<EnvelopePanel *>("EnvelopePanel");
    QCOMPARE(panel, sheet.envelopePanel());
    QCOMPARE(panel->minimumSize(), QSize(250, 150));
    QPushButton *button = sheet.findChild<QPushButton *>("activeAircraftButton");
    QCOMPARE(button, sheet.aircraftButton());
    QCOMPARE(button->text(), QString("Example"));

    for (int c = 0; c < 4; ++c)
        QVERIFY(sheet.headingLabel(c)->font().bold());
    for (int r = 0; r < MassBalanceGadget::kRows; ++r) {
        QLineEditSubClass *field = sheet.weightField(r);
        QVERIFY(field);
        QCOMPARE(field->font().family(), QString("Courier"));
        QVERIFY(field->alignment() & Qt::AlignRight);
    }
    QStringList labels;
    for (QLabel *label : sheet.findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains("As Loaded"));
    QVERIFY(labels.contains("Zero Fuel"));
    // The maximum is shown disabled.
    for (QLabel *label : sheet.findChildren<QLabel *>()) {
        if (label->text() == "80")
            QVERIFY(!label->isEnabled());
    }
}

void TestLoadingSheet::example()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QVERIFY(prompts.asked().isEmpty());
    QCOMPARE(sheet.stationCount(), 2);
    QCOMPARE(sheet.fuelStation(), 1);
    QCOMPARE(sheet.units(), std::optional<int>(0));
    QCOMPARE(sheet.stationName(0), QString("Pilot"));
    QCOMPARE(sheet.stationArm(1), QString("1200"));
    QCOMPARE(sheet.stationWeight(0), QString("80"));
    QCOMPARE(sheet.stationWeight(1), QString("100"));
    QCOMPARE(headings(sheet), (QStringList{"ITEM", "ARM mm", "MAX", "WEIGHT kg"}));

    const EnvelopePanel *panel = sheet.envelopePanel();
    QVERIFY(panel->hasResults());
    QCOMPARE(panel->totalWeight(), 180.0);
    QVERIFY(std::abs(panel->asLoadedArm() - 1111.1111) < 1e-3);
    QCOMPARE(panel->zeroFuelWeight(), 80.0);
    QCOMPARE(panel->zeroFuelArm(), 1000.0);

    // The pilot types another weight; the field losing the focus computes.
    sheet.weightField(0)->setText("90");
    StdoutCapture capture;
    emit sheet.weightField(0)->focusOut();
    QVERIFY(capture.finish().contains("MassBalanceGadget::focusOut()\n"));
    QCOMPARE(panel->totalWeight(), 190.0);
    QCOMPARE(panel->zeroFuelWeight(), 90.0);
}

void TestLoadingSheet::blanksAroundFields()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, "[LoadingSheet]\n0= Pilot , 1000 , 90 \n1=Fuel,1100,50\n"));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QCOMPARE(sheet.stationName(0), QString("Pilot"));
    QCOMPARE(sheet.stationArm(0), QString("1000"));
    QCOMPARE(sheet.stationMaximum(0), QString("90"));
    QCOMPARE(sheet.stationWeight(0), QString("90"));
}

void TestLoadingSheet::keysWithAGap()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, "[LoadingSheet]\n0=Pilot,1000,80\n1=Fuel,1200,100\n3=Baggage,1500,20\n"));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QCOMPARE(sheet.stationCount(), 2);
    for (int r = 2; r < MassBalanceGadget::kRows; ++r) {
        QVERIFY(sheet.stationName(r).isEmpty());
        QVERIFY(sheet.stationArm(r).isEmpty());
        QVERIFY(sheet.stationMaximum(r).isEmpty());
        QVERIFY(sheet.stationWeight(r).isEmpty());
        QVERIFY(!sheet.weightField(r)->isEnabled());
    }
    QVERIFY(sheet.weightField(1)->isEnabled());
    QCOMPARE(sheet.envelopePanel()->totalWeight(), 180.0);
}

void TestLoadingSheet::twoFuelStations()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, "[LoadingSheet]\n0=Fuel main,1000,50\n1=Pilot,1000,80\n2=Aux fuel,1200,20\n"));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QCOMPARE(sheet.fuelStation(), 2);
    // The earlier fuel station counts towards the zero-fuel weight.
    QCOMPARE(sheet.envelopePanel()->zeroFuelWeight(), 130.0);
    QCOMPARE(sheet.envelopePanel()->totalWeight(), 150.0);
}

// Mend: a ninth value holding FUEL is not loaded, so the loaded fuel station
// still stays out of the zero-fuel weight.
void TestLoadingSheet::ninthValueHoldingFuel()
{
    WorkDir dir;
    QByteArray section = "[LoadingSheet]\n0=Main fuel,48,100\n";
    for (int i = 1; i < 8; ++i)
        section += QByteArray::number(i) + "=Seat " + QByteArray::number(i) + ",40,10\n";
    section += "8=Aux FUEL,50,30\n";
    QVERIFY(useAircraft(dir, section));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QCOMPARE(sheet.stationCount(), 8);
    QCOMPARE(sheet.fuelStation(), 0);
    QCOMPARE(countAsked(prompts, kTooMany), 1);
    QCOMPARE(prompts.asked().size(), 1);
    QCOMPARE(sheet.envelopePanel()->zeroFuelWeight(), 70.0);
    QCOMPARE(sheet.envelopePanel()->totalWeight(), 170.0);
}

// A field losing the focus while the stations box is up computes, but shows
// no box inside it.
void TestLoadingSheet::noBoxInsideTheStationsBox()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ReenteringPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QByteArray section = "[LoadingSheet]\n";
    for (int i = 0; i < 9; ++i)
        section += QByteArray::number(i) + "=Seat,40,0\n";
    QVERIFY(useAircraft(dir, section));
    prompts.during = [&sheet] { emit sheet.weightField(0)->focusOut(); };
    sheet.loadAircraft();
    QCOMPARE(countAsked(prompts, kTooMany), 1);
    QCOMPARE(countAsked(prompts, kZeroWeight), 0);
    QCOMPARE(prompts.deepest, 1);
    sheet.compute();
    QCOMPARE(countAsked(prompts, kZeroWeight), 1);
    QCOMPARE(prompts.deepest, 1);
}

void TestLoadingSheet::unitHeadings_data()
{
    QTest::addColumn<QByteArray>("units");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("0") << QByteArray("Units=0\n") << QStringList{"ITEM", "ARM mm", "MAX", "WEIGHT kg"};
    QTest::newRow("1") << QByteArray("Units=1\n") << QStringList{"ITEM", "ARM inch", "MAX", "WEIGHT lbs"};
    QTest::newRow("missing: 1") << QByteArray() << QStringList{"ITEM", "ARM inch", "MAX", "WEIGHT lbs"};
    QTest::newRow("2: unchanged") << QByteArray("Units=2\n") << QStringList{"ITEM", "ARM", "MAX", "WEIGHT"};
}

void TestLoadingSheet::unitHeadings()
{
    QFETCH(QByteArray, units);
    WorkDir dir;
    QVERIFY(useAircraft(dir, "[Options]\n" + units + "[LoadingSheet]\n0=Pilot,1000,80\n1=Fuel,1200,100\n"));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QTEST(headings(sheet), "headings");

    // Units 2 leaves the headings of the aircraft before.
    QVERIFY(useAircraft(dir, "[Options]\nUnits=2\n[LoadingSheet]\n0=Pilot,1000,80\n1=Fuel,1200,100\n"));
    sheet.loadAircraft();
    QTEST(headings(sheet), "headings");
    QCOMPARE(sheet.units(), std::optional<int>(2));
}

void TestLoadingSheet::emptyAndLetterWeights_data()
{
    QTest::addColumn<QString>("pilot");
    QTest::addColumn<QString>("fuel");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<double>("total");
    QTest::newRow("empty fuel") << "80" << "" << false << 80.0;
    QTest::newRow("letters as fuel") << "80" << "full" << false << 80.0;
    QTest::newRow("empty pilot") << "" << "100" << true << 0.0;
    QTest::newRow("letters as pilot") << "abc" << "100" << true << 0.0;
}

void TestLoadingSheet::emptyAndLetterWeights()
{
    QFETCH(QString, pilot);
    QFETCH(QString, fuel);
    QFETCH(bool, zero);
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    sheet.weightField(0)->setText(pilot);
    sheet.weightField(1)->setText(fuel);
    sheet.compute();
    QCOMPARE(countAsked(prompts, kZeroWeight), zero ? 1 : 0);
    if (zero) {
        // The panel keeps its earlier values.
        QCOMPARE(sheet.envelopePanel()->totalWeight(), 180.0);
    } else {
        QFETCH(double, total);
        QCOMPARE(sheet.envelopePanel()->totalWeight(), total);
        QCOMPARE(sheet.envelopePanel()->zeroFuelWeight(), 80.0);
    }
}

// Mend: showing the box moves the focus, which computes again; one box per
// edit, never one inside another.
void TestLoadingSheet::oneBoxPerEdit()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ReenteringPrompts prompts;
    MassBalanceGadget sheet(prompts);
    prompts.during = [&sheet] {
        emit sheet.weightField(0)->focusOut();
        emit sheet.weightField(1)->focusOut();
    };
    sheet.weightField(0)->setText("0");
    emit sheet.weightField(0)->focusOut();
    QCOMPARE(countAsked(prompts, kZeroWeight), 1);
    QCOMPARE(prompts.deepest, 1);

    // No new edit: the focus moving on shows no new box.
    emit sheet.weightField(1)->focusOut();
    QCOMPARE(countAsked(prompts, kZeroWeight), 1);

    // A new edit that still weighs nothing: one more box.
    sheet.weightField(1)->setText("0");
    emit sheet.weightField(1)->focusOut();
    QCOMPARE(countAsked(prompts, kZeroWeight), 2);
    QCOMPARE(prompts.deepest, 1);

    // A good loading, then zero again: a box again.
    sheet.weightField(0)->setText("80");
    sheet.weightField(1)->setText("100");
    emit sheet.weightField(1)->focusOut();
    QCOMPARE(countAsked(prompts, kZeroWeight), 2);
    sheet.weightField(0)->setText("");
    emit sheet.weightField(0)->focusOut();
    QCOMPARE(countAsked(prompts, kZeroWeight), 3);
}

// The same with real focus changes: the "box" takes the keyboard focus from
// the field the pilot moved to.
void TestLoadingSheet::oneBoxWhenTheBoxTakesTheFocus()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ReenteringPrompts prompts;
    MassBalanceGadget sheet(prompts);
    sheet.show();
    QApplication::setActiveWindow(&sheet);
    QVERIFY(QTest::qWaitForWindowActive(&sheet));
    QLineEdit outside;   // a box of its own window
    prompts.during = [&outside] {
        if (QWidget *focus = QApplication::focusWidget())
            focus->clearFocus();
        outside.setFocus();
    };

    sheet.weightField(0)->setFocus();
    QTRY_VERIFY(sheet.weightField(0)->hasFocus());
    QTest::keyClick(sheet.weightField(0), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(sheet.weightField(0), "0");
    StdoutCapture capture;
    sheet.weightField(1)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(countAsked(prompts, kZeroWeight), 1);
    QCOMPARE(prompts.deepest, 1);
    const QByteArray printed = capture.finish();
    QVERIFY(printed.contains("QLineEditSubClass::focusOutEvent - focus lost\n"));
    QVERIFY(printed.count("MassBalanceGadget::focusOut()\n") >= 2);
}

// Beyond the seed: a weight above its station's maximum shows in red.
void TestLoadingSheet::weightAboveMaximumInRed()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QLineEditSubClass *pilot = sheet.weightField(0);
    const QColor normal = pilot->palette().color(QPalette::Text);
    QVERIFY(!sheet.weightOverMaximum(0));
    pilot->setText("81");
    QVERIFY(sheet.weightOverMaximum(0));
    QCOMPARE(pilot->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    pilot->setText("80");
    QVERIFY(!sheet.weightOverMaximum(0));
    QCOMPARE(pilot->palette().color(QPalette::Text), normal);
    pilot->setText("abc");
    QVERIFY(!sheet.weightOverMaximum(0));
    // Rows beyond the stations never are.
    sheet.weightField(5)->setText("1000");
    QVERIFY(!sheet.weightOverMaximum(5));
}

void TestLoadingSheet::chooseAircraft()
{
    WorkDir dir;
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    prompts.clear();
    QVERIFY(QDir().mkpath("aircraft"));
    QVERIFY(dir.write("aircraft/example.ad", kExampleAircraft));
    const QString chosen = QDir(dir.path()).filePath("aircraft/example.ad");
    prompts.answerFile(chosen);
    QSignalSpy changed(&sheet, &MassBalanceGadget::aircraftChanged);

    StdoutCapture capture;
    QTest::mouseClick(sheet.aircraftButton(), Qt::LeftButton);
    const QByteArray printed = capture.finish();
    QVERIFY(printed.contains("MassBalanceGadget::onAircraftButton()\n"));
    QVERIFY(printed.contains("You chose to open this file: " + chosen.toLocal8Bit() + " \n"));

    QCOMPARE(prompts.asked().size(), 1);
    const ScriptedPrompts::Asked &dialog = prompts.asked().first();
    QCOMPARE(dialog.what, QString("open"));
    QCOMPARE(dialog.text, QString("*.ad"));
    QVERIFY(dialog.parent == nullptr);

    QCOMPARE(lastUsedAd(), chosen);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(sheet.stationCount(), 2);
    QCOMPARE(sheet.aircraftButton()->text(), QString("Example"));
    QCOMPARE(sheet.envelopePanel()->totalWeight(), 180.0);
}

void TestLoadingSheet::chooseCancelled()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    sheet.weightField(0)->setText("70");
    QSignalSpy changed(&sheet, &MassBalanceGadget::aircraftChanged);
    sheet.onAircraftButton();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(lastUsedAd(), QString("aircraft/test.ad"));
    QCOMPARE(sheet.stationWeight(0), QString("70"));
}

void TestLoadingSheet::reloadOnlyWhenChanged()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    sheet.weightField(0)->setText("70");
    QVERIFY(!sheet.reloadIfChanged());
    QCOMPARE(sheet.stationWeight(0), QString("70"));

    // The same file with other figures (edited in the editor).
    QVERIFY(useAircraft(dir, QByteArray(kExampleAircraft).replace("Pilot,1000,80", "Pilot,1000,85")));
    QVERIFY(sheet.reloadIfChanged());
    QCOMPARE(sheet.stationWeight(0), QString("85"));

    // Another aircraft.
    QVERIFY(useAircraft(dir, "[Options]\nName=Other\n[LoadingSheet]\n0=Seat,40,90\n1=Fuel,48,60\n",
                        "aircraft/other.ad"));
    QVERIFY(sheet.reloadIfChanged());
    QCOMPARE(sheet.aircraftButton()->text(), QString("Other"));
    QCOMPARE(sheet.envelopePanel()->totalWeight(), 150.0);
}

// A LastUsedAd naming no file: no station, cleared rows, imperial
// headings, and the computation's message.
void TestLoadingSheet::missingAircraftFile()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    MassBalanceGadget sheet(prompts);
    QVERIFY(dir.write("velm.ini", "[Prefs]\nLastUsedAd=aircraft/gone.ad\n"));
    sheet.loadAircraft();
    sheet.compute();
    QCOMPARE(sheet.stationCount(), 0);
    QVERIFY(sheet.stationName(0).isEmpty());
    QCOMPARE(sheet.aircraftButton()->text(), QString("Example"));
    QCOMPARE(headings(sheet), (QStringList{"ITEM", "ARM inch", "MAX", "WEIGHT lbs"}));
    QCOMPARE(countAsked(prompts, kZeroWeight), 1);
}

void TestLoadingSheet::lineEditFocusSignals()
{
    QWidget window;
    auto *edit = new QLineEditSubClass(&window, "edit");
    auto *other = new QLineEdit(&window);
    QCOMPARE(edit->objectName(), QString("edit"));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QSignalSpy in(edit, &QLineEditSubClass::focusIn);
    QSignalSpy out(edit, &QLineEditSubClass::focusOut);

    edit->setFocus();
    QTRY_COMPARE(in.count(), 1);
    {
        // Not edited: no trace.
        StdoutCapture capture;
        other->setFocus();
        QTRY_COMPARE(out.count(), 1);
        QVERIFY(!capture.finish().contains("focus lost"));
    }
    edit->setFocus();
    QTest::keyClicks(edit, "12");
    QCOMPARE(edit->text(), QString("12"));
    {
        StdoutCapture capture;
        other->setFocus();
        QTRY_COMPARE(out.count(), 2);
        QCOMPARE(capture.finish().count("QLineEditSubClass::focusOutEvent - focus lost\n"), 1);
    }
    // Another window or a popup taking the focus: the signal, no trace.
    edit->setFocus();
    QTest::keyClicks(edit, "3");
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        StdoutCapture capture;
        QFocusEvent event(QEvent::FocusOut, reason);
        QApplication::sendEvent(edit, &event);
        QVERIFY(!capture.finish().contains("focus lost"));
    }
    QCOMPARE(out.count(), 4);
}

void TestLoadingSheet::borderLayoutGeometry()
{
    QWidget host;
    auto *layout = new BorderLayout(&host, 10, 5);
    auto *north = new Block(QSize(50, 20));
    auto *north2 = new Block(QSize(60, 10));
    auto *south = new Block(QSize(40, 30));
    auto *west = new Block(QSize(70, 10));
    auto *east = new Block(QSize(30, 10));
    auto *centre = new Block(QSize(100, 100));
    auto *plain = new Block(QSize(15, 15));
    layout->addWidget(north, BorderLayout::North);
    layout->addWidget(north2, BorderLayout::North);
    layout->addWidget(south, BorderLayout::South);
    layout->addWidget(west, BorderLayout::West);
    layout->addWidget(east, BorderLayout::East);
    layout->addWidget(centre, BorderLayout::Center);
    layout->addWidget(plain);   // no position: West
    QCOMPARE(layout->count(), 7);
    QCOMPARE(layout->position(6), BorderLayout::West);

    layout->setGeometry(QRect(0, 0, 400, 300));
    // North: stacked from the top at the full width (inside the margins).
    QCOMPARE(north->geometry(), QRect(10, 10, 380, 20));
    QCOMPARE(north2->geometry(), QRect(10, 35, 380, 10));
    // South: from the bottom.
    QCOMPARE(south->geometry(), QRect(10, 260, 380, 30));
    // Between them: top 10 + 40 = 50, height 280 - 40 - 35 = 205.
    QCOMPARE(west->geometry(), QRect(10, 50, 70, 205));
    QCOMPARE(plain->geometry(), QRect(85, 50, 15, 205));
    QCOMPARE(east->geometry(), QRect(360, 50, 30, 205));
    QCOMPARE(centre->geometry(), QRect(105, 50, 250, 205));

    // Preferred size: West 70 + 5, 15 + 5, centre 100, East 30 + 5 side by
    // side; North 20 + 5, 10 + 5 and South 30 + 5 over the centre's 100.
    QCOMPARE(layout->sizeHint(), QSize(230 + 20, 175 + 20));
    QCOMPARE(layout->minimumSize(), QSize(35 + 5 + 8 + 5 + 50 + 15 + 5 + 20, 10 + 5 + 5 + 5 + 15 + 5 + 50 + 20));
}

void TestLoadingSheet::dialogAsSpecified()
{
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft));
    ScriptedPrompts prompts;
    RecordingRunner runner;
    MassBalanceDlg dialog(prompts, runner);
    QCOMPARE(dialog.objectName(), QString("MassBalanceDlg"));
    QCOMPARE(dialog.windowTitle(), QString("MassBalanceDlg"));
    QCOMPARE(dialog.size(), QSize(638, 440));
    QVERIFY(dialog.isSizeGripEnabled());
    QVERIFY(!dialog.isModal());
    const QMetaObject *meta = dialog.metaObject();
    QCOMPARE(QString(meta->className()), QString("MassBalanceDlg"));
    QCOMPARE(QString(meta->superClass()->className()), QString("QDialog"));
    QStringList slotNames;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        QCOMPARE(meta->method(i).methodType(), QMetaMethod::Slot);
        QCOMPARE(meta->method(i).access(), QMetaMethod::Private);
        slotNames << meta->method(i).methodSignature();
    }
    QCOMPARE(slotNames, (QStringList{"edit()", "aircraftChanged()", "print()"}));

    MassBalanceGadget *sheet = dialog.findChild<MassBalanceGadget *>("mb");
    QVERIFY(sheet);
    QCOMPARE(sheet->stationCount(), 2);
    QPushButton *edit = dialog.findChild<QPushButton *>("buttonEdit");
    QPushButton *dismiss = dialog.findChild<QPushButton *>("buttonCancel");
    QVERIFY(edit && dismiss);
    QCOMPARE(edit->text(), QString("Edit"));
    QCOMPARE(dismiss->text(), QString("Dismiss"));
    QVERIFY(edit->autoDefault() && dismiss->autoDefault());

    MassBalanceDlg named(prompts, runner, nullptr, "massbalance", true);
    QCOMPARE(named.objectName(), QString("massbalance"));
    QVERIFY(named.isModal());

    dialog.show();
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::mouseClick(dismiss, Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
}

void TestLoadingSheet::dialogEdit_data()
{
    QTest::addColumn<QByteArray>("prefs");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");   // "FILE" stands for the file's absolute path
    QTest::newRow("desktop opener") << QByteArray() << "xdg-open" << QStringList{"URL"};
    QTest::newRow("editor setting") << QByteArray("Editor=gedit --new-window\n") << "gedit"
                                    << QStringList{"--new-window", "FILE"};
    QTest::newRow("quoted editor") << QByteArray("Editor=\"/opt/my editor/edit\" -n\n") << "/opt/my editor/edit"
                                   << QStringList{"-n", "FILE"};
    QTest::newRow("shell words stay words") << QByteArray("Editor=vi; rm -rf x\n") << "vi;"
                                            << QStringList{"rm", "-rf", "x", "FILE"};
}

// Edit opens the current aircraft file in the user's editor through the
// runner: the program and its arguments, never a shell.
void TestLoadingSheet::dialogEdit()
{
    QFETCH(QByteArray, prefs);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    WorkDir dir;
    QVERIFY(useAircraft(dir, kExampleAircraft, "aircraft/test.ad", prefs));
    ScriptedPrompts prompts;
    RecordingRunner runner;
    MassBalanceDlg dialog(prompts, runner);
    StdoutCapture capture;
    QTest::mouseClick(dialog.editButton(), Qt::LeftButton);
    QVERIFY(capture.finish().contains("MassBalanceDlg::edit\n"));

    const QString file = QDir(dir.path()).absoluteFilePath("aircraft/test.ad");
    for (QString &a : arguments) {
        if (a == "FILE")
            a = file;
        else if (a == "URL")
            a = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    }
    QCOMPARE(runner.calls.size(), 1);
    QCOMPARE(runner.calls.first().first, program);
    QCOMPARE(runner.calls.first().second, arguments);
    // Nothing is reloaded.
    QCOMPARE(dialog.sheet()->stationCount(), 2);
}

void TestLoadingSheet::dialogSlotsTrace()
{
    WorkDir dir;
    QVERIFY(QDir().mkpath("aircraft"));
    QVERIFY(dir.write("aircraft/example.ad", kExampleAircraft));
    ScriptedPrompts prompts;
    RecordingRunner runner;
    MassBalanceDlg dialog(prompts, runner);
    prompts.clear();

    // No current aircraft: Edit starts nothing.
    dialog.editButton()->click();
    QVERIFY(runner.calls.isEmpty());

    prompts.answerFile("aircraft/example.ad");
    StdoutCapture capture;
    dialog.sheet()->aircraftButton()->click();
    QVERIFY(QMetaObject::invokeMethod(&dialog, "print"));
    const QByteArray printed = capture.finish();
    QVERIFY(printed.contains("MassBalanceDlg::aircraftChanged\n"));
    QVERIFY(printed.contains("MassBalanceDlg::print\n"));
    QCOMPARE(lastUsedAd(), QString("aircraft/example.ad"));
}

int RunLoadingSheetTests(int argc, char **argv)
{
    TestLoadingSheet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loadingsheet.moc"
