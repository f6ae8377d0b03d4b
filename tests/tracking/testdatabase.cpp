/*
 * Gives a test program a movement database of its own, as a SQLite file or a PostgreSQL database.
 * The constructor picks the settings and makes the folder or database, openFresh empties it and
 * opens the default connection, and the destructor closes that connection before removing the
 * storage.
 */
#include "testdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

const char kAdmin[] = "tracking test admin";

bool adminExec(const DatabaseSettings &s, const QString &statement)
{
    // The inner block ends the life of the handle and its query before removeDatabase, which needs
    // the connection to be out of use.
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", kAdmin);
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setUserName(s.user);
        // CREATE and DROP DATABASE run from a session on another database, since PostgreSQL cannot
        // drop the one it is connected to.
        db.setDatabaseName("postgres");
        ok = db.open() && QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(kAdmin);
    return ok;
}

} // namespace

TestDatabase::TestDatabase(Engine engine)
    : m_engine(engine)
{
    if (engine == Engine::Sqlite) {
        m_folder = QDir::temp().filePath("velm-tracking-" + QUuid::createUuid().toString(QUuid::Id128));
        QDir().mkpath(m_folder);
        m_settings.driver = "QSQLITE";
        m_settings.name = QDir(m_folder).filePath("velm.db");
        m_available = true;
        return;
    }
    const QByteArray port = qgetenv("VELM_TEST_PGPORT");
    if (port.isEmpty())
        return;
    m_settings.driver = "QPSQL";
    m_settings.host = "127.0.0.1";
    m_settings.port = port.toInt();
    m_settings.user = "postgres";
    // Id128 gives 32 hex digits without dashes, so the name fits unquoted into the SQL statements.
    m_settings.name = "velm_tracking_" + QUuid::createUuid().toString(QUuid::Id128);
    m_available = adminExec(m_settings, "CREATE DATABASE " + m_settings.name);
}

TestDatabase::~TestDatabase()
{
    // PostgreSQL refuses to drop a database that still has sessions.
    close();
    if (m_engine == Engine::Sqlite)
        QDir(m_folder).removeRecursively();
    else if (m_available)
        adminExec(m_settings, "DROP DATABASE IF EXISTS " + m_settings.name);
}

bool TestDatabase::openFresh(QString *error)
{
    close();
    if (!m_available)
        return false;
    if (m_engine == Engine::Sqlite) {
        QFile::remove(m_settings.name);
    } else if (openMovementDatabase(m_settings, error)) {
        QSqlQuery q;
        for (const char *table : {"ff_movement", "ff_seq_id", "ff_asset", "ff_device"})
            q.exec(QString("DROP TABLE IF EXISTS %1").arg(table));
        close();
    } else {
        return false;
    }
    return openMovementDatabase(m_settings, error);
}

void TestDatabase::close()
{
    if (QSqlDatabase::contains(QSqlDatabase::defaultConnection)) {
        // Passing false fetches the handle without opening a closed connection again.
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
    }
}
