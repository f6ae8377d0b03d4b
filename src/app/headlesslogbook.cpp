#include "headlesslogbook.h"

#include "airportfinder.h"
#include "cinifile.h"
#include "logbookformat.h"
#include "movementdatabase.h"
#include "movementstore.h"
#include "trackimport.h"
#include "waypointtable.h"
#include "wholefile.h"

#include <QSqlDatabase>
#include <QTextStream>

namespace {

const QString kSettingsFile = QStringLiteral("velm.ini");

// Closes the default connection however the run ends.
struct OpenDatabase
{
    ~OpenDatabase()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
};

} // namespace

int runHeadlessLogbook(const HeadlessOptions &options, QTextStream &out, QTextStream &err)
{
    if (options.importFile.isEmpty() && options.logbookFile.isEmpty())
        return 0;
    const auto failed = [&out, &err](const QString &text) {
        out.flush();
        err << "velmora: " << text << '\n';
        err.flush();
        return 1;
    };
    LogbookSettings settings;
    DatabaseSettings database;
    {
        CIniFile ini(kSettingsFile);
        ini.Load();
        settings = LogbookSettings::fromIni(ini);
        database = DatabaseSettings::fromIni(ini);
    }
    OpenDatabase closer;
    QString error;
    if (!openMovementDatabase(database, &error))
        return failed(QStringLiteral("the movement database cannot be opened:\n%1").arg(error));

    MovementStore store;
    if (!options.importFile.isEmpty()) {
        const TrackImportResult result = importTrackFile(store, options.importFile);
        if (!result.ok) {
            return failed(QStringLiteral("the track in %1 was not imported:\n%2")
                              .arg(options.importFile, result.error));
        }
        out << "imported " << options.importFile << ": " << result.trips << (result.trips == 1 ? " trip, " : " trips, ")
            << result.fixes << (result.fixes == 1 ? " fix" : " fixes");
        if (result.skipped > 0)
            out << " (" << result.skipped << " left out for an invalid date or position)";
        out << '\n';
    }
    if (!options.logbookFile.isEmpty()) {
        WaypointTable waypoints;
        waypoints.load(QStringLiteral("wpt.csv"));
        const LogbookReadResult logbook = readLogbook(store, AirportFinder(waypoints), settings);
        if (!logbook.ok)
            return failed(QStringLiteral("the logbook could not be read:\n%1").arg(logbook.error));
        error = writeWholeFile(options.logbookFile, logbookCsv(logbook.entries));
        if (!error.isEmpty())
            return failed(QStringLiteral("%1 could not be written: %2").arg(options.logbookFile, error));
        out << "wrote " << options.logbookFile << " (" << logbook.entries.size()
            << (logbook.entries.size() == 1 ? " flight)" : " flights)") << '\n';
    }
    out.flush();
    return 0;
}
