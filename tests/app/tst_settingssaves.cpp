// Choices the program keeps in velm.ini when velm.ini cannot be written:
// each is reported naming the file and the reason, and a chosen aircraft
// is used all the same.

#include "appfixture.h"
#include "massbalancegadget.h"
#include "tripkit.h"
#include "uiflightnotificationdlg.h"
#include "workdir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

const QByteArray kStartAircraft = "[Options]\nName=Trainer A\nUnits=0\n"
                              "[LoadingSheet]\n0=Pilot,1000,80\n1=Main fuel,1200,100\n"
                              "[CGEnvelope]\n0=1000,100\n1=1000,300\n2=1200,300\n3=1200,100\n"
                              "[Performance]\nTAS=105\nFuelFlow=32\n";
const QByteArray kChosenAircraft = "[Options]\nName=Tourer B\nUnits=1\n"
                              "[LoadingSheet]\n0=Empty,40,1600\n1=Fuel 53 gal,48,318\n"
                              "[CGEnvelope]\n0=35,1500\n1=35,2550\n2=47.3,2550\n3=47.3,1500\n"
                              "[Performance]\nTAS=120\nFuelFlow=9\n";

enum class SavedChoice { Aircraft, TripKit, Notification };

} // namespace

Q_DECLARE_METATYPE(SavedChoice)

class TestSettingsSaves : public QObject
{
    Q_OBJECT

private slots:
    void unwritableSettingsAreReported_data();
    void unwritableSettingsAreReported();
};

void TestSettingsSaves::unwritableSettingsAreReported_data()
{
    QTest::addColumn<SavedChoice>("choice");
    QTest::addColumn<QString>("told");
    QTest::newRow("aircraft") << SavedChoice::Aircraft << "The choice of aircraft could not be saved in velm.ini: ";
    QTest::newRow("trip kit") << SavedChoice::TripKit << "The trip kit's choices could not be saved in velm.ini: ";
    QTest::newRow("notification") << SavedChoice::Notification
                                  << "The flight notification's fields could not be saved in velm.ini: ";
}

void TestSettingsSaves::unwritableSettingsAreReported()
{
    QFETCH(SavedChoice, choice);
    QFETCH(QString, told);
    WorkDir dir;
    dir.write("wpt.csv", kWaypoints);
    QVERIFY(QDir().mkpath("aircraft"));
    QVERIFY(dir.write("default.ad", kStartAircraft));
    QVERIFY(dir.write("aircraft/b.ad", kChosenAircraft));
    // A folder where the file should be: no save can replace it.
    QVERIFY(QDir().mkdir("velm.ini"));
    Fixture f;
    QCOMPARE(f.window->massBalanceSheet()->aircraftButton()->text(), QString("Trainer A"));

    switch (choice) {
    case SavedChoice::Aircraft:
        f.prompts.answerFile("aircraft/b.ad");
        f.window->massBalanceSheet()->aircraftButton()->click();
        // The chosen aircraft is used all the same.
        QCOMPARE(f.window->massBalanceSheet()->aircraftButton()->text(), QString("Tourer B"));
        QCOMPARE(f.map.performance().tas, 120);
        break;
    case SavedChoice::TripKit:
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<TripKit *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->cbTripKit->setChecked(true);
            dialog->buttonCancel->click();
        });
        QVERIFY(f.invoke("print"));
        break;
    case SavedChoice::Notification:
        QTimer::singleShot(0, [] {
            auto *form = qobject_cast<uiFlightNotificationDlg *>(QApplication::activeModalWidget());
            QVERIFY(form);
            form->reject();
        });
        QVERIFY(f.invoke("flightplan"));
        break;
    }
    QVERIFY(!QApplication::activeModalWidget());
    QList<ScriptedPrompts::Asked> messages;
    for (const ScriptedPrompts::Asked &a : f.prompts.asked()) {
        if (a.what == "message")
            messages << a;
    }
    QCOMPARE(messages.size(), 1);
    const ScriptedPrompts::Asked asked = messages.first();
    QCOMPARE(asked.kind, Prompts::Kind::Warning);
    QVERIFY2(asked.text.startsWith(told), qPrintable(asked.text));
    QVERIFY2(asked.text.size() > told.size(), qPrintable(asked.text));   // the reason follows
}

int RunSettingsSaveTests(int argc, char **argv)
{
    TestSettingsSaves test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingssaves.moc"
