#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

// One station of a [LoadingSheet]: its three fields, each trimmed of
// surrounding white space and kept as text (the loading sheet shows them
// as they stand; a missing field is empty).
struct AircraftStation
{
    QString name;
    QString arm;
    QString maxWeight;

    bool operator==(const AircraftStation &o) const
    {
        return name == o.name && arm == o.arm && maxWeight == o.maxWeight;
    }
    bool operator!=(const AircraftStation &o) const { return !(*this == o); }
};

// One [CGEnvelope] value: arm and weight read as numbers. A value with a
// single field counts as a value but has no position, so it takes no place
// in the polygon.
struct EnvelopeValue
{
    double arm = 0;
    double weight = 0;
    bool hasPosition = false;

    bool operator==(const EnvelopeValue &o) const
    {
        return arm == o.arm && weight == o.weight && hasPosition == o.hasPosition;
    }
    bool operator!=(const EnvelopeValue &o) const { return !(*this == o); }
};

// An aircraft definition file (*.ad), read once by the one reader below;
// the loading sheet, the envelope panel and the route's performance loader
// all take their figures from it, so they never disagree. Numbers are in
// the file's own units; nothing is converted.
struct AircraftDefinition
{
    static constexpr int kMaxStations = 8;
    static constexpr int kMaxEnvelopePoints = 256;
    static constexpr int kMaxValueLength = 255;

    QString path;             // the file read
    bool fileRead = false;    // the file was read (it had at least one section)

    QString name;             // [Options] Name; empty when missing
    int units = 1;            // [Options] Units: 0 metric, 1 imperial

    // The first 8 consecutive [LoadingSheet] values 0, 1, 2, ...
    QVector<AircraftStation> stations;
    // The section holds more than 8 consecutive values (only 8 are kept).
    bool tooManyStations = false;
    // Index into `stations` of the last loaded station whose whole value
    // contains "FUEL" in any letter case; -1 for none. Values beyond the
    // eighth are never the fuel station.
    int fuelStation = -1;

    // The first 256 consecutive [CGEnvelope] values 0, 1, 2, ...
    QVector<EnvelopeValue> envelope;
    // More than 256 consecutive values (only 256 are kept).
    bool tooManyEnvelopePoints = false;
    // Some value read was longer than 255 characters and was cut.
    bool valueCut = false;

    int tas = 999;            // [Performance] TAS, knots
    int fuelFlow = 999;       // [Performance] FuelFlow, per hour

    // The envelope values that have a position, in key order: the polygon.
    QVector<QPointF> envelopePolygon() const;

    bool operator==(const AircraftDefinition &o) const;
    bool operator!=(const AircraftDefinition &o) const { return !(*this == o); }
};

// Reads the aircraft file at `path` (relative names from the working
// directory) with the settings class. A missing or unreadable file gives a
// definition with no stations, no envelope and the defaults (units 1, TAS
// and fuel flow 999).
AircraftDefinition readAircraftFile(const QString &path);

// The current aircraft: the one chosen in this run when `settingsFile`
// could not take that choice (see setCurrentAircraftFile), else [Prefs]
// LastUsedAd of `settingsFile`. When the key is missing, "default.ad" of
// the working directory if that file exists, otherwise empty; a key set to
// an empty value gives empty (no aircraft). Every reader of the current
// aircraft goes through this one lookup.
QString currentAircraftFile(const QString &settingsFile = QStringLiteral("velm.ini"));

// Makes `path` the current aircraft: sets [Prefs] LastUsedAd of
// `settingsFile` and saves it. False when the file cannot be written; the
// reason then goes to `error` (when given) and `path` stays the current
// aircraft of that settings file until the program ends or a later choice
// is saved.
bool setCurrentAircraftFile(const QString &path, const QString &settingsFile = QStringLiteral("velm.ini"),
                            QString *error = nullptr);
