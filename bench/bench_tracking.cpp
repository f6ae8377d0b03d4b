// Speed of the movement database:
// - importing 100,000 fixes from a GPX file and from a g7t file into a
//   fresh SQLite database (one transaction each), beside the floor: the
//   same rows stored into the same tables by the plainest prepared
//   statement loop in one transaction (goal: each import at most 1.3 times
//   the floor);
// - the same import into PostgreSQL when VELM_TEST_PGPORT names a server on
//   loopback (scripts/test.sh starts one), beside its floor, the same rows
//   sent by one COPY ... FROM STDIN (goal: at most 1.5 times);
// - reading the GPX file alone, through the program's reader (expat) and
//   through pugixml for comparison, and GPSBabel converting it to unicsv
//   (`gpsbabel -i gpx -f same.gpx -o unicsv -F /dev/null`) for scale;
// - the reads the window makes on a database of 2,000,000 fixes in 1,000
//   trips (built once and kept beside this program, in
//   bench_tracking_data/, between runs; on PostgreSQL built in each run):
//   the newest 1,000 fixes (goal 5 ms), the "Download" branch (50 ms), one
//   trip's fixes (20 ms) and Follow's newest fix of a device (2 ms).
// - a fleet on PostgreSQL: 50 devices adding a fix a second each for a
//   minute while a reader follows them all every 250 ms (goal: nothing
//   lost, the reader's query within 10 ms at the 95th percentile).
// Ratios to the floors are printed at the end of the run.

#include "databasebranch.h"
#include "downloadtree.h"
#include "fixderivation.h"
#include "guibenchmain.h"
#include "fleetload.h"
#include "gpxtrackbuilder.h"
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
#include <libpq-fe.h>
#include <pugixml.hpp>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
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
    // The one for the imports and the one for the reads at scale.
    static PostgresDatabase &imports()
    {
        static PostgresDatabase p("velm_bench_");
        return p;
    }
    static PostgresDatabase &scale()
    {
        static PostgresDatabase p("velm_bench_scale_");
        return p;
    }
    bool available() const { return m_available; }
    const DatabaseSettings &settings() const { return m_settings; }
    // The default connection, opened on it.
    bool open()
    {
        closeDefault();
        return m_available && openMovementDatabase(m_settings, nullptr);
    }
    // The same, on empty tables with the counters at 1.
    bool openFresh()
    {
        if (!open())
            return false;
        QSqlQuery q;
        return q.exec("TRUNCATE ff_movement") && q.exec("UPDATE ff_seq_id SET movement_id_seq = 1, trip_id_seq = 1");
    }
    // A libpq connection of its own; nullptr when none.
    PGconn *connect() const
    {
        const QByteArray info = QString("host=%1 port=%2 user=%3 dbname=%4")
                                    .arg(m_settings.host)
                                    .arg(m_settings.port)
                                    .arg(m_settings.user, m_settings.name)
                                    .toUtf8();
        PGconn *c = PQconnectdb(info.constData());
        if (PQstatus(c) != CONNECTION_OK) {
            PQfinish(c);
            return nullptr;
        }
        return c;
    }
    ~PostgresDatabase()
    {
        closeDefault();
        if (m_available)
            admin("DROP DATABASE IF EXISTS " + m_settings.name);
    }

private:
    explicit PostgresDatabase(const QString &prefix)
    {
        const QByteArray port = qgetenv("VELM_TEST_PGPORT");
        if (port.isEmpty())
            return;
        m_settings.driver = "QPSQL";
        m_settings.host = "127.0.0.1";
        m_settings.port = port.toInt();
        m_settings.user = "postgres";
        m_settings.name = prefix + QUuid::createUuid().toString(QUuid::Id128);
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

bool skipWithoutPostgres(benchmark::State &state, PostgresDatabase &db)
{
    if (db.available())
        return false;
    state.SkipWithError("no PostgreSQL server (set VELM_TEST_PGPORT)");
    return true;
}

void BM_ImportGpxPostgres(benchmark::State &state)
{
    if (skipWithoutPostgres(state, PostgresDatabase::imports()))
        return;
    importInto(state, Files::instance().gpx(), [] { return PostgresDatabase::imports().openFresh(); });
}

void BM_ImportG7tPostgres(benchmark::State &state)
{
    if (skipWithoutPostgres(state, PostgresDatabase::imports()))
        return;
    importInto(state, Files::instance().g7t(), [] { return PostgresDatabase::imports().openFresh(); });
}

// The rows the GPX import stores into a fresh database, made once: the
// floors store exactly these.
const std::vector<MovementFix> &importedRows()
{
    static const std::vector<MovementFix> rows = [] {
        std::vector<MovementFix> out;
        const TrackFileContents contents = readTrackFile(Files::instance().gpx());
        qint64 trip = 0;
        for (const RecordedTrack &track : contents.tracks) {
            ++trip;
            FixDerivation derivation;
            for (const TrackPoint &p : track.points) {
                const FixMotion motion = derivation.next(p.lat, p.lon, p.dtg);
                MovementFix f;
                f.movementId = qint64(out.size()) + 1;
                f.deviceId = kGpsDeviceId;
                f.tripId = trip;
                f.dtg = p.dtg;
                f.lat = p.lat;
                f.lon = p.lon;
                f.course = motion.course;
                f.speed = motion.speed;
                f.height = p.height;
                out.push_back(f);
            }
        }
        return out;
    }();
    return rows;
}

// Their datetime texts, made once.
const std::vector<std::string> &importedTimes()
{
    static const std::vector<std::string> times = [] {
        std::vector<std::string> out;
        for (const MovementFix &f : importedRows())
            out.push_back(trackingTimeText(f.dtg).toStdString());
        return out;
    }();
    return times;
}

// The SQLite floor: the rows stored by one prepared INSERT stepped for each
// row inside BEGIN ... COMMIT, straight through SQLite, into the tables and
// indexes the program creates.
void BM_FloorSqlite(benchmark::State &state)
{
    const std::vector<MovementFix> &rows = importedRows();
    const std::vector<std::string> &times = importedTimes();
    const QByteArray path = QFile::encodeName(Files::instance().database("floor.db"));
    for (auto _ : state) {
        state.PauseTiming();
        if (!openSqlite("floor.db")) {
            state.SkipWithError("cannot open the database");
            return;
        }
        closeDefault();
        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        sqlite3_stmt *insert = nullptr;
        state.ResumeTiming();
        bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db,
                                  "INSERT INTO ff_movement (movement_id, device_id, vehicle_id, status_id, trip_id,"
                                  " dtg, datetime, rlat, rlon, course, speed, height)"
                                  " VALUES (?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?)",
                                  -1, &insert, nullptr)
                == SQLITE_OK;
        for (std::size_t i = 0; ok && i < rows.size(); ++i) {
            const MovementFix &f = rows[i];
            sqlite3_bind_int64(insert, 1, f.movementId);
            sqlite3_bind_int(insert, 2, f.deviceId);
            sqlite3_bind_int64(insert, 3, f.tripId);
            sqlite3_bind_int64(insert, 4, f.dtg);
            sqlite3_bind_text(insert, 5, times[i].data(), int(times[i].size()), SQLITE_STATIC);
            sqlite3_bind_double(insert, 6, f.lat);
            sqlite3_bind_double(insert, 7, f.lon);
            sqlite3_bind_int(insert, 8, f.course);
            sqlite3_bind_int(insert, 9, f.speed);
            sqlite3_bind_int(insert, 10, f.height);
            ok = sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        state.PauseTiming();
        sqlite3_close(db);
        if (!ok) {
            state.SkipWithError("the floor's insert failed");
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(rows.size()));
}

// The PostgreSQL floor: the rows as COPY text, made before the clock runs,
// sent by one COPY ... FROM STDIN inside BEGIN ... COMMIT over a libpq
// connection of its own.
void BM_FloorPostgresCopy(benchmark::State &state)
{
    PostgresDatabase &pg = PostgresDatabase::imports();
    if (skipWithoutPostgres(state, pg))
        return;
    const std::vector<MovementFix> &rows = importedRows();
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MovementFix &f = rows[i];
        char line[256];
        const int n = std::snprintf(line, sizeof line, "%lld\t%d\t0\t0\t%lld\t%lld\t%s\t%.17g\t%.17g\t%d\t%d\t%d\n",
                                    f.movementId, f.deviceId, f.tripId, f.dtg, importedTimes()[i].c_str(), f.lat,
                                    f.lon, f.course, f.speed, f.height);
        text.append(line, std::size_t(n));
    }
    const auto command = [](PGconn *c, const char *sql, ExecStatusType expected) {
        PGresult *r = PQexec(c, sql);
        const bool ok = PQresultStatus(r) == expected;
        PQclear(r);
        return ok;
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (!pg.openFresh()) {
            state.SkipWithError("cannot open the database");
            return;
        }
        closeDefault();
        PGconn *c = pg.connect();
        if (!c) {
            state.SkipWithError("cannot connect");
            return;
        }
        state.ResumeTiming();
        bool ok = command(c, "BEGIN", PGRES_COMMAND_OK)
            && command(c,
                       "COPY ff_movement (movement_id, device_id, vehicle_id, status_id, trip_id, dtg, datetime,"
                       " rlat, rlon, course, speed, height) FROM STDIN",
                       PGRES_COPY_IN);
        for (std::size_t at = 0; ok && at < text.size(); at += 1 << 16)
            ok = PQputCopyData(c, text.data() + at, int(std::min<std::size_t>(1 << 16, text.size() - at))) == 1;
        ok = PQputCopyEnd(c, nullptr) == 1 && ok;
        while (PGresult *r = PQgetResult(c)) {
            ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        ok = ok && command(c, "COMMIT", PGRES_COMMAND_OK);
        state.PauseTiming();
        PQfinish(c);
        if (!ok) {
            state.SkipWithError("the floor's copy failed");
            return;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(rows.size()));
}

// --- The GPX file read through pugixml into the same track builder the
// program's reader feeds, for comparison.

// The part of a (namespace-qualified) element name after its namespace.
const char *localName(const char *name, char separator)
{
    const char *cut = std::strrchr(name, separator);
    return cut ? cut + 1 : name;
}

// A number in element or attribute text, as the program reads one.
bool gpxNumber(const char *begin, const char *end, double &value)
{
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(end[-1])))
        --end;
    return begin < end && std::from_chars(begin, end, value).ptr == end;
}

const char *pugiLocal(const pugi::xml_node &node)
{
    return localName(node.name(), ':');
}

void pugiPoint(GpxTrackBuilder &builder, const pugi::xml_node &node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const char *name = pugiLocal(child);
        if (std::strcmp(name, "ele") == 0) {
            const char *t = child.child_value();
            double metres = 0;
            const bool ok = gpxNumber(t, t + std::strlen(t), metres);
            builder.setElevation(ok, metres);
        } else if (std::strcmp(name, "time") == 0) {
            builder.setTime(QLatin1StringView(child.child_value()));
        } else {
            pugiPoint(builder, child);
        }
    }
}

void pugiWalk(GpxTrackBuilder &builder, const pugi::xml_node &node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const char *name = pugiLocal(child);
        if (std::strcmp(name, "trk") == 0) {
            builder.startTrack();
            pugiWalk(builder, child);
            builder.endTrack();
        } else if (std::strcmp(name, "trkpt") == 0) {
            const char *lat = child.attribute("lat").value();
            const char *lon = child.attribute("lon").value();
            double la = 0, lo = 0;
            const bool latOk = gpxNumber(lat, lat + std::strlen(lat), la);
            const bool lonOk = gpxNumber(lon, lon + std::strlen(lon), lo);
            builder.startPoint(latOk, la, lonOk, lo);
            pugiPoint(builder, child);
            builder.endPoint();
        } else {
            pugiWalk(builder, child);
        }
    }
}

TrackFileContents readGpxWithPugixml(const QByteArray &bytes)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), std::size_t(bytes.size()))) {
        TrackFileContents failed;
        failed.ok = false;
        return failed;
    }
    GpxTrackBuilder builder;
    pugiWalk(builder, doc);
    return builder.finish();
}

// The file read from disk and through `reader` into tracks, as the
// program's reader does it.
void readGpxThrough(benchmark::State &state, TrackFileContents (*reader)(const QByteArray &))
{
    for (auto _ : state) {
        QFile f(Files::instance().gpx());
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the file");
            return;
        }
        const TrackFileContents contents = reader(f.readAll());
        qsizetype points = 0;
        for (const RecordedTrack &t : contents.tracks)
            points += qsizetype(t.points.size());
        if (!contents.ok || points != kFixes) {
            state.SkipWithError("the file was not read whole");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFixes);
}

void BM_ReadGpxPugixml(benchmark::State &state)
{
    readGpxThrough(state, readGpxWithPugixml);
}

// --- The reads the window makes, on 2,000,000 fixes in 1,000 trips of the
// GPS device, a second apart within a trip, a trip a day.

constexpr int kScaleTrips = 1000;
constexpr int kScaleFixesPerTrip = 2000;

// Fills the tables of the default connection in one transaction; false on
// failure.
bool fillScaleDatabase()
{
    MovementStore store;
    if (!store.beginTransaction())
        return false;
    std::vector<MovementFix> rows;
    rows.reserve(100000);
    qint64 id = 0;
    for (int trip = 1; trip <= kScaleTrips; ++trip) {
        for (int i = 0; i < kScaleFixesPerTrip; ++i) {
            MovementFix f;
            f.movementId = ++id;
            f.deviceId = kGpsDeviceId;
            f.tripId = trip;
            f.dtg = 100000000 + qint64(trip) * 86400 + i;
            f.lat = -33.9 + 0.3 * std::sin(i * 1e-3);
            f.lon = 151.2 + 0.3 * std::cos(i * 1e-3);
            f.course = i % 360;
            f.speed = 100;
            f.height = 3000;
            rows.push_back(f);
            if (rows.size() == rows.capacity()) {
                if (!store.insert(rows)) {
                    store.rollback();
                    return false;
                }
                rows.clear();
            }
        }
    }
    QSqlQuery counters;
    return counters.exec(QString("UPDATE ff_seq_id SET movement_id_seq = %1, trip_id_seq = %2")
                             .arg(id + 1)
                             .arg(kScaleTrips + 1))
        && store.commit();
}

// Opens the default connection on the database at scale: SQLite (engine 0)
// kept beside this program between runs, or PostgreSQL (engine 1) filled
// once in this run. False, with the reason in *why, when it cannot.
bool openScaleDatabase(int engine, QString *why)
{
    if (engine == 1) {
        static bool filled = false;
        PostgresDatabase &pg = PostgresDatabase::scale();
        if (!pg.available()) {
            *why = "no PostgreSQL server (set VELM_TEST_PGPORT)";
            return false;
        }
        if (!filled) {
            if (!pg.openFresh() || !fillScaleDatabase() || !QSqlQuery().exec("ANALYZE ff_movement")) {
                *why = "cannot fill the PostgreSQL database";
                return false;
            }
            filled = true;
        }
        return pg.open();
    }
    const QString folder = QCoreApplication::applicationDirPath() + "/bench_tracking_data";
    const QString path = folder + QString("/movement-%1x%2.db").arg(kScaleTrips).arg(kScaleFixesPerTrip);
    DatabaseSettings s;
    closeDefault();
    if (!QFile::exists(path)) {
        // Built under another name and renamed when whole, so that a run
        // cut short never leaves half a database to be taken for one.
        const QString part = path + ".part";
        QDir().mkpath(folder);
        QFile::remove(part);
        s.name = part;
        if (!openMovementDatabase(s, nullptr) || !fillScaleDatabase()) {
            *why = "cannot fill the SQLite database";
            return false;
        }
        closeDefault();
        if (!QFile::rename(part, path)) {
            *why = "cannot rename the SQLite database";
            return false;
        }
    }
    s.name = path;
    if (!openMovementDatabase(s, nullptr)) {
        *why = "cannot open the SQLite database";
        return false;
    }
    return true;
}

// Runs `read` on the database at scale of the benchmark's engine
// (argument 0: SQLite, 1: PostgreSQL); `read` says whether it read what
// it should.
void readAtScale(benchmark::State &state, const std::function<bool()> &read)
{
    QString why;
    if (!openScaleDatabase(int(state.range(0)), &why)) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    for (auto _ : state) {
        if (!read()) {
            state.SkipWithError("wrong answer");
            break;
        }
    }
    closeDefault();
}

void BM_Newest1000(benchmark::State &state)
{
    readAtScale(state, [] {
        const std::vector<MovementFix> fixes = MovementStore().recentFixes(1000);
        return fixes.size() == 1000 && fixes.front().movementId == qint64(kScaleTrips) * kScaleFixesPerTrip;
    });
}

// The branch rebuilt as the window does it: the old branch deleted, the
// trips read, the items made and added.
void BM_DownloadBranch(benchmark::State &state)
{
    WaypointTable gps;
    QTreeWidget tree;
    readAtScale(state, [&] {
        for (int i = tree.topLevelItemCount() - 1; i >= 0; --i)
            delete tree.takeTopLevelItem(i);
        MovementStore store;
        fillDatabaseBranch(tree, buildDownloadTree(store.trips(), gps));
        return tree.topLevelItem(0)->child(1)->childCount() == kScaleTrips;
    });
}

void BM_TripFixes(benchmark::State &state)
{
    readAtScale(state, [] { return MovementStore().tripFixes(kScaleTrips / 2).size() == kScaleFixesPerTrip; });
}

void BM_FollowRead(benchmark::State &state)
{
    readAtScale(state, [] {
        const std::optional<MovementFix> fix = MovementStore().latestFix(kGpsDeviceId);
        return fix && fix->movementId == qint64(kScaleTrips) * kScaleFixesPerTrip;
    });
}

// A fleet on one PostgreSQL database for a minute: 50 devices storing one
// fix a second each through the program's insert path while a reader
// follows all of them every 250 ms (goal: the reader's query within 10 ms
// at the 95th percentile, nothing lost).
void BM_FleetPostgres(benchmark::State &state)
{
    PostgresDatabase &pg = PostgresDatabase::scale();
    if (skipWithoutPostgres(state, pg))
        return;
    FleetLoadResult r;
    for (auto _ : state) {
        if (!pg.open()) {
            state.SkipWithError("cannot open the database");
            return;
        }
        closeDefault();
        FleetLoad load;
        load.database = pg.settings();
        load.seconds = int(state.range(0));
        r = runFleetLoad(load);
        if (!r.errors.isEmpty()) {
            state.SkipWithError(qPrintable(r.errors.join("; ")));
            return;
        }
    }
    state.counters["reads"] = double(r.readMs.size());
    state.counters["read_p50_ms"] = r.readQuantile(0.5);
    state.counters["read_p95_ms"] = r.readQuantile(0.95);
    state.counters["read_max_ms"] = r.readQuantile(1.0);
    state.counters["written"] = r.written;
    state.counters["stored"] = r.stored;
    state.counters["distinct_ids"] = r.distinctIds;
    state.counters["lost"] = r.missing;
    state.counters["went_back"] = r.readsGoingBack;
}

// Keeps each benchmark's time (the median when repeated) and prints the
// ratios to the floors and the goals after the usual table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            for (const auto &[key, counter] : run.counters)
                m_fleet[key] = counter.value;
            m_ms[name] = run.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nRatios to the floors (goal):\n");
        ratio("BM_ImportGpxSqlite", "BM_FloorSqlite", 1.3);
        ratio("BM_ImportG7tSqlite", "BM_FloorSqlite", 1.3);
        ratio("BM_ImportGpxPostgres", "BM_FloorPostgresCopy", 1.5);
        ratio("BM_ImportG7tPostgres", "BM_FloorPostgresCopy", 1.5);
        if (m_fleet.count("read_p95_ms")) {
            std::printf("Fleet: %.0f fixes written, %.0f stored, %.0f distinct ids, %.0f lost; reader p95 %.3f ms "
                        "(<= 10 ms) %s\n",
                        m_fleet["written"], m_fleet["stored"], m_fleet["distinct_ids"], m_fleet["lost"],
                        m_fleet["read_p95_ms"], m_fleet["read_p95_ms"] <= 10 ? "met" : "NOT MET");
        }
        std::printf("Reads at scale (goal, ms):\n");
        for (const char *engine : {"/0", "/1"}) {
            goal(std::string("BM_Newest1000") + engine, 5);
            goal(std::string("BM_DownloadBranch") + engine, 50);
            goal(std::string("BM_TripFixes") + engine, 20);
            goal(std::string("BM_FollowRead") + engine, 2);
        }
        std::fflush(stdout);
    }

private:
    void ratio(const std::string &name, const std::string &floor, double limit)
    {
        if (!m_ms.count(name) || !m_ms.count(floor))
            return;
        const double r = m_ms[name] / m_ms[floor];
        std::printf("  %-24s %8.1f ms / %8.1f ms = %.2fx (<= %.1fx) %s\n", name.c_str(), m_ms[name], m_ms[floor], r,
                    limit, r <= limit ? "met" : "NOT MET");
    }
    void goal(const std::string &name, double limit)
    {
        if (!m_ms.count(name))
            return;
        std::printf("  %-24s %8.3f ms (<= %.0f ms) %s\n", name.c_str(), m_ms[name], limit,
                    m_ms[name] <= limit ? "met" : "NOT MET");
    }
    std::map<std::string, double> m_ms;
    std::map<std::string, double> m_fleet;   // the fleet's counters
};

} // namespace

BENCHMARK(BM_FloorSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ImportGpxSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ImportG7tSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ReadGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadGpxPugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadG7t)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GpsbabelGpxToUnicsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FloorPostgresCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ImportGpxPostgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_ImportG7tPostgres)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Newest1000)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_DownloadBranch)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_TripFixes)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_FollowRead)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(BM_FleetPostgres)->Unit(benchmark::kMillisecond)->Arg(60)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    return RunGuiBenchmarks<QApplication>(argc, argv, [] {
        Files::instance();
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        return 0;
    });
}
