#pragma once

#include <QString>
#include <QStringList>

// What the working folder's airport data knows of one airport beyond its
// waypoint record: the lines of "aptdetail.csv" that the data tool writes
// from the OurAirports runway and frequency tables.
//
// The file is Latin-1, one record a line, split at every comma (no
// quoting), lines starting with "#" are comments:
//   <code>,A,<kind>,<municipality>,<IATA code>
//   <code>,F,<type>,<frequency MHz>,<description>
//   <code>,R,<ends, e.g. 16R/34L>,<length ft>,<width ft>,<surface>,<lighted 0|1>,<closed 0|1>
struct AirportDetails
{
    QString kind;            // "large airport", "small airport", ...
    QString municipality;
    QString iata;
    QStringList frequencies; // display lines, "Tower 120.5 - TWR"
    QStringList runways;     // display lines, "16R/34L 12999 x 148 ft Asphalt, lighted"

    bool isEmpty() const;
};

// The details of `icao` read from `path`. A missing or unreadable file, a
// code with no line, and lines with too few fields give empty details; a
// numeric field that does not read as a number is left out of its line.
AirportDetails readAirportDetails(const QString &path, const QString &icao);
