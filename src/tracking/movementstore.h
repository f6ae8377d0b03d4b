#pragma once

#include "movementfix.h"
#include "tracksample.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>


#include <functional>
#include <optional>
#include <vector>

// One trip of a device as the "Download" branch lists it.
struct TripSummary
{
    qint64 tripId = 0;
    qint64 firstDtg = 0;   // earliest fix of the trip, seconds after 2000-01-01 UTC
};

// Every statement on the movement tables, in the dialect of the
// connection's driver (SQLite and PostgreSQL, plain SQL for other ODBC-style
// drivers). Values always go in as bound parameters. Reads return plain
// fixes, so the track display and playback never see SQL. Failures return
// the stated fallback and leave the database's text in lastError().
//
// A server that goes away (stopped, restarted, the network down) fails the
// statement under way, and lastError() says the connection was lost; the
// connection is then closed, and the next call of any store on it opens it
// again, so the program works again once the server is back.
class MovementStore
{
public:
    // Works on `db`, which the caller has opened (openMovementDatabase
    // creates the tables). A closed or invalid connection makes every call
    // fail.
    explicit MovementStore(QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false));

    // Counter column names of ff_seq_id.
    static const QString MovementCounter;   // "movement_id_seq"
    static const QString TripCounter;       // "trip_id_seq"

    // Hands out `count` (>= 1) consecutive values of the counter column
    // `counter` (MovementCounter or TripCounter) of the row seq_id_id 10000
    // in one atomic step, and returns the first; the counter then holds the
    // value after the last. 0, nothing changed, when the row is missing,
    // the name is neither counter, count < 1 or the database fails. Two
    // programs sharing the database never get the same value. Counters and
    // the identifiers they hand out are 64-bit.
    qint64 getSeqId(const QString &counter, int count = 1);

    // Inserts the rows (every column of each fix, datetime written from
    // dtg; vehicle_id and status_id 0). False at the first failure; the caller's transaction decides what
    // stays.
    bool insert(const std::vector<MovementFix> &fixes);

    // Told that another program's import holds the database, about every
    // kWaitStepMs while the transaction waits for it; return false to stop
    // waiting.
    using Waiting = std::function<bool()>;
    static constexpr int kWaitStepMs = 200;
    // How long a transaction waits for another import before it fails.
    static constexpr int kWaitLimitMs = 60000;

    // A transaction for an import. It takes the import lock at once (on
    // SQLite the write lock, on PostgreSQL the counter row), so that two
    // importing programs queue instead of failing half-way: while another
    // import holds it, the call waits up to kWaitLimitMs, telling `waiting`
    // (which may be empty) as it goes. False on failure, after the limit
    // (the error says another import holds the database), or when
    // `waiting` returned false (lastError() then is "Cancelled."). Other
    // drivers open a plain transaction.
    bool beginTransaction(const Waiting &waiting = {});
    bool commit();
    bool rollback();

    // The fixes of a trip / a device, oldest first; empty when none or on
    // failure.
    std::vector<MovementFix> tripFixes(qint64 tripId);
    std::vector<MovementFix> deviceFixes(int deviceId);
    // The newest fix of a device; nothing when it has none.
    std::optional<MovementFix> latestFix(int deviceId);
    // The newest fix of each of `deviceIds` that has one, in one statement,
    // ordered by device; empty when none or on failure.
    std::vector<MovementFix> latestFixes(const std::vector<int> &deviceIds);
    // The newest `limit` fixes of all devices, newest first.
    std::vector<MovementFix> recentFixes(int limit = 1000);
    // The registration of a device from ff_asset; empty when none.
    QString registration(int deviceId);
    // One entry per trip of `deviceId`, ordered by the trip's earliest fix
    // (then by trip).
    std::vector<TripSummary> trips(int deviceId = kGpsDeviceId);
    // Deletes every row of the trip, whatever its device. False on failure.
    bool removeTrip(qint64 tripId);

    // The logbook's reads. Every trip id of the table, any device,
    // ascending; empty when none or on failure.
    std::vector<qint64> tripIds();
    // The fixes of trip `tripId`, oldest first (by dtg, then movement id),
    // into `samples` (emptied first) and the device of its first fix into
    // `deviceId` (untouched for a trip without fixes). False on failure.
    bool tripSamples(qint64 tripId, std::vector<TrackSample> &samples, int &deviceId);

    // The last failure composed for the user (see composeSqlError); empty
    // after success.
    QString lastError() const { return m_lastError; }

private:
    enum class Dialect { Sqlite, Postgres, Generic };
    enum class Order { OldestFirst, NewestFirst, Device };

    std::vector<MovementFix> selectFixes(const QString &where, const QVariantList &values,
                                         Order order, int limit);
    QString fixColumns() const;
    // One try at the import lock inside a new transaction: nothing when
    // taken; the error when another import holds it (no transaction left
    // open); an invalid error, with lastError() set, on another failure.
    std::optional<QSqlError> tryImportLock();
    // Clears the last error; reopens a connection closed after it was lost;
    // false, with an error, when the connection is not open.
    bool ready();
    bool fail(const QString &text);
    // Composes `error` into the last error. When it says the connection is
    // gone, closes the connection and marks it for reopening.
    bool fail(const QSqlError &error);

    QSqlDatabase m_db;
    Dialect m_dialect = Dialect::Generic;
    QString m_lastError;
};
