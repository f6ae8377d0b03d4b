// The "ICAO Flight Notification" form: its widgets, the values it hands
// on, the prefill, and its Produce and NAIPS buttons through the prompts.

#include "blankform.h"
#include "detailsfile.h"
#include "flightplansettings.h"
#include "formlayout.h"
#include "notificationtestutil.h"
#include "notificationtext.h"
#include "scriptedprompts.h"
#include "uiflightnotificationdlg.h"
#include "workdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

QLineEdit *edit(QWidget &form, const char *name)
{
    return form.findChild<QLineEdit *>(name);
}

QString buddyText(QWidget &form, QWidget *field)
{
    for (QLabel *label : form.findChildren<QLabel *>()) {
        if (label->buddy() == field)
            return label->text();
    }
    return "<no label>";
}

QStringList items(QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

} // namespace

class TestFormDialog : public QObject
{
    Q_OBJECT

private slots:
    void formAndTabs();
    void fieldsLabelsAndInitialTexts_data();
    void fieldsLabelsAndInitialTexts();
    void choiceLists_data();
    void choiceLists();
    void valuesAfterTyping();
    void rememberedFieldsAreOneLine_data();
    void rememberedFieldsAreOneLine();
    void prefillFourWaypoints();
    void produceAccepts();
    void missingBlankPictureIsReported();
    void textThatDidNotFitIsReported();
    void naipsWritesTheDetailsFile();
    void naipsCancelledOrUnwritable();
};

void TestFormDialog::formAndTabs()
{
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    QCOMPARE(form.objectName(), QString("uiFlightNotificationDlg"));
    QCOMPARE(form.windowTitle(), QString("ICAO Flight Notification"));
    QVERIFY(form.isSizeGripEnabled());
    QVERIFY(form.width() >= 631 && form.height() >= 373);
    QVERIFY(form.width() >= form.minimumSizeHint().width() && form.height() >= form.minimumSizeHint().height());
    auto *tabs = form.findChild<QTabWidget *>();
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, (QStringList{"General", "Route", "Other", "Supp"}));
    QCOMPARE(form.findChild<QPushButton *>("btnNaips")->text(), QString("NAIPS"));
    QCOMPARE(form.findChild<QPushButton *>("btnPrint")->text(), QString("Produce"));
    QCOMPARE(form.findChild<QPushButton *>("btnDismiss")->text(), QString("Dismiss"));
    QVERIFY(!form.findChild<QPushButton *>("btnNaips")->isEnabled());
    QVERIFY(form.findChild<QCheckBox *>("cbAntiAlias")->isChecked());
    QCOMPARE(form.findChild<QCheckBox *>("cbAntiAlias")->text(), QString("Anti Alias"));
    QVERIFY(edit(form, "newRules_16"));
    QVERIFY(!edit(form, "atsRoute_17"));

    uiFlightNotificationDlg named(prompts, nullptr, "FlightNotification", true);
    QCOMPARE(named.objectName(), QString("FlightNotification"));
    QVERIFY(named.isModal());
    named.setClientFolder("client");
    QVERIFY(named.findChild<QPushButton *>("btnNaips")->isEnabled());

    // Dismiss rejects the form.
    form.show();
    QTest::mouseClick(form.findChild<QPushButton *>("btnDismiss"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(!form.isVisible());
}

void TestFormDialog::fieldsLabelsAndInitialTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mask");
    QTest::newRow("AircraftId") << "AircraftId" << "Aircraft Id" << "VH-ABC" << "";
    QTest::newRow("NumberOfAircraft") << "NumberOfAircraft" << "Number of Aircraft" << "1" << "";
    // Qt reports the mask "##:##; " without its default blank character.
    QTest::newRow("ETD") << "ETD" << "ETD" << ":" << "##:##";
    QTest::newRow("TotalEET") << "TotalEET" << "Total EET" << ":" << "##:##";
    QTest::newRow("Endurance") << "Endurance" << "Endurance:" << ":" << "##:##";
    QTest::newRow("InitCruiseSpeed") << "InitCruiseSpeed" << "Initial Cruising Speed" << "" << "";
    QTest::newRow("SEL") << "SEL" << "SEL/:" << "" << "";
    QTest::newRow("ToAtnsUnit") << "ToAtnsUnit" << "To ATNS Unit" << "CENSAR" << "";
    QTest::newRow("AircraftColorAndMarkings") << "AircraftColorAndMarkings" << "Aircraft Color\nand Markings:" << ""
                                              << "";
    QTest::newRow("atsRoute_0") << "atsRoute_0" << "<no label>" << "DCT" << "";
    QTest::newRow("atsRoute_1") << "atsRoute_1" << "<no label>" << "" << "";
}

void TestFormDialog::fieldsLabelsAndInitialTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, mask);
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    QLineEdit *field = edit(form, name.toLatin1());
    QVERIFY(field);
    QCOMPARE(buddyText(form, field), label);
    QCOMPARE(field->text(), text);
    QCOMPARE(field->inputMask(), mask);
}

void TestFormDialog::choiceLists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("FlightRules") << "FlightRules"
                                 << QStringList{"I - IFR", "V - VFR", "Y - IFR then VFR", "Z - VFR then IFR"};
    QTest::newRow("TypeOfFlight") << "TypeOfFlight"
                                  << QStringList{"S - Scheduled", "N - Non Scheduled", "G - General Aviation",
                                                 "M - Miltary", "X - Other"};
    QTest::newRow("WakeTurbulenceCategory") << "WakeTurbulenceCategory"
                                            << QStringList{"L - Light", "M - Medium", "H - Heavy"};
    QTest::newRow("SSREquip") << "SSREquip" << QStringList{"N - None", "A - Mode A", "C - Mode A + C", "S - Mode S"};
    QTest::newRow("ForNNNat") << "ForNNNat" << QStringList{"ARR", "DEP"};
    QTest::newRow("DinghiesCovered") << "DinghiesCovered" << QStringList{"YES", "NO"};
    QTest::newRow("PER") << "PER" << QStringList{};
}

void TestFormDialog::choiceLists()
{
    QFETCH(QString, name);
    QFETCH(QStringList, choices);
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    auto *combo = form.findChild<QComboBox *>(name);
    QVERIFY(combo);
    QCOMPARE(items(combo), choices);
    // languageChange keeps the pilot's choice.
    combo->setCurrentIndex(int(choices.size()) - 1);
    form.languageChange();
    QCOMPARE(combo->currentIndex(), int(choices.size()) - 1);
}

void TestFormDialog::valuesAfterTyping()
{
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    form.show();
    QTest::keyClicks(edit(form, "ETD"), "0930");
    form.findChild<QComboBox *>("FlightRules")->setCurrentIndex(1);
    for (const char *box : {"NavComEquipO", "NavComEquipG", "NavComEquipS", "NavComEquipD"})
        form.findChild<QCheckBox *>(box)->setChecked(true);
    edit(form, "sigPoint_3")->setText("TESAT");
    form.findChild<QPlainTextEdit *>("SuppRemarks")->setPlainText("NIL");
    form.findChild<QCheckBox *>("LifeJacketsUHF")->setChecked(true);
    form.findChild<QCheckBox *>("cbAntiAlias")->setChecked(false);

    const NotificationForm v = form.values();
    QCOMPARE(v.etd, QString("09:30"));
    QCOMPARE(v.totalEet, QString());   // nothing typed: not the mask's ":"
    QCOMPARE(v.flightRules, QString("V - VFR"));
    QCOMPARE(navComLetters(v.navComChecked), QString("SDGO"));
    QCOMPARE(v.route[3].sigPoint, QString("TESAT"));
    QCOMPARE(v.route[0].atsRoute, QString("DCT"));
    QCOMPARE(v.suppRemarks, QString("NIL"));
    QVERIFY(v.lifeJacketsUhf && !v.lifeJacketsVhf);
    QCOMPARE(v.forNNNat, QString("ARR"));
    QCOMPARE(v.toAtnsUnit, QString("CENSAR"));
    QVERIFY(!v.antiAlias);
}

void TestFormDialog::rememberedFieldsAreOneLine_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("aircraft id, pasted section") << "AircraftId" << "VH-ABC\n[Prefs]\nEditor=x" << "VH-ABC [Prefs] Editor=x";
    QTest::newRow("type, CR LF") << "AircraftType" << "PA28\r\n" << "PA28  ";
    QTest::newRow("pilot, lone CR") << "PilotInCommand" << "A\rB" << "A B";
    QTest::newRow("phone, plain") << "ContactPhoneNumber" << "555 1234" << "555 1234";
}

// The six remembered fields are handed on without line breaks.
void TestFormDialog::rememberedFieldsAreOneLine()
{
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    QLineEdit *line = edit(form, field.toLatin1().constData());
    QVERIFY(line);
    line->setText(pasted);
    const FlightPlanSettings values = form.flightPlanSettings();
    const QString got = field == "AircraftId"       ? values.aircraftId
                        : field == "AircraftType"   ? values.aircraftType
                        : field == "PilotInCommand" ? values.pilotInCommand
                                                    : values.contactPhoneNumber;
    QCOMPARE(got, kept);
}

void TestFormDialog::prefillFourWaypoints()
{
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    form.applyRoutePrefill(routePrefill(resultOf({"P1", "P2", "P3", "P4"}, "01:35"), 4));
    const NotificationForm v = form.values();
    QCOMPARE(v.departure, QString("P1"));
    QCOMPARE(v.dep, QString("P1"));
    QCOMPARE(v.destination, QString("P4"));
    QCOMPARE(v.dest, QString("P4"));
    QCOMPARE(v.forNNNatMMMM, QString("P4"));
    QCOMPARE(v.totalEet, QString("01:35"));
    QCOMPARE(v.route[0].sigPoint, QString("P2"));
    QCOMPARE(v.route[1].sigPoint, QString("P3"));
    QCOMPARE(v.route[0].atsRoute, QString("DCT"));
    QCOMPARE(v.route[1].atsRoute, QString("DCT"));
    QCOMPARE(v.route[2].atsRoute, QString());
    QCOMPARE(routeText(v), QString("DCT P2 DCT P3 ") + QString(15, ' '));

    // The details file has segments 1 to 3, the third without a point.
    WorkDir dir;
    QVERIFY(QDir().mkpath("client/details"));
    form.setClientFolder("client");
    prompts.answerFile("client/details/velm.dtl");
    form.naipsSlot();
    const QByteArray bytes = dir.read("client/details/velm.dtl");
    QVERIFY(bytes.contains("SEG=1\r\nATSCODE=DCT\r\nSIGPT=P2\r\n"));
    QVERIFY(bytes.contains("SEG=2\r\nATSCODE=DCT\r\nSIGPT=P3\r\n"));
    QVERIFY(bytes.contains("SEG=3\r\nATSCODE=\r\nSIGPT=\r\n"));
    QVERIFY(!bytes.contains("SEG=4"));
}

void TestFormDialog::produceAccepts()
{
    WorkDir dir;
    QString error;
    QVERIFY2(writeBlankFormFiles("html", &error), qPrintable(error));
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    form.show();
    QTest::mouseClick(form.findChild<QPushButton *>("btnPrint"), Qt::LeftButton);
    QVERIFY(prompts.asked().isEmpty());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const QImage out("html/7233-4_out.png");
    QCOMPARE(out.size(), FormLayout::kPictureSize);
    // The initial "VH-ABC" is on it, the blank picture is not.
    QVERIFY(out.copy(FormLayout::kAircraftId) != QImage("html/7233-4_1.png").copy(FormLayout::kAircraftId));
}

void TestFormDialog::missingBlankPictureIsReported()
{
    WorkDir dir;
    QVERIFY(QDir().mkdir("pictures"));
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    form.setHtmlFolder("pictures");
    form.show();
    form.findChild<QCheckBox *>("cbAntiAlias")->setChecked(false);
    QTest::mouseClick(form.findChild<QPushButton *>("btnPrint"), Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    const auto &box = prompts.asked().first();
    QCOMPARE(box.kind, Prompts::Kind::Warning);
    QCOMPARE(box.caption, QString("Velmora"));
    QVERIFY(box.parent == &form);
    QVERIFY2(box.text.contains("pictures/7233-4_0.png"), qPrintable(box.text));
    QVERIFY(form.isVisible());
    QVERIFY(form.result() != QDialog::Accepted);
    QVERIFY(!QFile::exists("pictures/7233-4_out.png"));
}

void TestFormDialog::textThatDidNotFitIsReported()
{
    WorkDir dir;
    QString error;
    QVERIFY2(writeBlankFormFiles("html", &error), qPrintable(error));
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    form.show();
    for (int k = 0; k < NotificationForm::kRouteRows; ++k) {
        edit(form, QString("atsRoute_%1").arg(k).toLatin1())->setText("W123");
        edit(form, QString("sigPoint_%1").arg(k).toLatin1())->setText(QString("LONGPOINT%1").arg(k));
    }
    QTest::mouseClick(form.findChild<QPushButton *>("btnPrint"), Qt::LeftButton);
    QCOMPARE(prompts.asked().size(), 1);
    const QString text = prompts.asked().first().text;
    QVERIFY2(text.startsWith("The form was produced, but this text did not fit on it and was not printed:\n"
                             "Route, after line 5: "),
             qPrintable(text));
    QVERIFY2(text.endsWith("W123 LONGPOINT16"), qPrintable(text));
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(QFile::exists("html/7233-4_out.png"));
}

void TestFormDialog::naipsWritesTheDetailsFile()
{
    WorkDir dir;
    QVERIFY(QDir().mkdir("client"));
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    form.setClientFolder("client");
    form.applyRoutePrefill(routePrefill(resultOf({"YSSY", "YSCB", "YMML"}, "02:41"), 3));
    form.show();
    edit(form, "PilotInCommand")->setText("NEWMAN");
    prompts.answerFile("trip.dtl");
    QTest::mouseClick(form.findChild<QPushButton *>("btnNaips"), Qt::LeftButton);

    QCOMPARE(prompts.asked().size(), 1);
    const auto &save = prompts.asked().first();
    QCOMPARE(save.what, QString("save"));
    QCOMPARE(save.text, QString("*.dtl"));
    QCOMPARE(save.dir, QString("client/details/velm.dtl"));
    QVERIFY(save.parent == &form);
    QCOMPARE(dir.read("trip.dtl"), detailsFileBytes(form.values(), 3));
    QVERIFY(dir.read("trip.dtl").contains("\r\nPIC=NEWMAN\r\n"));
    QVERIFY(form.isVisible());   // the form stays open
}

void TestFormDialog::naipsCancelledOrUnwritable()
{
    WorkDir dir;
    QVERIFY(QDir().mkdir("client"));
    ScriptedPrompts prompts;
    uiFlightNotificationDlg form(prompts);
    form.setClientFolder("client");
    form.naipsSlot();   // cancelled: nothing written, nothing said
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(QDir("client").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    prompts.clear();
    prompts.answerFile("client/details/velm.dtl");   // no details folder
    form.naipsSlot();
    QCOMPARE(prompts.asked().size(), 2);
    const auto &box = prompts.asked().last();
    QCOMPARE(box.kind, Prompts::Kind::Warning);
    QVERIFY2(box.text.startsWith("The details file client/details/velm.dtl could not be written: "),
             qPrintable(box.text));
}

int RunFormDialogTests(int argc, char **argv)
{
    TestFormDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formdialog.moc"
