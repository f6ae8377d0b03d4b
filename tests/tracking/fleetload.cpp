/*
 * Puts a load on the movement store and counts what goes wrong. One thread per device inserts a
 * fix each second while the calling thread reads the latest fixes at a fixed interval and times
 * the reads. All work to one common start time. Threads meet only in a shared record under a
 * mutex, and each has its own connection, since Qt allows a connection to be used only in the
 * thread that made it. After the join, the ids the writers reported are compared with the table.
 */
#include "fleetload.h"

#include "movementstore.h"
#include "trackingtime.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A connection of its own named `name`, opened, removed again on leaving.
class OwnConnection
{
public:
    OwnConnection(const DatabaseSettings &s, const QString &name)
        : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, name);
        db.setDatabaseName(s.name);
        db.setHostName(s.host);
        db.setUserName(s.user);
        // Without a positive port the driver keeps its own default.
        if (s.port > 0)
            db.setPort(s.port);
        m_open = db.open();
        if (!m_open)
            m_error = db.lastError().text();
    }
    ~OwnConnection()
    {
        {
            // The handle must be gone before removeDatabase, hence the inner block; Qt otherwise
            // warns that the connection is still in use. For the same reason, stores and queries
            // on the connection are declared after it, so they are destroyed first.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    bool open() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

struct Shared
{
    std::mutex mutex;
    std::vector<qint64> ids;
    QStringList errors;
    void fail(const QString &text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The first five messages are enough to explain a failing run; later ones are dropped.
        if (errors.size() < 5)
            errors << text;
    }
};

void writeDevice(const FleetLoad &load, int index, Clock::time_point start, Shared &shared)
{
    const int device = load.firstDevice + index;
    OwnConnection connection(load.database, QStringLiteral("fleet writer %1").arg(index));
    if (!connection.open()) {
        shared.fail(connection.error());
        return;
    }
    MovementStore store(connection.db());
    const qint64 trip = store.getSeqId(MovementStore::TripCounter);
    std::vector<qint64> ids;
    // The devices' seconds are spread over the second, as a fleet's are.
    const auto offset = std::chrono::milliseconds(1000 * index / std::max(1, load.writers));
    for (int second = 0; second < load.seconds; ++second) {
        // Waits for a fixed point in time, so a slow insert does not push the later ones back.
        std::this_thread::sleep_until(start + std::chrono::seconds(second) + offset);
        MovementFix fix;
        fix.movementId = store.getSeqId(MovementStore::MovementCounter);
        fix.deviceId = device;
        fix.tripId = trip;
        fix.dtg = 700000000 + second;
        fix.datetime = trackingInstant(fix.dtg);
        fix.lat = -33.9 + index * 0.01 + second * 1e-4;
        fix.lon = 151.2;
        fix.speed = 120;
        // An id of 0 counts as a failure, and the insert is then not tried.
        if (fix.movementId == 0 || trip == 0 || !store.insert({fix})) {
            shared.fail(store.lastError());
            continue;
        }
        // Holds just the ids whose insert reported success; they are handed over once at the end,
        // so writers do not wait for each other's lock during the run.
        ids.push_back(fix.movementId);
    }
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.ids.insert(shared.ids.end(), ids.begin(), ids.end());
}

} // namespace

double FleetLoadResult::readQuantile(double q) const
{
    if (readMs.empty())
        return 0;
    std::vector<double> sorted = readMs;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t at = std::min(sorted.size() - 1, static_cast<std::size_t>(q * double(sorted.size())));
    return sorted[at];
}

FleetLoadResult runFleetLoad(const FleetLoad &load)
{
    FleetLoadResult result;
    OwnConnection reader(load.database, QStringLiteral("fleet reader"));
    if (!reader.open()) {
        result.errors << reader.error();
        return result;
    }
    const QString fleet = QStringLiteral("device_id BETWEEN %1 AND %2").arg(load.firstDevice).arg(load.firstDevice + load.writers - 1);
    // Rows of an earlier run for these devices would be counted as stored by this one.
    QSqlQuery(reader.db()).exec(QStringLiteral("DELETE FROM ff_movement WHERE ") + fleet);

    std::vector<int> devices;
    for (int i = 0; i < load.writers; ++i)
        devices.push_back(load.firstDevice + i);
    Shared shared;
    // Half a second for the threads to start and connect before the first fix is due.
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(500);
    std::vector<std::thread> writers;
    for (int i = 0; i < load.writers; ++i)
        writers.emplace_back(writeDevice, std::cref(load), i, start, std::ref(shared));

    MovementStore store(reader.db());
    std::vector<qint64> newest(devices.size(), 0);
    const Clock::time_point end = start + std::chrono::seconds(load.seconds);
    // The interval must be above 0, or the loop would never reach its end.
    for (Clock::time_point next = start; next < end; next += std::chrono::milliseconds(load.readEveryMs)) {
        std::this_thread::sleep_until(next);
        QElapsedTimer clock;
        clock.start();
        const std::vector<MovementFix> fixes = store.latestFixes(devices);
        result.readMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!store.lastError().isEmpty())
            shared.fail(store.lastError());
        bool back = false;
        for (const MovementFix &f : fixes) {
            qint64 &seen = newest[std::size_t(f.deviceId - load.firstDevice)];
            // An id below the newest one already seen for the device means that the read went back
            // in time. A read counts once, however many devices it affects.
            back = back || f.movementId < seen;
            seen = std::max(seen, f.movementId);
        }
        result.readsGoingBack += back ? 1 : 0;
    }
    for (std::thread &t : writers)
        t.join();

    // The last read after every writer has finished shows each device at
    // its last fix.
    const std::vector<MovementFix> last = store.latestFixes(devices);
    // Starts at all devices and drops by one for each that shows the final second, so a device
    // missing from the read stays counted.
    result.lastReadShort = load.writers;
    for (const MovementFix &f : last)
        result.lastReadShort -= f.dtg == 700000000 + load.seconds - 1 ? 1 : 0;

    result.written = int(shared.ids.size());
    result.errors = shared.errors;
    QSqlQuery q(reader.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT movement_id FROM ff_movement WHERE ") + fleet)) {
        result.errors << q.lastError().text();
        return result;
    }
    // Keeps duplicates: five rows with one id used twice give 5 stored but 4 distinct.
    std::multiset<qint64> stored;
    while (q.next())
        stored.insert(q.value(0).toLongLong());
    result.stored = int(stored.size());
    result.distinctIds = int(std::set<qint64>(stored.begin(), stored.end()).size());
    for (qint64 id : shared.ids)
        result.missing += stored.count(id) ? 0 : 1;
    return result;
}
