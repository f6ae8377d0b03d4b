/*
 * Streams fixes into ff_movement through the libpq connection that Qt's driver already holds, so
 * the rows join whatever transaction the caller has open on it. The insert borrows that handle,
 * starts the COPY, sends the rows as tab-separated text in blocks, ends the copy and then collects
 * the server's verdict. Row errors may surface only in that last step, so a successful send proves
 * nothing by itself. Each failure after the handle is found is turned into a QSqlError by one
 * helper.
 */
#include "postgrescopywriter.h"

#include "trackingtime.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

#include <charconv>
#include <memory>
#include <string>

namespace {

PGconn *connectionOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || db.driverName() != QLatin1String("QPSQL"))
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver names the type by its struct, pg_conn.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    // The variant holds the pointer itself, so its data is the address of a PGconn pointer and
    // needs one dereference. The connection still belongs to the driver and must not be finished
    // here.
    return *static_cast<PGconn *const *>(handle.constData());
}

struct ResultDeleter
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The failure as the store reports one: the server's text and SQLSTATE,
// or connection failure (08006) when the connection is gone without one.
QSqlError copyError(PGconn *conn, const PGresult *result)
{
    QString state;
    if (result) {
        if (const char *s = PQresultErrorField(result, PG_DIAG_SQLSTATE))
            state = QString::fromLatin1(s);
    }
    // A state given by the server wins; a live connection without one leaves the state empty.
    if (state.isEmpty() && PQstatus(conn) != CONNECTION_OK)
        state = QStringLiteral("08006");
    const QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn)).trimmed();
    return QSqlError(QStringLiteral("Unable to copy rows"), text.isEmpty() ? QString::fromUtf8(PQerrorMessage(conn)).trimmed() : text,
                     QSqlError::StatementError, state);
}

void appendInteger(std::string &out, long long value)
{
    char digits[24];
    // Writes no terminating zero, so the length comes from the returned end pointer. It also
    // ignores the locale, which keeps the decimal point in the double version.
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr);
}

// The shortest text that reads back as the same double.
void appendDouble(std::string &out, double value)
{
    char digits[32];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, r.ptr);
}

// Bytes of row text sent to the server at a time.
constexpr std::size_t kBlockBytes = 1 << 16;

} // namespace

bool PostgresCopyWriter::usable(const QSqlDatabase &db)
{
    return connectionOf(db) != nullptr;
}

bool PostgresCopyWriter::insert(const QSqlDatabase &db, const std::vector<MovementFix> &fixes, QSqlError &error)
{
    PGconn *conn = connectionOf(db);
    if (!conn) {
        error = QSqlError(QStringLiteral("The movement database is not open."), QString(),
                          QSqlError::ConnectionError);
        return false;
    }
    // Returns before COPY starts, so an empty list leaves the connection untouched.
    if (fixes.empty())
        return true;
    Result start(PQexec(conn, "COPY ff_movement (movement_id, device_id, vehicle_id, status_id, trip_id, dtg,"
                              " datetime, rlat, rlon, course, speed, height) FROM STDIN"));
    if (PQresultStatus(start.get()) != PGRES_COPY_IN) {
        error = copyError(conn, start.get());
        return false;
    }
    std::string block;
    // The size is checked only after a whole row is added, so a block can pass 65536 bytes by part
    // of a row; the extra room takes that overshoot.
    block.reserve(kBlockBytes + 256);
    char time[32];
    bool sent = true;
    for (std::size_t i = 0; i < fixes.size() && sent; ++i) {
        const MovementFix &f = fixes[i];
        appendInteger(block, f.movementId);
        block += '\t';
        appendInteger(block, f.deviceId);
        // Fields must follow the column list of the COPY statement; these two zeros are vehicle_id
        // and status_id.
        block += "\t0\t0\t";
        appendInteger(block, f.tripId);
        block += '\t';
        appendInteger(block, f.dtg);
        block += '\t';
        block.append(time, static_cast<std::size_t>(writeTrackingTimeText(f.dtg, time, sizeof time)));
        block += '\t';
        appendDouble(block, f.lat);
        block += '\t';
        appendDouble(block, f.lon);
        block += '\t';
        appendInteger(block, f.course);
        block += '\t';
        appendInteger(block, f.speed);
        block += '\t';
        appendInteger(block, f.height);
        block += '\n';
        // Three short rows stay below the limit and go out as one block at the last index.
        if (block.size() >= kBlockBytes || i + 1 == fixes.size()) {
            sent = PQputCopyData(conn, block.data(), static_cast<int>(block.size())) == 1;
            block.clear();
        }
    }
    // A failed send still ends the copy, so that the connection is usable
    // (or known to be gone) afterwards.
    const bool ended = PQputCopyEnd(conn, sent ? nullptr : "the rows could not be sent") == 1;
    bool ok = sent && ended;
    Result first;
    // libpq accepts no new command until this returns null, so the loop drains everything and
    // keeps just the first error.
    while (PGresult *r = PQgetResult(conn)) {
        Result result(r);
        if (PQresultStatus(r) != PGRES_COMMAND_OK && !first)
            first = std::move(result);
    }
    if (first) {
        error = copyError(conn, first.get());
        return false;
    }
    if (!ok || PQstatus(conn) != CONNECTION_OK) {
        error = copyError(conn, nullptr);
        return false;
    }
    return true;
}
