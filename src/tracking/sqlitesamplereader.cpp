#include "sqlitesamplereader.h"

#include "movementdatabase.h"
#include "sqlitehandle.h"

#include <QSqlError>

#include <sqlite3.h>

#include <algorithm>

namespace {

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

// Rows of other trips a stretch of the table may hold beyond the trip's
// own before the trip index is used instead.
constexpr std::size_t kOthersAllowed = 4096;
// collect() gave up: too many rows of other trips.
constexpr int kScattered = -1;

// Steps `stmt` (columns trip_id, device_id, dtg, rlat, rlon, speed,
// height, in movement id order) and keeps the rows of `tripId`. Returns
// SQLITE_DONE, SQLite's error code, or kScattered when `othersAllowed` and
// the rows of other trips outnumber the trip's own by more than that.
int collect(sqlite3_stmt *stmt, qint64 tripId, bool othersAllowed, std::vector<TrackSample> &samples, int &deviceId)
{
    std::size_t others = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_int64(stmt, 0) != tripId) {
            if (othersAllowed && ++others > samples.size() + kOthersAllowed)
                return kScattered;
            continue;
        }
        if (samples.empty())
            deviceId = sqlite3_column_int(stmt, 1);
        TrackSample sample;
        sample.dtg = sqlite3_column_int64(stmt, 2);
        sample.lat = sqlite3_column_double(stmt, 3);
        sample.lon = sqlite3_column_double(stmt, 4);
        sample.speed = sqlite3_column_int(stmt, 5);
        sample.height = sqlite3_column_int(stmt, 6);
        samples.push_back(sample);
    }
    return rc;
}

} // namespace

bool SqliteSampleReader::usable(const QSqlDatabase &db)
{
    return sqliteHandleOf(db) != nullptr;
}

bool SqliteSampleReader::read(const QSqlDatabase &db, qint64 tripId, std::vector<TrackSample> &samples, int &deviceId,
                              QString &error)
{
    samples.clear();
    sqlite3 *handle = sqliteHandleOf(db);
    if (!handle) {
        error = QStringLiteral("The movement database is not open.");
        return false;
    }
    // An import stores a trip under consecutive movement ids (the row
    // ids): its rows are read as one stretch of the table, from its least
    // to its greatest id, without a look-up in the trip index per row. A
    // trip whose stretch holds many more rows of other trips is read
    // through the trip index. Either way the rows come in movement id
    // order, which needs no sorting.
    static const char kFirst[] = "SELECT MIN(movement_id) FROM ff_movement WHERE trip_id = ?";
    static const char kLast[] = "SELECT MAX(movement_id) FROM ff_movement WHERE trip_id = ?";
    sqlite3_int64 bounds[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        Statement bound;
        if (sqlite3_prepare_v2(handle, k ? kLast : kFirst, -1, &bound.stmt, nullptr) != SQLITE_OK
            || sqlite3_bind_int64(bound.stmt, 1, tripId) != SQLITE_OK || sqlite3_step(bound.stmt) != SQLITE_ROW) {
            error = sqliteError(handle);
            return false;
        }
        if (sqlite3_column_type(bound.stmt, 0) == SQLITE_NULL)
            return true;   // no fixes
        bounds[k] = sqlite3_column_int64(bound.stmt, 0);
    }
    static const char kStretch[] = "SELECT trip_id, device_id, dtg, rlat, rlon, speed, height FROM ff_movement"
                                   " WHERE movement_id BETWEEN ? AND ? ORDER BY movement_id";
    static const char kIndexed[] = "SELECT trip_id, device_id, dtg, rlat, rlon, speed, height FROM ff_movement"
                                   " WHERE trip_id = ? ORDER BY movement_id";
    int rc = kScattered;
    {
        Statement stretch;
        if (sqlite3_prepare_v2(handle, kStretch, -1, &stretch.stmt, nullptr) != SQLITE_OK
            || sqlite3_bind_int64(stretch.stmt, 1, bounds[0]) != SQLITE_OK
            || sqlite3_bind_int64(stretch.stmt, 2, bounds[1]) != SQLITE_OK) {
            error = sqliteError(handle);
            return false;
        }
        rc = collect(stretch.stmt, tripId, true, samples, deviceId);
    }
    if (rc == kScattered) {
        samples.clear();
        Statement indexed;
        if (sqlite3_prepare_v2(handle, kIndexed, -1, &indexed.stmt, nullptr) != SQLITE_OK
            || sqlite3_bind_int64(indexed.stmt, 1, tripId) != SQLITE_OK) {
            error = sqliteError(handle);
            return false;
        }
        rc = collect(indexed.stmt, tripId, false, samples, deviceId);
    }
    if (rc != SQLITE_DONE) {
        error = sqliteError(handle);
        samples.clear();
        return false;
    }
    // The few trips not stored in time order are sorted, stably, so that
    // equal times stay in movement id order.
    const auto earlier = [](const TrackSample &a, const TrackSample &b) { return a.dtg < b.dtg; };
    if (!std::is_sorted(samples.begin(), samples.end(), earlier))
        std::stable_sort(samples.begin(), samples.end(), earlier);
    return true;
}
