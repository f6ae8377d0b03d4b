#pragma once

#include "movementfix.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// Inserts fixes into ff_movement of an open SQLite connection straight
// through SQLite's own statement interface, which is several times faster
// than binding through Qt for the hundred thousand rows of an import.
// Used by MovementStore for SQLite connections only.
class SqliteFixWriter
{
public:
    // True when `db` is an open QSQLITE connection whose handle can be used.
    static bool usable(const QSqlDatabase &db);

    // Inserts every fix (vehicle_id and status_id 0, datetime written from
    // dtg) inside the caller's transaction. False at the first failure,
    // with the database's text composed as composeSqlError does in `error`.
    static bool insert(const QSqlDatabase &db, const std::vector<MovementFix> &fixes, QString &error);
};
