/*
 * Adds waypoints to a CSV file that several programs may share, giving each one an id. The lock is
 * taken before the file is read and held until the new content has replaced the old; otherwise two
 * programs could find the same highest id and hand out the same next one. The lock object releases
 * the lock on every return.
 */
#include "userwaypointfile.h"

#include <QFile>
#include <QElapsedTimer>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

#include <algorithm>

namespace UserWaypointFile {

namespace {

constexpr int kLockWaitMs = 10000;
constexpr int kLockRetryMs = 10;
// A lock older than this is left over by a program that ended without
// removing it.
constexpr int kStaleLockMs = 30000;

QString field(const QString &text)
{
    // Replacing separators one for one keeps each record on one line with seven columns and does
    // not lengthen the text after the cut.
    QString clean = text.left(kMaxFieldLength);
    for (QChar &c : clean) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return clean.trimmed();
}

QString line(const WaypointRecord &r, int id)
{
    const QStringList fields{QString::number(id),
                             field(r.icao),
                             field(r.info),
                             QString::number(r.elevation, 'f', 0),
                             QString::number(r.lat, 'f', 6),
                             QString::number(r.lon, 'f', 6),
                             QString::number(r.kind)};
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

// The highest id of the file's lines from kFirstId on; kFirstId - 1 when
// there is none.
int highestUserId(const QByteArray &bytes)
{
    // Starting one below kFirstId makes the first id given out kFirstId itself. Lines that do not
    // begin with a number, and the negative region and country records, do not count.
    int highest = kFirstId - 1;
    for (const QByteArray &l : bytes.split('\n')) {
        bool ok = false;
        const int id = l.left(l.indexOf(',')).trimmed().toInt(&ok);
        if (ok && id >= kFirstId)
            highest = std::max(highest, id);
    }
    return highest;
}

} // namespace

QString defaultPath()
{
    return QStringLiteral("user-wpt.csv");
}

QString append(const QString &path, const QList<WaypointRecord> &records, QList<int> *ids)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    // Asked again every few milliseconds: appends are short.
    QElapsedTimer waited;
    waited.start();
    while (!lock.tryLock(0)) {
        // Waiting helps only while somebody else holds the lock. Other errors, such as a folder
        // without write permission, are reported at once.
        if (lock.error() != QLockFile::LockFailedError)
            return QStringLiteral("cannot create %1.lock").arg(path);
        if (waited.hasExpired(kLockWaitMs))
            return QStringLiteral("another program holds %1.lock").arg(path);
        QThread::msleep(kLockRetryMs);
    }
    QByteArray bytes;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return existing.errorString();
        bytes = existing.readAll();
        existing.close();
        // Without this, the first new record would run on from an unfinished last line.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += '\n';
    } else {
        bytes = "-900001,_rgn,User waypoints,0,90.000000,0.000000,0\n"
                "-900002,_cnt,Imported,0,90.000000,0.000000,0\n";
    }
    // A file holding -900001 and 900000003 continues with 900000004.
    int next = highestUserId(bytes) + 1;
    QList<int> given;
    QString text;
    for (const WaypointRecord &r : records) {
        given << next;
        text += line(r, next++);
    }
    bytes += text.toLatin1();
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the old one only in commit, so a failure
    // at any of the three steps leaves the old content in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    // Handed over only after the commit, so that a caller never gets ids that are not in the file.
    if (ids)
        *ids = given;
    return QString();
}

} // namespace UserWaypointFile
