#include "killfiles.h"
#include "workdir.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <cmath>

// A writer killed with SIGKILL at a random moment leaves every file it
// writes either as it was or as it was being written, never cut short or
// mixed.
class TestReliability : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLeavesOldOrNew_data();
    void killedWriterLeavesOldOrNew();
};

void TestReliability::killedWriterLeavesOldOrNew_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("settings file") << QStringLiteral("settings");
    QTest::newRow("route file") << QStringLiteral("route");
    QTest::newRow("airport page") << QStringLiteral("page");
    QTest::newRow("GPS waypoint table") << QStringLiteral("gpswpt");
}

void TestReliability::killedWriterLeavesOldOrNew()
{
    QFETCH(QString, name);
    constexpr int kKills = 200;
    KillFile file;
    QVERIFY(killFileFromName(name, file));
    WorkDir dir;
    QVERIFY(writeKillFile(file, 1, QStringLiteral("version1")));
    QVERIFY(writeKillFile(file, 0, QStringLiteral("target")));
    const QByteArray versions[] = {dir.read(QStringLiteral("target")), dir.read(QStringLiteral("version1"))};
    QVERIFY(!versions[0].isEmpty() && !versions[1].isEmpty() && versions[0].size() != versions[1].size());

    const QString target = QDir(dir.path()).filePath(QStringLiteral("target"));
    QRandomGenerator random(22);
    int seen[2] = {0, 0};
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess writer;
        writer.setStandardOutputFile(QProcess::nullDevice());
        writer.setReadChannel(QProcess::StandardError);
        writer.start(QStringLiteral(VELM_KILLWRITER), {name, target});
        QVERIFY2(writer.waitForStarted(10000), qPrintable(writer.errorString()));
        QVERIFY2(writer.waitForReadyRead(20000), qPrintable(writer.readAllStandardError()));
        // From 50 us to 100 ms, spread evenly on a log scale: a good share of
        // the kills land inside the first write and the others anywhere
        // later, whether a write takes a tenth of a millisecond or tens of
        // them (a sanitizer build, a busy disk).
        QThread::usleep(static_cast<unsigned long>(50.0 * std::pow(2000.0, random.generateDouble())));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const QByteArray now = dir.read(QStringLiteral("target"));
        const int version = now == versions[0] ? 0 : now == versions[1] ? 1 : -1;
        QVERIFY2(version >= 0, qPrintable(QStringLiteral("kill %1 left %2 bytes, neither version (%3 or %4 bytes)")
                                              .arg(kill).arg(now.size()).arg(versions[0].size())
                                              .arg(versions[1].size())));
        ++seen[version];
    }
    qInfo("%d kills: %d left version 0, %d version 1", kKills, seen[0], seen[1]);
    // Killed at random, the writer was caught after each of the two writes.
    QVERIFY2(seen[0] > 0 && seen[1] > 0, qPrintable(QStringLiteral("%1 / %2").arg(seen[0]).arg(seen[1])));
    // A kill between creating the temporary file and renaming it over the
    // target may leave that temporary behind ("target.XXXXXX"); nothing else
    // may appear.
    QStringList strays = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    strays.removeOne(QStringLiteral("target"));
    strays.removeOne(QStringLiteral("version1"));
    for (const QString &stray : std::as_const(strays))
        QVERIFY2(QRegularExpression(QStringLiteral("^target\\.\\w{6}$")).match(stray).hasMatch(), qPrintable(stray));
    if (!strays.isEmpty())
        qInfo("%lld temporary files left behind", static_cast<long long>(strays.size()));
}

QTEST_GUILESS_MAIN(TestReliability)
#include "tst_reliability.moc"
