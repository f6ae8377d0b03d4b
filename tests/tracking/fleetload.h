#pragma once

#include "movementdatabase.h"

#include <QStringList>

#include <vector>

// A fleet sharing one movement database: `writers` devices (ids from
// firstDevice up), each on a connection and thread of its own, store one
// fix a second for `seconds` through MovementStore (a movement id from the
// counter, then the insert), while a reader on another connection reads
// every device's newest fix (MovementStore::latestFixes) every readEveryMs.
struct FleetLoad
{
    DatabaseSettings database;
    int writers = 50;
    int seconds = 60;
    int readEveryMs = 250;
    int firstDevice = 500000;
};

// What a fleet run saw.
struct FleetLoadResult
{
    int written = 0;              // fixes the writers stored without an error
    QStringList errors;           // each failure of a writer or the reader, at most a few
    std::vector<double> readMs;   // time of each read, milliseconds
    int readsGoingBack = 0;       // reads where a device's newest fix was older than before
    int stored = 0;               // rows of the fleet's devices in the table afterwards
    int distinctIds = 0;          // distinct movement ids among them
    int missing = 0;              // ids the writers stored that are not in the table
    int lastReadShort = 0;        // devices the final read did not show at their last fix

    // The q-quantile (0..1) of readMs; 0 when there were no reads.
    double readQuantile(double q) const;
};

// Runs the fleet against `load.database` (whose tables exist), deleting the
// fleet's devices' rows first.
FleetLoadResult runFleetLoad(const FleetLoad &load);
