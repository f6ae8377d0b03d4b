/*
 * Writes a batch of fixes as rows of ff_movement with a single prepared statement, bound, stepped
 * and reset once per fix. The raw SQLite handle comes from sqliteHandleOf() on each call and is
 * not closed here, as it belongs to the Qt connection. No transaction is opened here, so after a
 * failure the rows already stepped wait for the caller to commit or roll back.
 */
#include "sqlitefixwriter.h"

#include "movementdatabase.h"
#include "sqlitehandle.h"
#include "trackingtime.h"

#include <QSqlError>

#include <sqlite3.h>

namespace {

// Reads the handle's most recent error, so it has to run before another call on that handle,
// sqlite3_finalize() included, can replace it.
QString sqliteError(sqlite3 *handle, const char *what)
{
    return composeSqlError(QSqlError(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(handle)),
                                     QSqlError::StatementError, QString::number(sqlite3_errcode(handle))));
}

// Finalizes the statement however insert() leaves.
struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

bool SqliteFixWriter::usable(const QSqlDatabase &db)
{
    return sqliteHandleOf(db) != nullptr;
}

bool SqliteFixWriter::insert(const QSqlDatabase &db, const std::vector<MovementFix> &fixes, QString &error)
{
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle) {
        error = QStringLiteral("The movement database is not open.");
        return false;
    }
    // Ten parameters fill twelve columns: vehicle_id and status_id are literal zeros, so trip_id,
    // the fifth column, is parameter 3.
    static const char kInsert[] =
        "INSERT INTO ff_movement (movement_id, device_id, vehicle_id, status_id, trip_id, dtg, datetime,"
        " rlat, rlon, course, speed, height) VALUES (?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The time text is bound without a copy: it outlives the statement and
    // is rebound before every step.
    char time[32];
    Statement s;
    if (sqlite3_prepare_v2(handle, kInsert, -1, &s.stmt, nullptr) != SQLITE_OK) {
        error = sqliteError(handle, "Unable to execute statement");
        return false;
    }
    for (const MovementFix &f : fixes) {
        const int n = writeTrackingTimeText(f.dtg, time, sizeof time);
        const bool bound = sqlite3_bind_int64(s.stmt, 1, f.movementId) == SQLITE_OK
            && sqlite3_bind_int(s.stmt, 2, f.deviceId) == SQLITE_OK
            && sqlite3_bind_int64(s.stmt, 3, f.tripId) == SQLITE_OK
            && sqlite3_bind_int64(s.stmt, 4, f.dtg) == SQLITE_OK
            && sqlite3_bind_text(s.stmt, 5, time, n, SQLITE_STATIC) == SQLITE_OK
            && sqlite3_bind_double(s.stmt, 6, f.lat) == SQLITE_OK
            && sqlite3_bind_double(s.stmt, 7, f.lon) == SQLITE_OK
            && sqlite3_bind_int(s.stmt, 8, f.course) == SQLITE_OK
            && sqlite3_bind_int(s.stmt, 9, f.speed) == SQLITE_OK
            && sqlite3_bind_int(s.stmt, 10, f.height) == SQLITE_OK;
        if (!bound || sqlite3_step(s.stmt) != SQLITE_DONE) {
            error = sqliteError(handle, "Unable to fetch row");
            return false;
        }
        // Without the reset the binds for the next fix would be refused, since a stepped statement
        // accepts no new values.
        sqlite3_reset(s.stmt);
    }
    return true;
}
