#pragma once

#include "tracksample.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// Reads the fixes of one trip from an open SQLite connection straight
// through SQLite's own statement interface, several times faster than
// fetching through Qt for the two million fixes of a full logbook. Used by
// MovementStore for SQLite connections only.
class SqliteSampleReader
{
public:
    // True when `db` is an open QSQLITE connection whose handle can be used.
    static bool usable(const QSqlDatabase &db);

    // The fixes of trip `tripId`, oldest first (by dtg, then movement id),
    // into `samples` (emptied first), and the device of its first fix into
    // `deviceId` (left as it was for a trip without fixes). False on
    // failure, with the database's text composed as composeSqlError does in
    // `error`.
    static bool read(const QSqlDatabase &db, qint64 tripId, std::vector<TrackSample> &samples, int &deviceId,
                     QString &error);
};
