#include "movementstore.h"

#include "movementdatabase.h"
#include "postgrescopywriter.h"
#include "sqlitefixwriter.h"
#include "sqlitehandle.h"
#include "sqlitesamplereader.h"
#include "trackingtime.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <optional>

#include <sqlite3.h>

const QString MovementStore::MovementCounter = QStringLiteral("movement_id_seq");
const QString MovementStore::TripCounter = QStringLiteral("trip_id_seq");

namespace {

// Rows per insert statement on PostgreSQL when its rows cannot be copied
// (the driver gives no libpq handle), where each statement is a round
// trip to the server. Other drivers take one row per statement.
constexpr int kRowsPerInsert = 64;

// Qt's SQLite driver waits this long for a lock unless told otherwise.
constexpr int kSqliteBusyTimeoutMs = 5000;

// Set on the driver of a connection closed because it was lost: the next
// call reopens it. Kept on the driver, which outlives every store and
// every close, so that the next command's store sees it.
const char kReopen[] = "velmoraReopenLostConnection";

// The stored date/time as UTC, whichever way the driver hands it back:
// text (SQLite, and PostgreSQL through to_char) or a date/time whose wall
// clock is the stored one (other drivers).
QDateTime readDateTime(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    return parseTrackingTimeText(value.toString());
}

} // namespace

MovementStore::MovementStore(QSqlDatabase db)
    : m_db(std::move(db))
{
    const QString driver = m_db.driverName();
    if (driver == QLatin1String("QSQLITE"))
        m_dialect = Dialect::Sqlite;
    else if (driver == QLatin1String("QPSQL"))
        m_dialect = Dialect::Postgres;
}

bool MovementStore::ready()
{
    m_lastError.clear();
    if (m_db.isOpen())
        return true;
    QSqlDriver *driver = m_db.driver();
    if (!driver || !driver->property(kReopen).toBool())
        return fail(QStringLiteral("The movement database is not open."));
    // Lost earlier: the server may be back. The connection keeps its
    // settings, so opening it again reaches the same database.
    if (!m_db.open()) {
        return fail(composeSqlError(m_db.lastError())
                    + QStringLiteral("\n\nThe database server cannot be reached. "
                                     "The connection is tried again with the next command."));
    }
    driver->setProperty(kReopen, QVariant());
    return true;
}

bool MovementStore::fail(const QString &text)
{
    m_lastError = text;
    return false;
}

bool MovementStore::fail(const QSqlError &error)
{
    m_lastError = composeSqlError(error);
    // The PostgreSQL driver closes a connection it finds broken; other
    // drivers say so in the error.
    if (m_db.isOpen() && !isConnectionLost(error))
        return false;
    m_db.close();
    if (QSqlDriver *driver = m_db.driver())
        driver->setProperty(kReopen, true);
    m_lastError += QStringLiteral("\n\nThe connection to the database server was lost. "
                                  "It is opened again with the next command.");
    return false;
}

qint64 MovementStore::getSeqId(const QString &counter, int count)
{
    if (!ready())
        return 0;
    // The column name is one of two fixed names, never outside text.
    if ((counter != MovementCounter && counter != TripCounter) || count < 1) {
        fail(QStringLiteral("No counter \"%1\" for %2 values").arg(counter).arg(count));
        return 0;
    }
    QSqlQuery q(m_db);
    if (m_dialect != Dialect::Generic) {
        // One statement: the row lock makes it atomic between programs.
        q.prepare(QStringLiteral("UPDATE ff_seq_id SET %1 = %1 + ? WHERE seq_id_id = 10000 RETURNING %1 - ?")
                      .arg(counter));
        q.addBindValue(count);
        q.addBindValue(count);
        if (!q.exec())
            return fail(q.lastError()), 0;
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // Other drivers: read and raise inside a transaction (the import's, or
    // one of our own).
    const bool own = m_db.transaction();
    q.prepare(QStringLiteral("UPDATE ff_seq_id SET %1 = %1 + ? WHERE seq_id_id = 10000").arg(counter));
    q.addBindValue(count);
    bool ok = q.exec() && q.numRowsAffected() == 1;
    qint64 first = 0;
    if (ok) {
        QSqlQuery read(m_db);
        read.prepare(QStringLiteral("SELECT %1 FROM ff_seq_id WHERE seq_id_id = 10000").arg(counter));
        ok = read.exec() && read.next();
        if (ok)
            first = read.value(0).toLongLong() - count;
        else
            fail(read.lastError());
    } else if (q.lastError().isValid()) {
        fail(q.lastError());
    }
    if (own) {
        if (ok)
            ok = m_db.commit();
        else
            m_db.rollback();
    }
    return ok ? first : 0;
}

bool MovementStore::insert(const std::vector<MovementFix> &fixes)
{
    if (!ready())
        return false;
    if (m_dialect == Dialect::Sqlite && SqliteFixWriter::usable(m_db)) {
        QString error;
        return SqliteFixWriter::insert(m_db, fixes, error) || fail(error);
    }
    if (m_dialect == Dialect::Postgres && PostgresCopyWriter::usable(m_db)) {
        QSqlError error;
        return PostgresCopyWriter::insert(m_db, fixes, error) || fail(error);
    }
    const int perStatement = m_dialect == Dialect::Postgres ? kRowsPerInsert : 1;
    const QString timeValue =
        m_dialect == Dialect::Postgres ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    // vehicle_id and status_id are always 0: constants of the statement.
    const QString row = QStringLiteral("(?, ?, 0, 0, ?, ?, %1, ?, ?, ?, ?, ?)").arg(timeValue);
    const auto statement = [&row](int rows) {
        QString s = QStringLiteral("INSERT INTO ff_movement (movement_id, device_id, vehicle_id, status_id, "
                                   "trip_id, dtg, datetime, rlat, rlon, course, speed, height) VALUES ");
        for (int i = 0; i < rows; ++i)
            s += (i ? QStringLiteral(", ") : QString()) + row;
        return s;
    };

    // One prepared statement for the full chunks, another for the last,
    // shorter one.
    QSqlQuery full(m_db);
    bool fullPrepared = false;
    std::optional<QSqlQuery> rest;
    std::size_t at = 0;
    while (at < fixes.size()) {
        const int rows = static_cast<int>(std::min<std::size_t>(perStatement, fixes.size() - at));
        if (rows < perStatement)
            rest.emplace(m_db);
        QSqlQuery &q = rows == perStatement ? full : *rest;
        if (rows < perStatement || !fullPrepared) {
            if (!q.prepare(statement(rows)))
                return fail(q.lastError());
            fullPrepared = fullPrepared || rows == perStatement;
        }
        int p = 0;
        for (int i = 0; i < rows; ++i) {
            const MovementFix &f = fixes[at + static_cast<std::size_t>(i)];
            q.bindValue(p++, f.movementId);
            q.bindValue(p++, f.deviceId);
            q.bindValue(p++, f.tripId);
            q.bindValue(p++, f.dtg);
            if (m_dialect == Dialect::Generic)
                q.bindValue(p++, trackingInstant(f.dtg));
            else
                q.bindValue(p++, trackingTimeText(f.dtg));
            q.bindValue(p++, f.lat);
            q.bindValue(p++, f.lon);
            q.bindValue(p++, f.course);
            q.bindValue(p++, f.speed);
            q.bindValue(p++, f.height);
        }
        if (!q.exec())
            return fail(q.lastError());
        at += static_cast<std::size_t>(rows);
    }
    return true;
}

bool MovementStore::beginTransaction(const Waiting &waiting)
{
    if (!ready())
        return false;
    if (m_dialect == Dialect::Generic) {
        if (!m_db.transaction())
            return fail(m_db.lastError());
        return true;
    }
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const std::optional<QSqlError> busy = tryImportLock();
        if (!busy)
            return true;
        if (!busy->isValid())
            return false;   // failed otherwise; the error is kept
        if (waited.elapsed() >= kWaitLimitMs) {
            return fail(composeSqlError(*busy)
                        + QStringLiteral("\n\nAnother import has held the movement database for more than a "
                                         "minute. Try again when it has finished."));
        }
        if (waiting && !waiting())
            return fail(QStringLiteral("Cancelled."));
    }
}

std::optional<QSqlError> MovementStore::tryImportLock()
{
    QSqlQuery q(m_db);
    if (m_dialect == Dialect::Sqlite) {
        // Waits at most one step for the write lock here; the connection's
        // own busy timeout (Qt's default, 5 s) applies again afterwards.
        sqlite3 *handle = sqliteHandleOf(m_db);
        if (handle)
            sqlite3_busy_timeout(handle, kWaitStepMs);
        const bool begun = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (handle)
            sqlite3_busy_timeout(handle, kSqliteBusyTimeoutMs);
        if (begun)
            return std::nullopt;
        if ((q.lastError().nativeErrorCode().toInt() & 0xff) == SQLITE_BUSY)
            return q.lastError();
        fail(q.lastError());
        return QSqlError();
    }
    // PostgreSQL: the counter row, which every import updates, locked for
    // the transaction; another import holding it makes the lock time out
    // after one step (55P03), and the transaction starts again.
    if (!m_db.transaction()) {
        fail(m_db.lastError());
        return QSqlError();
    }
    if (q.exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(kWaitStepMs))
        && q.exec(QStringLiteral("SELECT seq_id_id FROM ff_seq_id WHERE seq_id_id = 10000 FOR UPDATE"))
        && q.exec(QStringLiteral("SET LOCAL lock_timeout = DEFAULT")))
        return std::nullopt;
    const QSqlError error = q.lastError();
    if (error.nativeErrorCode() == QLatin1String("55P03") && m_db.rollback())
        return error;
    fail(error);
    if (m_db.isOpen())
        m_db.rollback();
    return QSqlError();
}

bool MovementStore::commit()
{
    m_lastError.clear();
    if (m_dialect == Dialect::Sqlite) {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("COMMIT")))
            return fail(q.lastError());
        return true;
    }
    if (!m_db.commit())
        return fail(m_db.lastError());
    return true;
}

bool MovementStore::rollback()
{
    // A lost connection has no transaction left: the server dropped it.
    if (!m_db.isOpen())
        return false;
    if (m_dialect == Dialect::Sqlite) {
        QSqlQuery q(m_db);
        return q.exec(QStringLiteral("ROLLBACK"));
    }
    return m_db.rollback();
}

QString MovementStore::fixColumns() const
{
    // PostgreSQL hands a timestamp to Qt through the client's time zone;
    // as text it stays exactly what was stored.
    const QString time = m_dialect == Dialect::Postgres
                             ? QStringLiteral("to_char(datetime, 'YYYY-MM-DD HH24:MI:SS')")
                             : QStringLiteral("datetime");
    return QStringLiteral("movement_id, device_id, trip_id, dtg, %1, rlat, rlon, course, speed, height").arg(time);
}

std::vector<MovementFix> MovementStore::selectFixes(const QString &where, const QVariantList &values,
                                                   Order order, int limit)
{
    std::vector<MovementFix> fixes;
    if (!ready())
        return fixes;
    const QString orderBy = order == Order::NewestFirst ? QStringLiteral(" ORDER BY dtg DESC, movement_id DESC")
        : order == Order::OldestFirst                   ? QStringLiteral(" ORDER BY dtg, movement_id")
                                                        : QStringLiteral(" ORDER BY device_id");
    const bool sqlLimit = limit > 0 && m_dialect != Dialect::Generic;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM ff_movement%2%3%4")
                  .arg(fixColumns(), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where, orderBy,
                       sqlLimit ? QStringLiteral(" LIMIT ?") : QString()));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (sqlLimit)
        q.addBindValue(limit);
    if (!q.exec()) {
        fail(q.lastError());
        return fixes;
    }
    while ((limit <= 0 || static_cast<int>(fixes.size()) < limit) && q.next()) {
        MovementFix f;
        f.movementId = q.value(0).toLongLong();
        f.deviceId = q.value(1).toInt();
        f.tripId = q.value(2).toLongLong();
        f.dtg = q.value(3).toLongLong();
        f.datetime = readDateTime(q.value(4));
        f.lat = q.value(5).toDouble();
        f.lon = q.value(6).toDouble();
        f.course = q.value(7).toInt();
        f.speed = q.value(8).toInt();
        f.height = q.value(9).toInt();
        fixes.push_back(f);
    }
    return fixes;
}

std::vector<MovementFix> MovementStore::tripFixes(qint64 tripId)
{
    return selectFixes(QStringLiteral("trip_id = ?"), {tripId}, Order::OldestFirst, 0);
}

std::vector<MovementFix> MovementStore::deviceFixes(int deviceId)
{
    return selectFixes(QStringLiteral("device_id = ?"), {deviceId}, Order::OldestFirst, 0);
}

std::optional<MovementFix> MovementStore::latestFix(int deviceId)
{
    std::vector<MovementFix> fixes = selectFixes(QStringLiteral("device_id = ?"), {deviceId}, Order::NewestFirst, 1);
    if (fixes.empty())
        return std::nullopt;
    return fixes.front();
}

std::vector<MovementFix> MovementStore::latestFixes(const std::vector<int> &deviceIds)
{
    if (deviceIds.empty())
        return {};
    // Each device's newest fix is one step down the device index; the rows
    // are then fetched by their key.
    QString devices;
    QVariantList values;
    for (int id : deviceIds) {
        // Typed, so that PostgreSQL compares them as device ids.
        devices += devices.isEmpty() ? QStringLiteral("(CAST(? AS INTEGER))") : QStringLiteral(", (CAST(? AS INTEGER))");
        values << id;
    }
    return selectFixes(QStringLiteral("movement_id IN (WITH device (id) AS (VALUES %1)"
                                      " SELECT (SELECT m.movement_id FROM ff_movement m WHERE m.device_id = device.id"
                                      " ORDER BY m.dtg DESC, m.movement_id DESC LIMIT 1) FROM device)")
                           .arg(devices),
                       values, Order::Device, 0);
}

std::vector<MovementFix> MovementStore::recentFixes(int limit)
{
    if (limit < 1)
        return {};
    return selectFixes(QString(), {}, Order::NewestFirst, limit);
}

QString MovementStore::registration(int deviceId)
{
    if (!ready())
        return {};
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT registration FROM ff_asset WHERE device_id = ?"));
    q.addBindValue(deviceId);
    if (!q.exec()) {
        fail(q.lastError());
        return {};
    }
    return q.next() ? q.value(0).toString() : QString();
}

std::vector<TripSummary> MovementStore::trips(int deviceId)
{
    std::vector<TripSummary> trips;
    if (!ready())
        return trips;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Not a GROUP BY, which reads every fix of the device: the device's
    // trips are found one step down the device-trip index each (the least
    // trip above the last one), and each trip's earliest fix by one more.
    q.prepare(QStringLiteral(
        "WITH RECURSIVE trip (id) AS ("
        " SELECT MIN(trip_id) FROM ff_movement WHERE device_id = ?"
        " UNION ALL"
        " SELECT (SELECT MIN(trip_id) FROM ff_movement WHERE device_id = ? AND trip_id > trip.id)"
        " FROM trip WHERE trip.id IS NOT NULL)"
        " SELECT id, (SELECT MIN(dtg) FROM ff_movement WHERE device_id = ? AND trip_id = trip.id) AS first_dtg"
        " FROM trip WHERE id IS NOT NULL ORDER BY first_dtg, id"));
    for (int i = 0; i < 3; ++i)
        q.addBindValue(deviceId);
    if (!q.exec()) {
        fail(q.lastError());
        return trips;
    }
    while (q.next())
        trips.push_back({q.value(0).toLongLong(), q.value(1).toLongLong()});
    return trips;
}

bool MovementStore::removeTrip(qint64 tripId)
{
    if (!ready())
        return false;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("DELETE FROM ff_movement WHERE trip_id = ?"));
    q.addBindValue(tripId);
    if (!q.exec())
        return fail(q.lastError());
    return true;
}

std::vector<qint64> MovementStore::tripIds()
{
    std::vector<qint64> ids;
    if (!ready())
        return ids;
    // One step down the trip index per trip (the least trip id above the
    // last one found) instead of a pass over every fix.
    QSqlQuery first(m_db);
    first.setForwardOnly(true);
    if (!first.exec(QStringLiteral("SELECT MIN(trip_id) FROM ff_movement"))) {
        fail(first.lastError());
        return ids;
    }
    QSqlQuery next(m_db);
    next.setForwardOnly(true);
    next.prepare(QStringLiteral("SELECT MIN(trip_id) FROM ff_movement WHERE trip_id > ?"));
    QSqlQuery *q = &first;
    while (q->next() && !q->value(0).isNull()) {
        ids.push_back(q->value(0).toLongLong());
        next.bindValue(0, ids.back());
        if (!next.exec()) {
            fail(next.lastError());
            ids.clear();
            return ids;
        }
        q = &next;
    }
    return ids;
}

bool MovementStore::tripSamples(qint64 tripId, std::vector<TrackSample> &samples, int &deviceId)
{
    samples.clear();
    if (!ready())
        return false;
    if (m_dialect == Dialect::Sqlite && SqliteSampleReader::usable(m_db)) {
        QString error;
        return SqliteSampleReader::read(m_db, tripId, samples, deviceId, error) || fail(error);
    }
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT device_id, dtg, rlat, rlon, speed, height FROM ff_movement "
                             "WHERE trip_id = ? ORDER BY dtg, movement_id"));
    q.addBindValue(tripId);
    if (!q.exec())
        return fail(q.lastError());
    while (q.next()) {
        if (samples.empty())
            deviceId = q.value(0).toInt();
        TrackSample s;
        s.dtg = q.value(1).toLongLong();
        s.lat = q.value(2).toDouble();
        s.lon = q.value(3).toDouble();
        s.speed = q.value(4).toInt();
        s.height = q.value(5).toInt();
        samples.push_back(s);
    }
    if (q.lastError().isValid()) {
        samples.clear();
        return fail(q.lastError());
    }
    return true;
}
