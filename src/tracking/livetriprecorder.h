#pragma once

#include "movementfix.h"
#include "movementstore.h"

#include <QString>

#include <vector>

// Records the fixes of one Live GPS trip into the movement database as they
// come: start() takes a new trip number, add() keeps each fix until
// flush() writes them, one transaction per second of fixes (by dtg), so
// that a crash loses at most the last second. A database that fails keeps
// the fixes not yet written for the next flush, in order, so nothing is
// lost while a server is away. Works on the program's default connection
// unless given another.
class LiveTripRecorder
{
public:
    explicit LiveTripRecorder(int deviceId = kLiveGpsDeviceId,
                              QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection),
                                                                       false));

    // Starts a new trip: the next add() goes into it. False, with
    // lastError(), when the database hands out no trip number (no trip is
    // recorded until a later start() succeeds).
    bool start();
    // The trip being recorded; 0 before a successful start().
    qint64 tripId() const { return m_tripId; }

    // Keeps `fix` for the next flush under this recorder's device and trip
    // (movement id, device and trip are set here). Ignored without a trip.
    void add(const MovementFix &fix);
    // Writes what was kept, oldest first, one transaction per whole second
    // of dtg. True when everything was written; false at the first failure
    // (that second is rolled back and kept with the rest for the next
    // flush), with lastError().
    bool flush();
    // Fixes kept and not yet written.
    int pending() const { return static_cast<int>(m_pending.size()); }
    // Fixes written to the database since start().
    int written() const { return m_written; }

    QString lastError() const { return m_lastError; }

private:
    bool writeSecond(std::size_t from, std::size_t to);

    MovementStore m_store;
    int m_deviceId;
    qint64 m_tripId = 0;
    std::vector<MovementFix> m_pending;
    int m_written = 0;
    QString m_lastError;
};
