// Speed of the logbook: the flights of a SQLite movement database of 1,000
// trips and 2,000,000 fixes, read trip by trip and named after 15,000
// airports (goal: 1 s), and the airport index built from a full waypoint
// table.

#include "airportfinder.h"
#include "logbook.h"
#include "movementdatabase.h"
#include "movementstore.h"
#include "waypointtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// BM_Logbook expects one flight a trip. The phase bounds in the constructor (100, 200, 1800, 1900)
// are written for 2000 fixes, so change them together with kFixesPerTrip.
constexpr int kTrips = 1000;
constexpr int kFixesPerTrip = 2000;
constexpr int kAirports = WaypointTable::Capacity;

// The database, written once: each trip stands 8 min, taxis, flies 2 h 13
// min north at 110 kt, lands, taxis and stands again, fixes 5 s apart,
// starting somewhere between 60 S and 60 N; every tenth trip is another
// device's.
class LogbookDatabase
{
public:
    // Builds the database on the first call and hands the same one to later calls. Both benchmarks
    // call it ahead of their timed loop, so the writing is not measured, nor repeated when the
    // library runs a benchmark function again.
    static LogbookDatabase &instance()
    {
        static LogbookDatabase db;
        return db;
    }
    bool ready() const { return m_ready; }
    const QString &waypointFile() const { return m_waypoints; }

private:
    // Any failed step returns early and leaves m_ready false, on which the benchmarks skip
    // themselves.
    LogbookDatabase()
    {
        DatabaseSettings s;
        s.name = m_dir.filePath("logbook.db");
        if (!openMovementDatabase(s, nullptr))
            return;
        // The fixed seed gives each run the same trips and airports, so timings can be compared.
        std::mt19937 rng(31);
        std::uniform_real_distribution<double> lat(-60, 60);
        std::uniform_real_distribution<double> lon(-180, 180);
        MovementStore store;
        // One transaction holds all the trips; with SQLite, a commit for each insert would make
        // the set-up far slower.
        if (!store.beginTransaction())
            return;
        std::vector<MovementFix> rows;
        int movement = 1;
        for (int trip = 1; trip <= kTrips; ++trip) {
            rows.clear();
            double a = lat(rng);
            const double o = lon(rng);
            for (int i = 0; i < kFixesPerTrip; ++i) {
                const int speed = i < 100 ? 0 : i < 200 ? 12 : i < 1800 ? 110 : i < 1900 ? 15 : 0;
                // Knots over 5 s give nautical miles, and 60 of those make a degree of latitude:
                // 110 kt adds 0.153 nm, or 0.00255 degree, a fix. A whole trip gains about 4
                // degrees, so a start at 60 N stays well clear of the pole.
                a += speed * 5 / 3600.0 / 60.0;
                MovementFix f;
                f.movementId = movement++;
                f.deviceId = trip % 10 == 0 ? 1234 : kGpsDeviceId;
                f.tripId = trip;
                // Trips start a day apart and last 9995 s, so they never overlap in time.
                f.dtg = 800000000LL + trip * 86400LL + i * 5;
                f.lat = a;
                f.lon = o;
                f.speed = speed;
                // Climbs 4 a fix from 100 and levels off at 6100 from fix 1700, then drops
                // straight back to 100 at fix 1800, where the taxi speed begins.
                f.height = i < 200 || i >= 1800 ? 100 : 100 + std::min(i - 200, 1500) * 4;
                rows.push_back(f);
            }
            if (!store.insert(rows))
                return;
        }
        if (!store.commit())
            return;

        QFile waypoints(m_dir.filePath("wpt.csv"));
        if (!waypoints.open(QIODevice::WriteOnly))
            return;
        for (int i = 0; i < kAirports; ++i) {
            waypoints.write(QStringLiteral("%1,A%1,AIRPORT,0,%2,%3,16\n")
                                .arg(i)
                                .arg(lat(rng), 0, 'f', 6)
                                .arg(lon(rng), 0, 'f', 6)
                                .toLatin1());
        }
        m_waypoints = waypoints.fileName();
        // Set last, once the commit has succeeded and the waypoint file is open for writing.
        m_ready = true;
    }

    QTemporaryDir m_dir;
    QString m_waypoints;
    bool m_ready = false;
};

// The waypoint table and airport index are made before the loop, so the time covers the reading
// and naming of flights alone.
void BM_Logbook(benchmark::State &state)
{
    LogbookDatabase &db = LogbookDatabase::instance();
    if (!db.ready()) {
        state.SkipWithError("cannot write the database");
        return;
    }
    WaypointTable table;
    table.load(db.waypointFile());
    const AirportFinder airports(table);
    std::size_t flights = 0;
    for (auto _ : state) {
        MovementStore store;
        const LogbookReadResult result = readLogbook(store, airports, LogbookSettings());
        if (!result.ok) {
            state.SkipWithError(qPrintable(result.error));
            return;
        }
        flights = result.entries.size();
        benchmark::DoNotOptimize(result.entries.data());
    }
    // Trips of the other device count too: all 1000 must come back as flights.
    if (flights != std::size_t(kTrips))
        state.SkipWithError("wrong number of flights");
    state.counters["flights"] = double(flights);
    // Makes the reported item rate fixes per second, at 2,000,000 an iteration.
    state.SetItemsProcessed(state.iterations() * kTrips * kFixesPerTrip);
}

// Times building the index and also destroying it, as it goes out of scope within each iteration;
// loading the table is left out.
void BM_AirportIndex(benchmark::State &state)
{
    LogbookDatabase &db = LogbookDatabase::instance();
    if (!db.ready()) {
        state.SkipWithError("cannot write the database");
        return;
    }
    WaypointTable table;
    table.load(db.waypointFile());
    for (auto _ : state) {
        const AirportFinder airports(table);
        benchmark::DoNotOptimize(airports.count());
    }
}

} // namespace

// Wall time is used so that waits for the disk count.
BENCHMARK(BM_Logbook)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_AirportIndex)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt's SQL classes need an application object, so it exists before the first benchmark opens
    // the database.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
