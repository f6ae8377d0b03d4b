/*
 * Queues a trip's fixes in memory and moves them to the database one second at a time. start()
 * must obtain a trip number before add() accepts anything, and it empties the queue, so flush()
 * the previous trip first. Fixes leave the queue only after their commit.
 */
#include "livetriprecorder.h"

LiveTripRecorder::LiveTripRecorder(int deviceId, QSqlDatabase db)
    : m_store(std::move(db))
    , m_deviceId(deviceId)
{
}

bool LiveTripRecorder::start()
{
    m_pending.clear();
    m_written = 0;
    m_tripId = m_store.getSeqId(MovementStore::TripCounter);
    m_lastError = m_tripId ? QString() : m_store.lastError();
    // getSeqId() also returns 0 without an error text when its update matches no row.
    if (m_tripId == 0 && m_lastError.isEmpty())
        m_lastError = QStringLiteral("The counter row (seq_id_id 10000) of ff_seq_id is missing.");
    return m_tripId != 0;
}

void LiveTripRecorder::add(const MovementFix &fix)
{
    if (m_tripId == 0)
        return;
    MovementFix kept = fix;
    kept.deviceId = m_deviceId;
    kept.tripId = m_tripId;
    m_pending.push_back(kept);
}

bool LiveTripRecorder::flush()
{
    std::size_t from = 0;
    bool ok = true;
    while (from < m_pending.size()) {
        // Groups neighbours of equal dtg: 10, 10, 11 gives the ranges [0, 2) and [2, 3).
        std::size_t to = from + 1;
        while (to < m_pending.size() && m_pending[to].dtg == m_pending[from].dtg)
            ++to;
        if (!writeSecond(from, to)) {
            ok = false;
            break;
        }
        from = to;
    }
    // `from` counts the fixes committed, so a failure in the second group still removes the first.
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(from));
    if (ok)
        m_lastError.clear();
    return ok;
}

bool LiveTripRecorder::writeSecond(std::size_t from, std::size_t to)
{
    const int count = static_cast<int>(to - from);
    // Never waits for another program's import (that may take a minute on
    // the GUI thread): the fixes stay pending and the next second tries
    // again.
    if (!m_store.beginTransaction([] { return false; })) {
        m_lastError = m_store.lastError();
        return false;
    }
    // Reserves `count` consecutive ids inside the transaction: with 3 fixes and first 40, the rows
    // get 40 to 42.
    const qint64 first = m_store.getSeqId(MovementStore::MovementCounter, count);
    std::vector<MovementFix> rows(m_pending.begin() + static_cast<std::ptrdiff_t>(from),
                                  m_pending.begin() + static_cast<std::ptrdiff_t>(to));
    for (int i = 0; i < count; ++i)
        rows[static_cast<std::size_t>(i)].movementId = first + i;
    if (first == 0 || !m_store.insert(rows) || !m_store.commit()) {
        m_lastError = m_store.lastError();
        m_store.rollback();
        return false;
    }
    m_written += count;
    return true;
}
