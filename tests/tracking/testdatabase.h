#pragma once

#include "movementdatabase.h"

#include <QString>

// A movement database of its own for one test program: a SQLite file in a
// temporary folder, or a database created on the PostgreSQL server that
// scripts/test.sh starts (port in VELM_TEST_PGPORT) and dropped again at
// the end, so that programs running in parallel never share one.
class TestDatabase
{
public:
    enum class Engine { Sqlite, Postgres };

    explicit TestDatabase(Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // False when the engine is not available (no PostgreSQL server).
    bool available() const { return m_available; }
    QString engineName() const { return m_engine == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }
    const DatabaseSettings &settings() const { return m_settings; }

    // Opens the default connection on empty tables (the counter at 1, 1).
    bool openFresh(QString *error);
    // Closes and removes the default connection.
    void close();

private:
    Engine m_engine;
    bool m_available = false;
    DatabaseSettings m_settings;
    QString m_folder;
};
