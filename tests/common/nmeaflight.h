#pragma once

#include <QByteArray>
#include <QDateTime>

#include <vector>

// One second of a test flight as its NMEA sentences say it, read back from
// the text written (so a fix can be compared exactly with what gpsd makes of
// the log).
struct NmeaSecond
{
    QDateTime utc;          // UTC, whole seconds at one report a second
    double lat = 0.0;       // degrees, as written (4 decimals of minutes)
    double lon = 0.0;
    int course = 0;         // degrees true (whole degrees as written)
    int speed = 0;          // knots
    int heightFeet = 0;     // the altitude written (metres) in whole feet
};

// A small flight for feeding gpsfake: RMC and GGA sentences once a second
// with correct checksums. `seconds()` holds the seconds with a fix, in
// order; `log()` the whole text, which starts with `noFixSeconds` seconds
// of a receiver without a fix (RMC status V, GGA quality 0), so that gpsd
// and a client are ready before the first fix.
class NmeaFlight
{
public:
    // A few minutes from 59.9 N 10.6 E at 100 kt: a climb at 600 ft/min
    // heading 330, a right turn through north to 060 at 3 degrees a second,
    // a level leg, then a descent at 500 ft/min; `perSecond` reports a
    // second (1 to 100; times then carry hundredths).
    static NmeaFlight circuit(const QDateTime &start, int noFixSeconds, int perSecond = 1);
    // Only a receiver without a fix, for `seconds` seconds.
    static NmeaFlight noFix(const QDateTime &start, int seconds);

    // The part of the flight from fix `from` up to (not including) `to`,
    // with its own lead-in without a fix (ending the second before `from`).
    NmeaFlight part(int from, int to, int noFixSeconds) const;

    const std::vector<NmeaSecond> &seconds() const { return m_seconds; }
    const QByteArray &log() const { return m_log; }

private:
    void addNoFix(const QDateTime &utc);
    void addFix(const QDateTime &utc, double lat, double lon, int course, int speed, int heightFeet);

    std::vector<NmeaSecond> m_seconds;
    QByteArray m_log;
};

// "$" + body + "*" + the two hex digits of the XOR of body's bytes + CRLF.
QByteArray nmeaSentence(const QByteArray &body);
