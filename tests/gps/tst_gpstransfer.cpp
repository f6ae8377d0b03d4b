// The transfer as the program runs it: the real velmora-gps started through
// the runner, a stand-in for GPSBabel that fails on chosen devices or never
// ends, or a stand-in for the helper itself.

#include "cinifile.h"
#include "gpstestsupport.h"
#include "gpstransfer.h"
#include "runner.h"
#include "workdir.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// Checks GpsTransfer end to end: which serial ports it tries, which one it saves, what it reports,
// and which files and processes it leaves behind. Each test writes its settings in a WorkDir of
// its own before starting a transfer, and the outcome travels back as a QVariant inside the
// finished signal, which is why the type is declared to Qt here. Afterwards the evidence is read
// from disk: the ini file, the output file, and the process id that the never-ending receiver
// script leaves in babel.pid.
Q_DECLARE_METATYPE(GpsOutcome)

namespace {

// Starts children for real and notes each program and argument list.
class NotingRunner : public Runner
{
public:
    void startChild(QProcess &process, const QString &program, const QStringList &arguments) override
    {
        // Noted before the launch, so a program that fails to start is still in the list.
        calls.append(QStringList{program} + arguments);
        Runner::startChild(process, program, arguments);
    }
    QList<QStringList> calls;
};

QString iniValue(const QString &section, const QString &key)
{
    CIniFile ini(QStringLiteral("velm.ini"));
    ini.Load();
    return ini.GetString(section, key, QStringLiteral("<none>"));
}

// Runs one transfer to its end and returns how it ended.
GpsOutcome transfer(GpsTransfer &t, GpsTransferKind kind = GpsTransferKind::Track)
{
    // The spy is connected before the command is given, so no signal is missed. The wait below
    // counts only signals that arrive while it runs, so finished must come from the event loop and
    // not from inside runGpsCommand(). A refused start, a wait of over 60 seconds or a second
    // signal gives a default-constructed outcome.
    QSignalSpy spy(&t, &GpsTransfer::finished);
    if (!t.runGpsCommand(kind))
        return {};
    if (!spy.wait(60000) || spy.size() != 1)
        return {};
    return spy.first().first().value<GpsOutcome>();
}

using Status = GpsOutcome::Status;

} // namespace

class TestGpsTransfer : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy stores signal arguments as QVariants and needs the type registered at run time.
    // QTest calls this slot once, before the first test.
    void initTestCase() { qRegisterMetaType<GpsOutcome>(); }
    void portRetry_data();
    void portRetry();
    void helperGetsTheSettings();
    void timeoutStopsTheReceiver();
    void cancelStopsTheReceiver();
    void oneTransferAtATime();
    void helperFailures_data();
    void helperFailures();
};

// Port n stands for /dev/ttyS(n-1), so 5 is tried as /dev/ttyS4. After a failure the second try
// goes to port 1, or to port 2 if port 1 was the one that failed. The port that worked is saved: 5
// becomes 1 once /dev/ttyS0 answers.
void TestGpsTransfer::portRetry_data()
{
    QTest::addColumn<QString>("port");         // [Prefs] iSerialPort before ("": none)
    QTest::addColumn<QString>("device");       // [GPS] Device
    // Several devices are joined with "|"; "none" matches no device in these rows, so every one
    // answers.
    QTest::addColumn<QByteArray>("failing");   // devices the receiver does not answer on
    QTest::addColumn<QString>("gpx");
    QTest::addColumn<QStringList>("tried");
    QTest::addColumn<QString>("portAfter");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    const QString track = gpsFixture("two-tracks.gpx");
    QTest::newRow("1 works") << "1" << "" << QByteArray("none") << track << QStringList{"/dev/ttyS0"} << "1"
                             << int(Status::Done) << "";
    QTest::newRow("2 fails, 1 works") << "2" << "" << QByteArray("/dev/ttyS1") << track
                                      << QStringList{"/dev/ttyS1", "/dev/ttyS0"} << "1" << int(Status::Done) << "";
    QTest::newRow("5 fails, retried on 1") << "5" << "" << QByteArray("/dev/ttyS4") << track
                                           << QStringList{"/dev/ttyS4", "/dev/ttyS0"} << "1" << int(Status::Done)
                                           << "";
    QTest::newRow("no setting: 1, then 2") << "" << "" << QByteArray("/dev/ttyS0") << track
                                           << QStringList{"/dev/ttyS0", "/dev/ttyS1"} << "2" << int(Status::Done)
                                           << "";
    // The message names both devices but ends with the words of the second attempt only.
    QTest::newRow("both fail: unchanged")
        << "2" << "" << QByteArray("/dev/ttyS1|/dev/ttyS0") << track << QStringList{"/dev/ttyS1", "/dev/ttyS0"}
        << "2" << int(Status::Failed) << "No receiver answered on /dev/ttyS1 or /dev/ttyS0.\n\nno answer on /dev/ttyS0";
    // A device set by name overrides the port number and rules out the second try, so the
    // receiver's words stand alone in the message.
    QTest::newRow("device set: no retry")
        << "2" << "/dev/ttyUSB7" << QByteArray("/dev/ttyUSB7") << track << QStringList{"/dev/ttyUSB7"} << "2"
        << int(Status::Failed) << "no answer on /dev/ttyUSB7";
    // A receiver that answers with no data has not failed, so the other port is left alone and the
    // outcome has a status of its own.
    QTest::newRow("nothing received: no retry")
        << "2" << "" << QByteArray("none") << gpsFixture("empty.gpx") << QStringList{"/dev/ttyS1"} << "2"
        << int(Status::NothingReceived) << "The GPS unit sent no track points.";
}

void TestGpsTransfer::portRetry()
{
    QFETCH(QString, port);
    QFETCH(QString, device);
    QFETCH(QByteArray, failing);
    QFETCH(QString, gpx);
    WorkDir dir;
    // Without a port the key is left out altogether, which is how the "no setting" row differs
    // from an empty value.
    if (!port.isEmpty())
        setIni("Prefs", "iSerialPort", port);
    setIni("GPS", "Program", writeStandInBabel(failing, gpx));
    // Written even when empty: an empty Device has to count as not set, or the rows that rely on
    // the port number would never reach a serial port.
    setIni("GPS", "Device", device);

    Runner runner;
    GpsTransfer t(runner, VELM_GPS_HELPER, "velm.ini");
    const GpsOutcome outcome = transfer(t);

    QTEST(triedDevices(), "tried");
    QTEST(int(outcome.status), "status");
    QTEST(outcome.message, "message");
    QFETCH(QString, portAfter);
    // A row that starts without the setting may gain one only through success; otherwise the key
    // must still be absent.
    QCOMPARE(iniValue("Prefs", "iSerialPort"), port.isEmpty() && outcome.status != Status::Done ? "<none>" : portAfter);
    if (outcome.status == Status::Done) {
        QCOMPARE(outcome.file, QString("gps/trk.g7t"));
        QCOMPARE(fileBytes("gps/trk.g7t"), twoTracksG7t());
    }
}

void TestGpsTransfer::helperGetsTheSettings()
{
    WorkDir dir;
    const QString babel = writeStandInBabel("none", gpsFixture("waypoints.gpx"));
    setIni("GPS", "Program", babel);
    setIni("GPS", "Format", "magellan");
    setIni("GPS", "Device", "usb:");
    NotingRunner runner;
    GpsTransfer t(runner, VELM_GPS_HELPER, "velm.ini");
    QCOMPARE(int(transfer(t, GpsTransferKind::Waypoints).status), int(Status::Done));
    // Comparing the whole list also proves that one child was started. GPSBabel is absent from it
    // because the helper launches that itself, from the path given after --program.
    QCOMPARE(runner.calls, (QList<QStringList>{{VELM_GPS_HELPER, "--program", babel, "--format", "magellan",
                                                "--device", "usb:", "waypoints"}}));
}

void TestGpsTransfer::timeoutStopsTheReceiver()
{
    WorkDir dir;
    QDir().mkpath("gps");
    // An earlier download is put in place first, so the check at the end can show that a stopped
    // transfer does not overwrite it.
    dir.write("gps/trk.g7t", "N  OLD\n");
    setIni("GPS", "Program", writeEndlessBabel());
    setIni("GPS", "TimeoutSeconds", "1");
    Runner runner;
    GpsTransfer t(runner, VELM_GPS_HELPER, "velm.ini");
    QElapsedTimer clock;
    clock.start();
    const GpsOutcome outcome = transfer(t);
    QCOMPARE(int(outcome.status), int(Status::TimedOut));
    // The clock starts before the command, so it covers the whole run; with TimeoutSeconds at 1,
    // anything under 1000 ms means the transfer was stopped too early.
    QVERIFY(clock.elapsed() >= 1000);
    QCOMPARE(outcome.message, QString("The receiver did not finish within 1 seconds; the transfer was stopped."));
    QVERIFY(!t.isRunning());
    // GPSBabel went down with the helper, so the port is free again; the
    // earlier file is untouched and no retry was made on the other port.
    const qint64 pid = fileBytes("babel.pid").trimmed().toLongLong();
    // toLongLong() gives 0 for a missing or unreadable file, and looking for process 0 would prove
    // nothing.
    QVERIFY(pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 5000);
    QCOMPARE(fileBytes("gps/trk.g7t"), QByteArray("N  OLD\n"));
    QCOMPARE(iniValue("Prefs", "iSerialPort"), QString("<none>"));
}

void TestGpsTransfer::cancelStopsTheReceiver()
{
    WorkDir dir;
    setIni("Prefs", "iSerialPort", "2");
    setIni("GPS", "Program", writeEndlessBabel());
    Runner runner;
    GpsTransfer t(runner, VELM_GPS_HELPER, "velm.ini");
    QSignalSpy spy(&t, &GpsTransfer::finished);
    QVERIFY(t.runGpsCommand(GpsTransferKind::Route));
    // Once the pid file has content the receiver is really running. Cancelling sooner might only
    // catch the helper before it had started anything.
    QTRY_VERIFY_WITH_TIMEOUT(!fileBytes("babel.pid").isEmpty(), 10000);
    t.cancel();
    // The signal has to arrive after cancel() has returned, since wait() does not count one that
    // came earlier.
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.size(), 1);
    const auto outcome = spy.first().first().value<GpsOutcome>();
    QCOMPARE(int(outcome.status), int(Status::Cancelled));
    QCOMPARE(outcome.message, QString("The transfer was cancelled."));
    QTRY_VERIFY_WITH_TIMEOUT(processGone(fileBytes("babel.pid").trimmed().toLongLong()), 5000);
    QVERIFY(!QFile::exists("g3/g3.rte"));
    QCOMPARE(iniValue("Prefs", "iSerialPort"), QString("2"));
    // Once ended, a cancel changes nothing and reports nothing.
    t.cancel();
    // Runs the event loop for a moment, so that a late or queued second signal would have the
    // chance to show up.
    QTest::qWait(50);
    QCOMPARE(spy.size(), 1);
}

void TestGpsTransfer::oneTransferAtATime()
{
    WorkDir dir;
    setIni("GPS", "Program", writeEndlessBabel());
    NotingRunner runner;
    // Created on the heap so the test can destroy it in mid-transfer, while the runner and the
    // work directory still exist.
    auto *t = new GpsTransfer(runner, VELM_GPS_HELPER, "velm.ini");
    QVERIFY(t->runGpsCommand(GpsTransferKind::Track));
    QVERIFY(!t->runGpsCommand(GpsTransferKind::Waypoints));
    // Still one call after the refused command: the refusal came before any second child was
    // started.
    QCOMPARE(runner.calls.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!fileBytes("babel.pid").isEmpty(), 10000);
    // Destroyed while running (the window closed): GPSBabel is stopped too.
    delete t;
    QTRY_VERIFY_WITH_TIMEOUT(processGone(fileBytes("babel.pid").trimmed().toLongLong()), 5000);
}

void TestGpsTransfer::helperFailures_data()
{
    QTest::addColumn<QByteArray>("helper");   // stand-in helper script; empty: a program that does not exist
    QTest::addColumn<QString>("message");
    // The messages are matched as substrings, because the system's own reason follows the colon
    // here.
    QTest::newRow("cannot start") << QByteArray() << "Cannot start ./no-such-helper: ";
    QTest::newRow("no file") << QByteArray("exit 0\n") << "The transfer wrote no file gps/trk.g7t.";
    // Exit status 0 is not enough for success: ": >" creates the file with zero bytes, and that is
    // reported separately from a file that is missing.
    QTest::newRow("empty file") << QByteArray("mkdir -p gps; : > gps/trk.g7t; exit 0\n")
                                << "The transfer wrote an empty file gps/trk.g7t.";
    QTest::newRow("own words") << QByteArray("echo 'GARMIN:Can not init /dev/ttyS0' >&2; exit 4\n")
                               << "GARMIN:Can not init /dev/ttyS0";
    // The shell kills itself with SIGKILL, so there is no exit code to report and no error text;
    // the message shows -1 instead.
    QTest::newRow("killed") << QByteArray("kill -9 $$\n") << " ended with status -1.";
}

void TestGpsTransfer::helperFailures()
{
    QFETCH(QByteArray, helper);
    QFETCH(QString, message);
    WorkDir dir;
    // With a device named there is no second try on another port, so each row sees the result of a
    // single helper run.
    setIni("GPS", "Device", "usb:");
    const QString program = helper.isEmpty() ? QString("./no-such-helper") : writeScript("helper.sh", helper);
    Runner runner;
    GpsTransfer t(runner, program, "velm.ini");
    const GpsOutcome outcome = transfer(t);
    QCOMPARE(int(outcome.status), int(Status::Failed));
    QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
    QVERIFY(!t.isRunning());
}

int RunGpsTransferTests(int argc, char **argv)
{
    TestGpsTransfer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gpstransfer.moc"
