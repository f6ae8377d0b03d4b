// The preferences: the five lists and their keys, the coordinate style's
// one default, the vector layer lists and the switch of exactly the layer
// an entry shows, the settings file in the editor, and a missing settings
// file.

#include "cinifile.h"
#include "mapsettings.h"
#include "preferencelists.h"
#include "recordingrunner.h"
#include "scriptedprompts.h"
#include "stdoutcapture.h"
#include "tabdialog.h"
#include "tst_tools.h"
#include "vectorlayerlists.h"
#include "workdir.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// A relative name, resolved against the current directory. The tests therefore make their WorkDir
// before anything reads or writes the settings.
const QString kIni = QStringLiteral("velm.ini");

// Loads the file anew on each call, so the answer is what has reached the disk and not what a
// dialog holds in memory. The fallback text tells a missing key from an empty one or from "0".
QString value(const QString &section, const QString &key)
{
    CIniFile ini(kIni);
    ini.Load();
    return ini.GetString(section, key, QStringLiteral("<none>"));
}

// The entries from top to bottom, so a comparison checks the order as well as the contents.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Also records the desktop opener instead of starting it.
class OpenerRecordingRunner : public RecordingRunner
{
public:
    // Reports success so that the dialog takes the file as opened, while the URL is only kept for
    // the test to look at.
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// Layers with the two faults in them: "coast" inside "coastline", and the
// same names in both families. Section 24 lies beyond the listed layers.
const QByteArray kLayers = "[StaticVector_1]\r\nFileName=coast\r\nActive=0\r\n"
                           "[StaticVector_2]\r\nFileName=coastline\r\nActive=0\r\n"
                           "[StaticVector_3]\r\nFileName=airspace\r\nActive=1\r\n"
                           "[StaticVector_4]\r\nFileName=\r\nActive=1\r\n"
                           "[StaticVector_24]\r\nFileName=far\r\nActive=1\r\n"
                           "[Esri_1]\r\nFileName=coast\r\nActive=0\r\n"
                           "[Esri_3]\r\nFileName=airspace\r\nActive=1\r\n"
                           "[Esri_23]\r\nFileName=rivers\r\nActive=0\r\n";

// The order here is the order of the digits in the expected strings of the layer tests. With the
// file above as written, they begin as 0,0,1,0,1.
const QStringList kSections = {"StaticVector_1", "StaticVector_2", "StaticVector_3", "Esri_1", "Esri_3"};

QString actives()
{
    QStringList out;
    for (const QString &s : kSections)
        out << value(s, "Active");
    return out.join(',');
}

// The dialog under test together with what it is given by reference. The dialog is declared last,
// so it is destroyed before the prompts and the runner it uses. The reload callback captures this
// object's address, so the object must stay where it was built.
struct Dialog
{
    ScriptedPrompts prompts;
    OpenerRecordingRunner runner;
    int reloads = 0;
    std::unique_ptr<TabDialog> dialog;

    Dialog()
        : dialog(std::make_unique<TabDialog>(prompts, runner, kIni, [this] { ++reloads; }, nullptr,
                                             "preferences"))
    {
    }
    // Looks through the whole tree below the dialog by object name and gives null if there is no
    // such child of that type.
    template <typename T> T *child(const QString &name) const { return dialog->findChild<T *>(name); }
};

} // namespace

// The tests that need settings write a file of their own and then open a dialog on it. The file
// must be there before the dialog is built if its contents are to be shown, and WorkDir is
// declared first so that it outlives the dialog.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void tabs();
    void listsShowTheSettings_data();
    void listsShowTheSettings();
    void listsWriteTheirKeys_data();
    void listsWriteTheirKeys();
    void styleSaysItWaitsForTheNextStart();
    void unwritableSettingsAreReported();
    void missingSettingsFile();
    void layerLists();
    void layerSwitch_data();
    void layerSwitch();
    void movingALayerSwitchesItAndReloads();
    void moveWithoutCurrentEntryDoesNothing();
    void startupScriptOpensTheSettingsInTheEditor();
    void startupScriptWithoutSettingsFile();
};

void TestPreferences::tabs()
{
    WorkDir dir;
    QVERIFY(dir.write(kIni, "[Prefs]\r\nOwner=J. Bloggs\r\n"));
    Dialog d;
    QTabWidget *tabs = d.dialog->tabs();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("General"));
    QCOMPARE(tabs->tabText(1), QString("Configuration"));
    QCOMPARE(tabs->tabText(2), QString("Vector Data"));
    QCOMPARE(d.child<QLabel>("ownerName")->text(), QString("J. Bloggs"));
    QVERIFY(d.dialog->isSizeGripEnabled());
    // One button, OK: every change is already written.
    const auto buttons = d.dialog->findChildren<QPushButton *>();
    QStringList dialogButtons;
    for (QPushButton *b : buttons) {
        // Buttons on the pages are left out, so what remains is the dialog's own row. The & that
        // marks a shortcut is taken out of the text before comparing.
        if (!tabs->isAncestorOf(b))
            dialogButtons << b->text().remove('&');
    }
    QCOMPARE(dialogButtons, QStringList{"OK"});
}

void TestPreferences::listsShowTheSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("shown");

    QTest::newRow("style 3") << QByteArray("[Prefs]\r\nLookAndFeel=3\r\n") << "Style" << 3;
    // An empty array means that no file is written at all, unlike the last row, where the file
    // exists but lacks the key.
    QTest::newRow("style absent") << QByteArray() << "Style" << 0;
    // An index outside the list, above or below, falls back to the first entry instead of leaving
    // the list without a choice.
    QTest::newRow("style beyond the list") << QByteArray("[Prefs]\r\nLookAndFeel=9\r\n") << "Style" << 0;
    QTest::newRow("wheel 2") << QByteArray("[Prefs]\r\nMouseWheel=2\r\n") << "MouseWheel" << 2;
    QTest::newRow("wheel -1") << QByteArray("[Prefs]\r\nMouseWheel=-1\r\n") << "MouseWheel" << 0;
    QTest::newRow("wide airspace") << QByteArray("[Prefs]\r\nbAirPenWide=1\r\n") << "AirspaceLineStyle" << 1;
    QTest::newRow("buffered") << QByteArray("[Prefs]\r\niPaintCache=1\r\n") << "DrawingStyle" << 1;
    QTest::newRow("decimal degrees") << QByteArray("[Spatial]\r\nbDisplayDMS=0\r\n") << "LatLonStyle" << 0;
    QTest::newRow("dms") << QByteArray("[Spatial]\r\nbDisplayDMS=1\r\n") << "LatLonStyle" << 1;
    // The one list whose default is not the first entry: without the key it shows 1, degrees,
    // minutes and seconds.
    QTest::newRow("coordinate style absent") << QByteArray("[Prefs]\r\n") << "LatLonStyle" << 1;
}

void TestPreferences::listsShowTheSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, list);
    QFETCH(int, shown);
    WorkDir dir;
    if (!ini.isEmpty())
        QVERIFY(dir.write(kIni, ini));
    Dialog d;
    QCOMPARE(d.child<QComboBox>(list)->currentIndex(), shown);
    // The coordinate style shows what the map itself reads from the file.
    if (list == "LatLonStyle")
        QCOMPARE(LoadMapSettings(kIni).displayDMS, shown == 1);
}

void TestPreferences::listsWriteTheirKeys_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");

    // End chooses the last entry, as the pilot would.
    QTest::newRow("style") << "Style" << "Prefs" << "LookAndFeel" << "4";
    QTest::newRow("lat/lon") << "LatLonStyle" << "Spatial" << "bDisplayDMS" << "1";
    QTest::newRow("airspace line") << "AirspaceLineStyle" << "Prefs" << "bAirPenWide" << "1";
    QTest::newRow("mouse wheel") << "MouseWheel" << "Prefs" << "MouseWheel" << "2";
    QTest::newRow("drawing") << "DrawingStyle" << "Prefs" << "iPaintCache" << "1";
}

void TestPreferences::listsWriteTheirKeys()
{
    QFETCH(QString, list);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, written);
    WorkDir dir;
    const QStringList keys = {"Prefs/LookAndFeel", "Spatial/bDisplayDMS", "Prefs/bAirPenWide", "Prefs/MouseWheel",
                              "Prefs/iPaintCache"};
    // All keys start at 0 and no expected value is 0, so both a change that is not written and one
    // that lands under a wrong key are seen.
    QVERIFY(dir.write(kIni, "[Prefs]\r\nLookAndFeel=0\r\nbAirPenWide=0\r\nMouseWheel=0\r\niPaintCache=0\r\n"
                            "[Spatial]\r\nbDisplayDMS=0\r\n"));
    Dialog d;
    auto *combo = d.child<QComboBox>(list);
    QVERIFY(combo);
    StdoutCapture out;
    // A real key press, because setting the index from code need not take the path of a choice
    // made by the user.
    QTest::keyClick(combo, Qt::Key_End);
    const QByteArray printed = out.finish();
    QVERIFY2(printed.contains("sel = " + written.toLatin1()), printed.constData());
    for (const QString &k : keys) {
        const QString s = k.section('/', 0, 0);
        const QString name = k.section('/', 1);
        // The changed key must have its new value and the four others must still be 0. For "mouse
        // wheel", Prefs/MouseWheel is 2 and Prefs/LookAndFeel stays 0.
        QCOMPARE(value(s, name), s == section && name == key ? written : QString("0"));
    }
}

void TestPreferences::styleSaysItWaitsForTheNextStart()
{
    WorkDir dir;
    Dialog d;
    // There is no settings file, so the list starts at 0 and one step down writes 1. The message
    // is asked for through the scripted prompts, so no real message box stops the test.
    QTest::keyClick(d.child<QComboBox>("Style"), Qt::Key_Down);
    QCOMPARE(value("Prefs", "LookAndFeel"), QString("1"));
    QCOMPARE(d.prompts.asked().size(), 1);
    const ScriptedPrompts::Asked &asked = d.prompts.asked().first();
    QCOMPARE(asked.kind, Prompts::Kind::Information);
    QCOMPARE(asked.parent, d.dialog.get());
    QCOMPARE(asked.caption, QString("Velmora"));
    QCOMPARE(asked.text, QString("Style will become active next \n time the application is started"));
    // The other lists say nothing.
    d.prompts.clear();
    QTest::keyClick(d.child<QComboBox>("MouseWheel"), Qt::Key_Down);
    QVERIFY(d.prompts.asked().isEmpty());
}

void TestPreferences::unwritableSettingsAreReported()
{
    WorkDir dir;
    // A folder where the file should be: nothing can replace it.
    QVERIFY(QDir().mkdir(kIni));
    Dialog d;
    QTest::keyClick(d.child<QComboBox>("DrawingStyle"), Qt::Key_Down);
    // One failed write gives one warning; for this list there is no other message to expect.
    QCOMPARE(d.prompts.asked().size(), 1);
    QCOMPARE(d.prompts.asked().first().kind, Prompts::Kind::Warning);
    QVERIFY(d.prompts.asked().first().text.contains("could not be written"));
}

void TestPreferences::missingSettingsFile()
{
    WorkDir dir;
    Dialog d;
    QCOMPARE(d.child<QComboBox>("Style")->currentIndex(), 0);
    QCOMPARE(d.child<QComboBox>("DrawingStyle")->currentIndex(), 0);
    QCOMPARE(d.child<QLabel>("ownerName")->text(), QString("Owner"));
    QCOMPARE(d.child<QListWidget>("available")->count(), 0);
    QCOMPARE(d.child<QListWidget>("selected")->count(), 0);
    // Opening the dialog only reads. The file must not appear until something is changed, so this
    // check has to come before the key press.
    QVERIFY(!QFileInfo::exists(kIni));
    // The first change makes the file.
    QTest::keyClick(d.child<QComboBox>("MouseWheel"), Qt::Key_Down);
    QCOMPARE(value("Prefs", "MouseWheel"), QString("1"));
}

void TestPreferences::layerLists()
{
    WorkDir dir;
    QVERIFY(dir.write(kIni, kLayers));
    const VectorLayerLists lists = LoadVectorLayerLists(kIni);
    // Sorted; shapefile layers numbered 25..47; no empty names; nothing
    // from section 24 on.
    QCOMPARE(lists.available, (QStringList{"01: coast", "02: coastline", "25: coast", "47: rivers"}));
    QCOMPARE(lists.selected, (QStringList{"03: airspace", "27: airspace"}));

    Dialog d;
    QCOMPARE(texts(d.child<QListWidget>("available")), lists.available);
    QCOMPARE(texts(d.child<QListWidget>("selected")), lists.selected);
}

void TestPreferences::layerSwitch_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("result");
    // Active of StaticVector_1, _2, _3, Esri_1, Esri_3 afterwards.
    QTest::addColumn<QString>("after");

    // The results travel as ints, a type that the test table and the failure messages handle
    // without further registration.
    const int switched = int(LayerSwitch::Switched);
    const int none = int(LayerSwitch::NoSuchLayer);
    // Number and name must both match. "01: coast" changes the first digit and leaves Esri_1, the
    // fourth, at 0, though its file has the same name; "25: coast" does the reverse, as 25 - 24 =
    // 1.
    QTest::newRow("static layer, a shapefile has its name") << "01: coast" << true << switched << "1,0,1,0,1";
    QTest::newRow("shapefile, a static layer has its name") << "25: coast" << true << switched << "0,0,1,1,1";
    QTest::newRow("name containing another layer's name") << "02: coastline" << true << switched << "0,1,1,0,1";
    QTest::newRow("static layer off") << "03: airspace" << false << switched << "0,0,0,0,1";
    QTest::newRow("shapefile off") << "27: airspace" << false << switched << "0,0,1,0,0";
    // 24 lies between the two families, 1..23 and 25..47, even though the file does have a
    // StaticVector_24 section.
    QTest::newRow("number 24 names no layer") << "24: coast" << true << none << "0,0,1,0,1";
    QTest::newRow("number beyond 47") << "48: coast" << true << none << "0,0,1,0,1";
    // Section 1 exists but holds "coast", so the entry no longer describes it and nothing is
    // switched. An exact comparison is needed, since "coastline" contains "coast".
    QTest::newRow("section's file renamed meanwhile") << "01: coastline" << true << none << "0,0,1,0,1";
    QTest::newRow("no number") << "coast" << true << none << "0,0,1,0,1";
}

void TestPreferences::layerSwitch()
{
    QFETCH(QString, entry);
    QFETCH(bool, on);
    QFETCH(int, result);
    QFETCH(QString, after);
    WorkDir dir;
    QVERIFY(dir.write(kIni, kLayers));
    QCOMPARE(int(SetVectorLayerActive(kIni, entry, on)), result);
    QCOMPARE(actives(), after);
    // A section that was not switched must come through the rewriting of the file intact.
    QCOMPARE(value("Esri_23", "FileName"), QString("rivers"));
}

void TestPreferences::movingALayerSwitchesItAndReloads()
{
    WorkDir dir;
    QVERIFY(dir.write(kIni, kLayers));
    Dialog d;
    auto *available = d.child<QListWidget>("available");
    auto *selected = d.child<QListWidget>("selected");

    available->setCurrentRow(1);  // "02: coastline"
    StdoutCapture out;
    // This button moves the current entry from the available to the selected list, and but1 moves
    // it back. The entry is printed first, then sorted into the other list, written to the file
    // and followed by one reload.
    d.child<QPushButton>("but2")->click();
    QVERIFY(out.finish().startsWith("02: coastline\n"));
    QCOMPARE(texts(available), (QStringList{"01: coast", "25: coast", "47: rivers"}));
    QCOMPARE(texts(selected), (QStringList{"02: coastline", "03: airspace", "27: airspace"}));
    QCOMPARE(actives(), QString("0,1,1,0,1"));
    QCOMPARE(d.reloads, 1);

    // Row 2 because the layer moved before has been sorted in at the top and pushed this one down
    // from row 1.
    selected->setCurrentRow(2);  // "27: airspace"
    d.child<QPushButton>("but1")->click();
    QCOMPARE(texts(available), (QStringList{"01: coast", "25: coast", "27: airspace", "47: rivers"}));
    QCOMPARE(texts(selected), (QStringList{"02: coastline", "03: airspace"}));
    QCOMPARE(actives(), QString("0,1,1,0,0"));
    QCOMPARE(d.reloads, 2);

    // Opened again, the dialog shows what was written.
    Dialog again;
    // A second dialog has nothing but the file to go by, so equal lists show that the first one
    // kept no change to itself.
    QCOMPARE(texts(again.child<QListWidget>("selected")), texts(selected));
}

void TestPreferences::moveWithoutCurrentEntryDoesNothing()
{
    WorkDir dir;
    QVERIFY(dir.write(kIni, kLayers));
    const QByteArray before = dir.read(kIni);
    Dialog d;
    // Clears any current entry the dialog may have set on opening, so that both buttons have
    // nothing to move.
    d.child<QListWidget>("available")->setCurrentItem(nullptr);
    d.child<QListWidget>("selected")->setCurrentItem(nullptr);
    d.child<QPushButton>("but2")->click();
    d.child<QPushButton>("but1")->click();
    QCOMPARE(d.child<QListWidget>("available")->count(), 4);
    QCOMPARE(d.child<QListWidget>("selected")->count(), 2);
    // Compared byte for byte: even rewriting the file with the same values in another layout would
    // count as a change.
    QCOMPARE(dir.read(kIni), before);
    QCOMPARE(d.reloads, 0);
}

void TestPreferences::startupScriptOpensTheSettingsInTheEditor()
{
    WorkDir dir;
    QVERIFY(dir.write(kIni, "[Prefs]\r\nEditor=myedit --new-window\r\n"));
    Dialog d;
    d.child<QPushButton>("but3")->click();
    QCOMPARE(d.runner.calls.size(), 1);
    QCOMPARE(d.runner.calls.first().first, QString("myedit"));
    // The setting is split into the program and its arguments, and the file comes last, as an
    // absolute path, so it does not depend on the directory the editor runs in.
    QCOMPARE(d.runner.calls.first().second, (QStringList{"--new-window", QDir(dir.path()).absoluteFilePath(kIni)}));
    QVERIFY(d.runner.opened.isEmpty());
}

void TestPreferences::startupScriptWithoutSettingsFile()
{
    WorkDir dir;
    Dialog d;
    d.child<QPushButton>("but3")->click();
    // Created empty, then handed to the desktop's opener.
    QVERIFY(QFileInfo::exists(kIni));
    QVERIFY(d.runner.calls.isEmpty());
    QCOMPARE(d.runner.opened, QList<QUrl>{QUrl::fromLocalFile(QDir(dir.path()).absoluteFilePath(kIni))});
}

int RunPreferencesTests(int argc, char **argv)
{
    TestPreferences t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_preferences.moc"
