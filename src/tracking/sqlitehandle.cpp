/*
 * Unwraps Qt's driver handle to the raw SQLite pointer, checking the driver and variant type names
 * before the unchecked cast.
 */
#include "sqlitehandle.h"

#include <QSqlDriver>
#include <QVariant>

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}
