#pragma once

#include "recordedtrack.h"

#include <QByteArray>

class QIODevice;

// The fields of one fix line ("T") of a g7t track file, at their fixed
// character positions (0-based): latitude hemisphere at 3, its degrees and
// minutes after it; longitude hemisphere at 15; month name 32-34, day
// 36-37, hour 39-40, minute 42-43, second 45-46, year 48-51 when those
// are four digits (else 2000 plus the two digits at 50-51), altitude 54-58. Missing characters read as empty, an empty or
// non-numeric number as 0, a month name other than JAN..DEC (any case) as 0.
struct G7tFix
{
    double lat = 0.0;   // degrees, north positive
    double lon = 0.0;   // degrees, east positive
    int year = 2000;    // the four-digit field, else 2000 plus the two-digit one
    int month = 0;      // 1..12, 0 when not a month name
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int altitude = 0;   // as in the file, fraction dropped toward zero; 0 beyond a million feet
};

// Parses one "T" line (the leading "T" is not checked).
G7tFix parseG7tFixLine(const QByteArray &line);

// The coordinate (degrees) whose hemisphere letter stands at `letterAt`:
// after "N" or "S" two degree digits and the minutes from letterAt + 4,
// after any other letter three digits and the minutes from letterAt + 5;
// minutes are 7 characters. A latitude is negative only for "S", a
// longitude positive only for "E".
double parseG7tCoordinate(const QByteArray &line, int letterAt, bool longitude);

// Reads a g7t track file: an "N" line starts a track, and the line after
// it is taken as that track's first line (so a second "N" right after it is
// passed over); each "T" line is a fix; other lines are ignored. Fixes
// before any "N" line form a track of their own. Fixes whose date is not a
// valid date and time, or whose position lies beyond 90 degrees of
// latitude or 180 of longitude, are left out and counted. Never fails once
// open.
TrackFileContents readG7tTracks(QIODevice &in);
