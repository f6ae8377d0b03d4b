#pragma once

#include <QDateTime>

#include <cstddef>
#include <vector>

// The device under which every track from the GPS receiver or a track file
// is stored.
inline constexpr int kGpsDeviceId = 90000000;

// The device under which Live GPS records what the receiver reports through
// gpsd, one trip each time it is switched on.
inline constexpr int kLiveGpsDeviceId = 90000001;

// One row of ff_movement: a timed position fix.
struct MovementFix
{
    qint64 movementId = 0;   // from the counter movement_id_seq (64 bits)
    int deviceId = 0;
    qint64 tripId = 0;       // from the counter trip_id_seq (64 bits)
    qint64 dtg = 0;        // seconds after 2000-01-01 00:00:00 UTC
    QDateTime datetime;    // the same instant as read back, UTC; invalid when unreadable
    double lat = 0.0;      // degrees, north positive
    double lon = 0.0;      // degrees, east positive
    int course = 0;        // whole degrees 0..359; 999 when unknown
    int speed = 0;         // whole knots
    int height = 0;        // feet
};

// Walks a list of fixes the way the track display and playback read them:
// first, next, previous, and the fix under the cursor. Moving before the
// first or past the last fix leaves the cursor off the list, where
// current() is an all-zero fix and valid() is false.
class FixCursor
{
public:
    FixCursor() = default;
    explicit FixCursor(std::vector<MovementFix> fixes) : m_fixes(std::move(fixes)) {}

    // Cursor on the first fix; false for an empty list.
    bool first();
    // One fix further / back; false when that leaves the list.
    bool next();
    bool previous();
    // Cursor on fix `index` (0-based); false, cursor off the list, when out
    // of range.
    bool seek(int index);

    bool valid() const { return m_index >= 0 && m_index < size(); }
    // The fix under the cursor; an all-zero fix when the cursor is off the list.
    const MovementFix &current() const;
    int index() const { return m_index; }
    int size() const { return static_cast<int>(m_fixes.size()); }
    const std::vector<MovementFix> &fixes() const { return m_fixes; }

private:
    std::vector<MovementFix> m_fixes;
    int m_index = -1;
};
