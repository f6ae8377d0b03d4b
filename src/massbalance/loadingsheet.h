#pragma once

#include <QString>
#include <QVector>

// What one station contributes: the weight the pilot typed and the arm of
// the file, both already read as numbers.
struct StationLoad
{
    double weight = 0;
    double arm = 0;
};

// Total weight W and moment M of all stations, and the same without the
// fuel station (zero-fuel weight Wz and moment Mz).
struct LoadingResult
{
    double totalWeight = 0;
    double moment = 0;
    double zeroFuelWeight = 0;
    double zeroFuelMoment = 0;

    // W x Wz is not 0: both centres of gravity exist.
    bool valid() const { return totalWeight * zeroFuelWeight != 0; }
    double asLoadedArm() const { return moment / totalWeight; }
    double zeroFuelArm() const { return zeroFuelMoment / zeroFuelWeight; }
};

// Adds up the stations in order; `fuelStation` (an index into `stations`,
// -1 for none) counts towards the totals only.
LoadingResult computeLoading(const QVector<StationLoad> &stations, int fuelStation);

// A loading-sheet text read as a number: the whole text (blanks around it
// allowed) must be a number, otherwise 0. So an empty field or letters
// count as 0.
double sheetNumber(const QString &text);

// The units' column headings of the loading sheet: for Units 0 "ARM mm" and
// "WEIGHT kg", for 1 "ARM inch" and "WEIGHT lbs"; false for other values
// (the headings stay as they are).
bool unitHeadings(int units, QString *arm, QString *weight);
