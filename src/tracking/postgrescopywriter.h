#pragma once

#include "movementfix.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <vector>

// Inserts fixes into ff_movement of an open PostgreSQL connection with one
// COPY ... FROM STDIN through the connection of Qt's PostgreSQL driver:
// the rows stream to the server in one round trip instead of a statement
// (and its reply) per handful of rows. Used by MovementStore for
// PostgreSQL connections only.
class PostgresCopyWriter
{
public:
    // True when `db` is an open QPSQL connection whose libpq handle can be
    // used.
    static bool usable(const QSqlDatabase &db);

    // Inserts every fix (vehicle_id and status_id 0, datetime written from
    // dtg) inside the caller's transaction. False at a failure, with the
    // server's text and SQLSTATE in `error`; a connection that broke on the
    // way carries SQLSTATE 08006 when the server gave none.
    static bool insert(const QSqlDatabase &db, const std::vector<MovementFix> &fixes, QSqlError &error);
};
