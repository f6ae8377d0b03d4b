#pragma once

#include <QString>

class CIniFile;
class QSqlError;

// Where the movement database lives: section [Database] of velm.ini.
// No password is ever kept here; PostgreSQL takes it from its own password
// file or environment.
struct DatabaseSettings
{
    QString driver = QStringLiteral("QSQLITE");  // Qt SQL driver name
    QString name = QStringLiteral("velm.db");    // file (SQLite) or database name
    QString host;
    int port = -1;                               // -1: the driver's default
    QString user;

    // Reads [Database] Driver, Name, Host, Port, User with the defaults above.
    static DatabaseSettings fromIni(const CIniFile &ini);
};

// Opens the program's default database connection and creates the tables
// ff_movement, ff_seq_id, ff_asset, ff_device and the counter row when they
// are missing. On failure returns false and puts the text to show the user
// into *errorText (see composeSqlError).
bool openMovementDatabase(const DatabaseSettings &settings, QString *errorText);

// "Debug : \n" + driver text + ",\n " + database text + ",\n " + error
// number + ",\n " + full text: how a database failure is reported.
QString composeSqlError(const QSqlError &error);

// True when `error` carries an SQLSTATE that says the connection to the
// database server is gone (class 08, connection exception) or the server is
// shutting down (57P01 to 57P03), rather than that the server refused one
// statement. Errors without an SQLSTATE (SQLite) are never a lost connection.
bool isConnectionLost(const QSqlError &error);
