#pragma once

#include <QString>

#include <vector>

// One position of a recorded track as a track file gives it.
struct TrackPoint
{
    double lat = 0.0;   // degrees, north positive
    double lon = 0.0;   // degrees, east positive
    qint64 dtg = 0;     // seconds after 2000-01-01 00:00:00 UTC
    int height = 0;     // feet, fraction dropped
};

// One recorded track: becomes one trip.
struct RecordedTrack
{
    std::vector<TrackPoint> points;
};

// What a track file reader found.
struct TrackFileContents
{
    std::vector<RecordedTrack> tracks;   // tracks with at least one point, in file order
    int skipped = 0;                     // fixes left out: their date or position is not valid
    bool ok = true;                      // false: the file could not be read (see error)
    QString error;                       // why, for the user
};

// Drops the tracks that hold no point (a header with no fixes after it
// makes no trip).
void dropEmptyTracks(TrackFileContents &contents);

// Reads a track file, a GPX file (first non-blank character "<") or a
// g7t file (anything else). A file that cannot be opened, or a GPX file
// that is not well-formed, gives ok false, no tracks and the reason.
TrackFileContents readTrackFile(const QString &path);
