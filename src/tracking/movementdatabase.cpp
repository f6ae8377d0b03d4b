#include "movementdatabase.h"

#include "cinifile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

DatabaseSettings DatabaseSettings::fromIni(const CIniFile &ini)
{
    DatabaseSettings s;
    s.driver = ini.GetString("Database", "Driver", s.driver);
    s.name = ini.GetString("Database", "Name", s.name);
    s.host = ini.GetString("Database", "Host", s.host);
    s.port = ini.GetInt("Database", "Port", s.port);
    s.user = ini.GetString("Database", "User", s.user);
    return s;
}

QString composeSqlError(const QSqlError &error)
{
    return QStringLiteral("Debug : \n") + error.driverText() + QStringLiteral(",\n ")
        + error.databaseText() + QStringLiteral(",\n ") + error.nativeErrorCode()
        + QStringLiteral(",\n ") + error.text();
}

bool isConnectionLost(const QSqlError &error)
{
    // Not the error's type: the SQLite driver calls a failed statement a
    // connection error.
    const QString state = error.nativeErrorCode();
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01")
        || state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

namespace {

// Column types every supported engine (SQLite, PostgreSQL, ODBC sources)
// accepts. dtg holds seconds after 2000-01-01 and needs 64 bits unsigned
// range, hence BIGINT. %1 is the type of the movement and trip identifiers
// and their counters, 64-bit everywhere: SQLite's INTEGER already is (and
// keeps movement_id the row's key), other engines take BIGINT.
const char *const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS ff_movement ("
    " movement_id %1 PRIMARY KEY, device_id INTEGER, vehicle_id INTEGER,"
    " status_id INTEGER, trip_id %1, dtg BIGINT, datetime TIMESTAMP,"
    " rlat DOUBLE PRECISION, rlon DOUBLE PRECISION, course INTEGER, speed INTEGER,"
    " height INTEGER)",
    // Every read the window makes is one walk down an index, however many
    // fixes the table holds (a database made before an index existed gets
    // it when it is next opened): a trip's fixes, Remove and the logbook by
    // trip; Follow's newest fix and a device's fixes by device and time;
    // the trip listing one step per trip of the device; the newest fixes
    // of all devices by time.
    "CREATE INDEX IF NOT EXISTS ff_movement_trip ON ff_movement (trip_id)",
    // In the order of the reads, movement id included: without it
    // PostgreSQL finds a device's newest fix by walking the time index
    // back from the newest fix of any device. It replaces the index on
    // (device_id, dtg) of earlier databases.
    "CREATE INDEX IF NOT EXISTS ff_movement_device_dtg ON ff_movement (device_id, dtg, movement_id)",
    "DROP INDEX IF EXISTS ff_movement_device",
    "CREATE INDEX IF NOT EXISTS ff_movement_device_trip ON ff_movement (device_id, trip_id, dtg)",
    "CREATE INDEX IF NOT EXISTS ff_movement_dtg ON ff_movement (dtg)",
    "CREATE TABLE IF NOT EXISTS ff_seq_id ("
    " seq_id_id INTEGER PRIMARY KEY, movement_id_seq %1, trip_id_seq %1)",
    "CREATE TABLE IF NOT EXISTS ff_asset ("
    " device_id INTEGER PRIMARY KEY, registration VARCHAR(32))",
    "CREATE TABLE IF NOT EXISTS ff_device ("
    " device_id INTEGER PRIMARY KEY, description VARCHAR(64))",
};

// A PostgreSQL database made when these columns were 32-bit gets them
// widened once, so that identifiers past 2^31 fit.
bool widenIdentifierColumns(QSqlDatabase &db, QString *errorText)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral(
            "SELECT table_name, column_name FROM information_schema.columns"
            " WHERE table_schema = current_schema() AND data_type = 'integer' AND ("
            " (table_name = 'ff_movement' AND column_name IN ('movement_id', 'trip_id')) OR"
            " (table_name = 'ff_seq_id' AND column_name IN ('movement_id_seq', 'trip_id_seq')))"))) {
        *errorText = composeSqlError(query.lastError());
        return false;
    }
    QStringList statements;
    while (query.next()) {
        statements << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE BIGINT")
                          .arg(query.value(0).toString(), query.value(1).toString());
    }
    for (const QString &statement : qAsConst(statements)) {
        if (!query.exec(statement)) {
            *errorText = composeSqlError(query.lastError());
            return false;
        }
    }
    return true;
}

bool createMissingTables(QSqlDatabase &db, QString *errorText)
{
    const QString identifier = db.driverName() == QLatin1String("QSQLITE") ? QStringLiteral("INTEGER")
                                                                           : QStringLiteral("BIGINT");
    QSqlQuery query(db);
    for (const char *statement : kSchema) {
        if (!query.exec(QString::fromLatin1(statement).replace(QLatin1String("%1"), identifier))) {
            *errorText = composeSqlError(query.lastError());
            return false;
        }
    }
    if (db.driverName() == QLatin1String("QPSQL") && !widenIdentifierColumns(db, errorText))
        return false;
    // The counter row is created once; a row that exists keeps its values.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ff_seq_id WHERE seq_id_id = 10000"))
        || !query.next()) {
        *errorText = composeSqlError(query.lastError());
        return false;
    }
    if (query.value(0).toInt() == 0) {
        query.prepare(QStringLiteral(
            "INSERT INTO ff_seq_id (seq_id_id, movement_id_seq, trip_id_seq) VALUES (?, ?, ?)"));
        query.addBindValue(10000);
        query.addBindValue(1);
        query.addBindValue(1);
        if (!query.exec()) {
            *errorText = composeSqlError(query.lastError());
            return false;
        }
    }
    return true;
}

} // namespace

bool openMovementDatabase(const DatabaseSettings &settings, QString *errorText)
{
    QString ignored;
    if (!errorText)
        errorText = &ignored;

    QSqlDatabase db = QSqlDatabase::addDatabase(settings.driver);
    if (!db.isValid()) {
        *errorText = composeSqlError(db.lastError());
        return false;
    }
    db.setDatabaseName(settings.name);
    db.setHostName(settings.host);
    db.setUserName(settings.user);
    if (settings.port > 0)
        db.setPort(settings.port);
    if (!db.open()) {
        *errorText = composeSqlError(db.lastError());
        return false;
    }
    return createMissingTables(db, errorText);
}
