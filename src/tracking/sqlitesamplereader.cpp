#include "sqlitesamplereader.h"

#include "movementdatabase.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>

namespace {

sqlite3 *handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QString sqliteError(sqlite3 *handle)
{
    return composeSqlError(QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(handle)),
                                     QSqlError::StatementError, QString::number(sqlite3_errcode(handle))));
}

// Finalizes the statement however read() leaves.
struct Statement
{
    sqlite3_stmt *stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

} // namespace

bool SqliteSampleReader::usable(const QSqlDatabase &db)
{
    return handleOf(db) != nullptr;
}

bool SqliteSampleReader::read(const QSqlDatabase &db, int tripId, std::vector<TrackSample> &samples, int &deviceId,
                              QString &error)
{
    samples.clear();
    sqlite3 *handle = handleOf(db);
    if (!handle) {
        error = QStringLiteral("The movement database is not open.");
        return false;
    }
    static const char kSelect[] = "SELECT device_id, dtg, rlat, rlon, speed, height FROM ff_movement"
                                  " WHERE trip_id = ? ORDER BY dtg, movement_id";
    Statement s;
    if (sqlite3_prepare_v2(handle, kSelect, -1, &s.stmt, nullptr) != SQLITE_OK
        || sqlite3_bind_int(s.stmt, 1, tripId) != SQLITE_OK) {
        error = sqliteError(handle);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        if (samples.empty())
            deviceId = sqlite3_column_int(s.stmt, 0);
        TrackSample sample;
        sample.dtg = sqlite3_column_int64(s.stmt, 1);
        sample.lat = sqlite3_column_double(s.stmt, 2);
        sample.lon = sqlite3_column_double(s.stmt, 3);
        sample.speed = sqlite3_column_int(s.stmt, 4);
        sample.height = sqlite3_column_int(s.stmt, 5);
        samples.push_back(sample);
    }
    if (rc != SQLITE_DONE) {
        error = sqliteError(handle);
        samples.clear();
        return false;
    }
    return true;
}
