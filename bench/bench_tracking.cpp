// Speed of the track import and of the "Download" branch:
// - importing 100,000 fixes from a GPX file and from a g7t file into a
//   fresh SQLite database (one transaction each);
// - GPSBabel converting the same GPX file to unicsv (`gpsbabel -i gpx -f
//   same.gpx -o unicsv -F /dev/null`), the yardstick: the GPX import should
//   take at most half its time;
// - the same GPX import into PostgreSQL when VELM_TEST_PGPORT names a
//   server on loopback (scripts/test.sh starts one);
// - building the "Download" branch for 1,000 trips (goal 50 ms).

#include "databasebranch.h"
#include "downloadtree.h"
#include "movementdatabase.h"
#include "movementstore.h"
#include "trackimport.h"
#include "trackingtime.h"
#include "waypointtable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kFixes = 100000;
constexpr int kTracks = 10;

// The two track files, written once: ten tracks of 10,000 fixes a second
// apart, climbing and turning slowly near Sydney.
class Files
{
public:
    static Files &instance()
    {
        static Files f;
        return f;
    }
    QString gpx() const { return m_dir.filePath("same.gpx"); }
    QString g7t() const { return m_dir.filePath("same.g7t"); }
    QString database(const QString &name) const { return m_dir.filePath(name); }

private:
    Files()
    {
        QByteArray gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
        QByteArray g7t = "Version 2:CSV\nH  SOFTWARE NAME & VERSION\n";
        static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const int perTrack = kFixes / kTracks;
        for (int t = 0; t < kTracks; ++t) {
            gpx += " <trk><name>ACTIVE LOG " + QByteArray::number(t) + "</name><trkseg>\n";
            g7t += "N  ACTIVE LOG\n";
            for (int i = 0; i < perTrack; ++i) {
                const double lat = -33.9 + 0.3 * std::sin(i * 1e-3) + t * 0.01;
                const double lon = 151.2 + 0.3 * std::cos(i * 1e-3);
                const double ele = 100 + (i % 3000) * 0.5;
                const QDateTime time = trackingInstant(170000000 + t * 86400 + i);
                gpx += "  <trkpt lat=\"" + QByteArray::number(lat, 'f', 6) + "\" lon=\"" + QByteArray::number(lon, 'f', 6)
                       + "\"><ele>" + QByteArray::number(ele, 'f', 1) + "</ele><time>"
                       + time.toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n";
                const double alat = std::fabs(lat), alon = std::fabs(lon);
                char line[128];
                std::snprintf(line, sizeof line, "T  %c%02d %07.4f %c%03d %07.4f %s %s %02d %02d:%02d:%02d %04d  %5d\n",
                              lat < 0 ? 'S' : 'N', int(alat), (alat - int(alat)) * 60, lon < 0 ? 'W' : 'E', int(alon),
                              (alon - int(alon)) * 60, "Tue", kMonths[time.date().month() - 1], time.date().day(),
                              time.time().hour(), time.time().minute(), time.time().second(), time.date().year(),
                              int(ele / 0.3048));
                g7t += line;
            }
            gpx += " </trkseg></trk>\n";
        }
        gpx += "</gpx>\n";
        write("same.gpx", gpx);
        write("same.g7t", g7t);
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::fprintf(stderr, "bench_tracking: cannot write %s\n", qPrintable(f.fileName()));
    }
    QTemporaryDir m_dir;
};

void closeDefault()
{
    if (QSqlDatabase::contains(QSqlDatabase::defaultConnection)) {
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
}

bool openSqlite(const QString &name)
{
    closeDefault();
    const QString path = Files::instance().database(name);
    QFile::remove(path);
    DatabaseSettings s;
    s.name = path;
    return openMovementDatabase(s, nullptr);
}

void importInto(benchmark::State &state, const QString &file, const std::function<bool()> &freshDatabase)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!freshDatabase()) {
            state.SkipWithError("cannot open the database");
            return;
        }
        TrackImportResult r;
        {
            MovementStore store;
            state.ResumeTiming();
            r = importTrackFile(store, file);
            state.PauseTiming();
        }
        if (!r.ok || r.fixes != kFixes) {
            state.SkipWithError(qPrintable("import failed: " + r.error));
            return;
        }
        closeDefault();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFixes);
}

void BM_ImportGpxSqlite(benchmark::State &state)
{
    importInto(state, Files::instance().gpx(), [] { return openSqlite("gpx.db"); });
}

void BM_ImportG7tSqlite(benchmark::State &state)
{
    importInto(state, Files::instance().g7t(), [] { return openSqlite("g7t.db"); });
}

// Reading alone, without the database.
void BM_ReadGpx(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readTrackFile(Files::instance().gpx()));
    state.SetItemsProcessed(state.iterations() * kFixes);
}

void BM_ReadG7t(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readTrackFile(Files::instance().g7t()));
    state.SetItemsProcessed(state.iterations() * kFixes);
}

void BM_GpsbabelGpxToUnicsv(benchmark::State &state)
{
    const QString program = QStandardPaths::findExecutable("gpsbabel");
    if (program.isEmpty()) {
        state.SkipWithError("gpsbabel is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess p;
        p.start(program, {"-i", "gpx", "-f", Files::instance().gpx(), "-o", "unicsv", "-F", "/dev/null"});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            state.SkipWithError("gpsbabel failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFixes);
}

// A database of its own on the loopback PostgreSQL server, dropped at exit.
class PostgresDatabase
{
public:
    static PostgresDatabase &instance()
    {
        static PostgresDatabase p;
        return p;
    }
    bool available() const { return m_available; }
    bool openFresh()
    {
        closeDefault();
        if (!m_available || !openMovementDatabase(m_settings, nullptr))
            return false;
        QSqlQuery q;
        return q.exec("DELETE FROM ff_movement") && q.exec("UPDATE ff_seq_id SET movement_id_seq = 1, trip_id_seq = 1");
    }
    ~PostgresDatabase()
    {
        closeDefault();
        if (m_available)
            admin("DROP DATABASE IF EXISTS " + m_settings.name);
    }

private:
    PostgresDatabase()
    {
        const QByteArray port = qgetenv("VELM_TEST_PGPORT");
        if (port.isEmpty())
            return;
        m_settings.driver = "QPSQL";
        m_settings.host = "127.0.0.1";
        m_settings.port = port.toInt();
        m_settings.user = "postgres";
        m_settings.name = "velm_bench_" + QUuid::createUuid().toString(QUuid::Id128);
        m_available = admin("CREATE DATABASE " + m_settings.name);
    }
    bool admin(const QString &statement)
    {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "bench admin");
            db.setHostName(m_settings.host);
            db.setPort(m_settings.port);
            db.setUserName(m_settings.user);
            db.setDatabaseName("postgres");
            ok = db.open() && QSqlQuery(db).exec(statement);
            db.close();
        }
        QSqlDatabase::removeDatabase("bench admin");
        return ok;
    }
    DatabaseSettings m_settings;
    bool m_available = false;
};

void BM_ImportGpxPostgres(benchmark::State &state)
{
    if (!PostgresDatabase::instance().available()) {
        state.SkipWithError("no PostgreSQL server (set VELM_TEST_PGPORT)");
        return;
    }
    importInto(state, Files::instance().gpx(), [] { return PostgresDatabase::instance().openFresh(); });
}

// 1,000 trips of 100 fixes each, then the branch rebuilt as the window
// does it: the old branch deleted, the trips read, the items made and added.
void BM_DownloadTree1000Trips(benchmark::State &state)
{
    if (!openSqlite("tree.db")) {
        state.SkipWithError("cannot open the database");
        return;
    }
    {
        MovementStore store;
        store.beginTransaction();
        std::vector<MovementFix> rows;
        for (int trip = 1; trip <= 1000; ++trip) {
            for (int i = 0; i < 100; ++i) {
                MovementFix f;
                f.movementId = int(rows.size()) + 1;
                f.deviceId = kGpsDeviceId;
                f.tripId = trip;
                f.dtg = 100000000 + trip * 86400 + i;
                f.datetime = trackingInstant(f.dtg);
                rows.push_back(f);
            }
        }
        store.insert(rows);
        store.commit();
    }
    WaypointTable gps;
    QTreeWidget tree;
    for (auto _ : state) {
        for (int i = tree.topLevelItemCount() - 1; i >= 0; --i)
            delete tree.takeTopLevelItem(i);
        MovementStore store;
        fillDatabaseBranch(tree, buildDownloadTree(store.trips(), gps));
    }
    if (tree.topLevelItem(0)->child(1)->childCount() != 1000)
        state.SkipWithError("wrong number of trips");
    closeDefault();
}

} // namespace

BENCHMARK(BM_ImportGpxSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ImportG7tSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadG7t)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpsbabelGpxToUnicsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ImportGpxPostgres)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DownloadTree1000Trips)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Files::instance();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
