#pragma once

#include "recordedtrack.h"

#include <QString>

#include <functional>

class MovementStore;

// Told how far an import is: fixes stored so far and in all. Return false
// to cancel the import (nothing of it is kept).
using ImportProgress = std::function<bool(qint64 done, qint64 total)>;

// Told, about every 0.2 s, that the import waits for another program's
// import to finish (it waits up to a minute). Return false to cancel.
using ImportWaiting = std::function<bool()>;

// What an import did.
struct TrackImportResult
{
    bool ok = false;         // everything was stored
    bool cancelled = false;  // the progress callback cancelled it; nothing stored
    int trips = 0;           // trips stored
    int fixes = 0;           // fixes stored
    int skipped = 0;         // fixes left out for an invalid date or position
    QString error;           // why not, for the user; empty when ok
};

// Imports a track file (g7t or GPX, see readTrackFile) into the movement
// database as device 90000000: one trip per recorded track, each fix with
// its course, speed (FixDerivation, restarted for each track) and height.
// All of the file goes in one transaction, or nothing does: an unreadable
// file, a file without fixes, a counter that hands out 0, a failing insert
// or a cancel leave the database as it was. Progress is reported every
// thousand fixes. While another program imports into the database this
// import waits for it (see MovementStore::beginTransaction), telling
// `waiting`; a wait of more than a minute fails.
TrackImportResult importTrackFile(MovementStore &store, const QString &path,
                                  const ImportProgress &progress = {}, const ImportWaiting &waiting = {});

// The same for tracks already read.
TrackImportResult importTracks(MovementStore &store, const TrackFileContents &contents,
                               const ImportProgress &progress = {}, const ImportWaiting &waiting = {});
