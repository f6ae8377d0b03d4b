#pragma once

#include <QSqlDatabase>

struct sqlite3;

// The SQLite connection under an open connection of Qt's SQLite driver, for
// the readers and writers that step statements themselves; nullptr for a
// closed connection or another driver.
sqlite3 *sqliteHandleOf(const QSqlDatabase &db);
