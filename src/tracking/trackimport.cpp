/*
 * Stores the tracks of a file as trips with their fixes, inside one store transaction. The fixes
 * are counted before the store is touched, so an unreadable or empty file opens no transaction.
 * Each track then draws its ids from the store's counters, turns its points into rows and inserts
 * them in batches; a failure or cancel inside the transaction goes through one rollback.
 */
#include "trackimport.h"

#include "fixderivation.h"
#include "movementstore.h"

namespace {

// Fixes stored by one insert, between progress reports: few enough to keep
// the dialog lively, many enough that each insert (a COPY on PostgreSQL)
// costs little beyond its rows.
constexpr qint64 kProgressStep = 8192;

// The result for an import that stored nothing: ok, trips and fixes keep their defaults, and only
// the skipped count comes from the reading.
TrackImportResult failure(const TrackFileContents &contents, const QString &error, bool cancelled = false)
{
    TrackImportResult r;
    r.skipped = contents.skipped;
    r.error = error;
    r.cancelled = cancelled;
    return r;
}

} // namespace

TrackImportResult importTrackFile(MovementStore &store, const QString &path, const ImportProgress &progress,
                                  const ImportWaiting &waiting)
{
    const TrackFileContents contents = readTrackFile(path);
    if (!contents.ok)
        return failure(contents, contents.error);
    return importTracks(store, contents, progress, waiting);
}

TrackImportResult importTracks(MovementStore &store, const TrackFileContents &contents,
                               const ImportProgress &progress, const ImportWaiting &waiting)
{
    if (!contents.ok)
        return failure(contents, contents.error);
    qint64 total = 0;
    for (const RecordedTrack &track : contents.tracks)
        total += static_cast<qint64>(track.points.size());
    if (total == 0)
        return failure(contents, QStringLiteral("The track file holds no fixes."));
    if (progress && !progress(0, total))
        return failure(contents, QStringLiteral("Cancelled."), true);

    bool cancelled = false;
    // Remembers whether the callback stopped the wait, so that a failed beginTransaction can be
    // reported as a cancel or as an error. Without a callback the wait goes on.
    const MovementStore::Waiting told = [&waiting, &cancelled] {
        cancelled = waiting && !waiting();
        return !cancelled;
    };
    if (!store.beginTransaction(told))
        return failure(contents, store.lastError(), cancelled);
    // The result is built afresh, so batches already counted in `result` do not show as stored
    // after the rollback.
    const auto abandon = [&store, &contents](const QString &error, bool cancelled = false) {
        store.rollback();
        return failure(contents, error, cancelled);
    };

    TrackImportResult result;
    result.skipped = contents.skipped;
    std::vector<MovementFix> rows;
    qint64 reported = 0;
    for (const RecordedTrack &track : contents.tracks) {
        const int count = static_cast<int>(track.points.size());
        const qint64 tripId = store.getSeqId(MovementStore::TripCounter);
        // One call asks for `count` ids, and fix i takes firstMovement + i. It is not made when
        // the trip id has already failed.
        const qint64 firstMovement = tripId ? store.getSeqId(MovementStore::MovementCounter, count) : 0;
        if (tripId == 0 || firstMovement == 0) {
            QString reason = store.lastError();
            if (reason.isEmpty())
                reason = QStringLiteral("The counter row (seq_id_id 10000) of ff_seq_id is missing.");
            return abandon(QStringLiteral("Trip Id is 0.\n\n%1").arg(reason));
        }

        // A new one per track, so that a track's first fix is not measured against the end of the
        // track before.
        FixDerivation derivation;
        rows.clear();
        rows.reserve(static_cast<std::size_t>(std::min<int>(count, kProgressStep)));
        for (int i = 0; i < count; ++i) {
            const TrackPoint &p = track.points[static_cast<std::size_t>(i)];
            const FixMotion motion = derivation.next(p.lat, p.lon, p.dtg);
            MovementFix fix;
            fix.movementId = firstMovement + i;
            fix.deviceId = kGpsDeviceId;
            fix.tripId = tripId;
            fix.dtg = p.dtg;
            fix.lat = p.lat;
            fix.lon = p.lon;
            fix.course = motion.course;
            fix.speed = motion.speed;
            fix.height = p.height;
            rows.push_back(fix);
            // The end of the track also empties the batch, so no insert mixes trips: 20000 fixes
            // go in as 8192, 8192 and 3616.
            if (static_cast<qint64>(rows.size()) == kProgressStep || i + 1 == count) {
                if (!store.insert(rows))
                    return abandon(store.lastError());
                result.fixes += static_cast<int>(rows.size());
                rows.clear();
                if (progress && result.fixes - reported >= kProgressStep) {
                    reported = result.fixes;
                    if (!progress(result.fixes, total))
                        return abandon(QStringLiteral("Cancelled."), true);
                }
            }
        }
        ++result.trips;
    }
    if (!store.commit())
        return abandon(store.lastError());
    // The answer is ignored because the commit is done and can no longer be cancelled. This call
    // also covers a last part shorter than a step.
    if (progress)
        progress(total, total);
    result.ok = true;
    return result;
}
