#include "nmeaflight.h"

#include <cmath>
#include <cstdio>

namespace {

// ddmm.mmmm,N or dddmm.mmmm,E and the value that text stands for.
QByteArray angle(double value, int degreeDigits, char positive, char negative, double *written)
{
    const double a = std::fabs(value);
    int degrees = static_cast<int>(a);
    long long tenThousandths = std::llround((a - degrees) * 60.0 * 10000.0);
    if (tenThousandths >= 600000) {
        ++degrees;
        tenThousandths -= 600000;
    }
    const double minutes = static_cast<double>(tenThousandths) / 10000.0;
    *written = (degrees + minutes / 60.0) * (value < 0 ? -1.0 : 1.0);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f,%c", degreeDigits, degrees, minutes,
                  value < 0 ? negative : positive);
    return text;
}

QByteArray hhmmss(const QDateTime &utc)
{
    return utc.toString(QStringLiteral("hhmmss.zzz")).left(9).toLatin1();
}

QByteArray ddmmyy(const QDateTime &utc)
{
    return utc.toString(QStringLiteral("ddMMyy")).toLatin1();
}

} // namespace

QByteArray nmeaSentence(const QByteArray &body)
{
    unsigned char sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

void NmeaFlight::addNoFix(const QDateTime &utc)
{
    m_log += nmeaSentence("GPRMC," + hhmmss(utc) + ",V,,,,,,," + ddmmyy(utc) + ",,,N");
    m_log += nmeaSentence("GPGGA," + hhmmss(utc) + ",,,,,0,00,99.9,,M,,M,,");
}

void NmeaFlight::addFix(const QDateTime &utc, double lat, double lon, int course, int speed, int heightFeet)
{
    NmeaSecond s;
    s.utc = utc;
    s.course = course;
    s.speed = speed;
    const QByteArray latText = angle(lat, 2, 'N', 'S', &s.lat);
    const QByteArray lonText = angle(lon, 3, 'E', 'W', &s.lon);
    const double metres = std::round(heightFeet * 0.3048 * 10.0) / 10.0;
    s.heightFeet = static_cast<int>(std::lround(metres / 0.3048));
    m_log += nmeaSentence("GPRMC," + hhmmss(utc) + ",A," + latText + "," + lonText + ","
                          + QByteArray::number(speed) + ".0," + QByteArray::number(course) + ".0,"
                          + ddmmyy(utc) + ",,,A");
    m_log += nmeaSentence("GPGGA," + hhmmss(utc) + "," + latText + "," + lonText + ",1,08,0.9,"
                          + QByteArray::number(metres, 'f', 1) + ",M,18.0,M,,");
    m_seconds.push_back(s);
}

NmeaFlight NmeaFlight::noFix(const QDateTime &start, int seconds)
{
    NmeaFlight f;
    for (int i = 0; i < seconds; ++i)
        f.addNoFix(start.addSecs(i));
    return f;
}

NmeaFlight NmeaFlight::circuit(const QDateTime &start, int noFixSeconds, int perSecond)
{
    NmeaFlight f;
    QDateTime t = start;
    for (int i = 0; i < noFixSeconds; ++i, t = t.addSecs(1))
        f.addNoFix(t);
    const double dt = 1.0 / perSecond;
    const int stepMs = 1000 / perSecond;
    double lat = 59.9;
    double lon = 10.6;
    double height = 500.0;
    double course = 330.0;
    const int speed = 100;
    const auto fly = [&](int seconds, double turnPerSecond, double climbPerMinute) {
        for (int i = 0; i < seconds * perSecond; ++i, t = t.addMSecs(stepMs)) {
            f.addFix(t, lat, lon, static_cast<int>(std::lround(course)) % 360, speed,
                     static_cast<int>(std::lround(height)));
            const double a = course * M_PI / 180.0;
            const double nm = speed / 3600.0 * dt;
            lat += nm * std::cos(a) / 60.0;
            lon += nm * std::sin(a) / (60.0 * std::cos(lat * M_PI / 180.0));
            height += climbPerMinute / 60.0 * dt;
            course = std::fmod(course + turnPerSecond * dt + 360.0, 360.0);
        }
    };
    fly(60, 0, 600.0);    // climb
    fly(30, 3, 0.0);      // right turn 330 -> 060 through north
    fly(30, 0, 0.0);      // level
    fly(60, 0, -500.0);   // descent
    return f;
}

NmeaFlight NmeaFlight::part(int from, int to, int noFixSeconds) const
{
    NmeaFlight f;
    const QDateTime first = m_seconds.at(static_cast<std::size_t>(from)).utc;
    for (int i = noFixSeconds; i > 0; --i)
        f.addNoFix(first.addSecs(-i));
    for (int i = from; i < to; ++i) {
        const NmeaSecond &s = m_seconds.at(static_cast<std::size_t>(i));
        f.addFix(s.utc, s.lat, s.lon, s.course, s.speed, s.heightFeet);
    }
    return f;
}
