/*
 * Turns positions, times and altitudes into fixed-column Latin-1 lines and puts finished bytes on
 * disk. The line builders join fields of constant width from the helpers at the top, so a change
 * in one field's width shifts every column after it. Route points and waypoints both go through
 * wptLine and so share one layout.
 */
#include "gpsfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstdlib>

namespace {

const char *const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Latin-1 text of one line: control characters become blanks.
QByteArray lineText(const QString &text)
{
    QByteArray bytes = text.toLatin1();
    for (char &c : bytes) {
        // Where char is signed, a letter such as 0xE9 is negative and would pass for a control
        // character without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            c = ' ';
    }
    return bytes;
}

// "S33 52.1234" (latitude, 2 degree digits) or "E151 12.3456" (3 digits).
QByteArray hemisphereAngle(double value, char positive, char negative, int degreeDigits)
{
    // Rounds once, in ten-thousandths of a minute (60 * 10000 per degree), so that a carry reaches
    // the degrees: 33.9999999 becomes 20400000 and prints as "34 00.0000", not "33 60.0000".
    const long long tenThousandths = std::llround(std::fabs(value) * 600000.0);
    const long long degrees = tenThousandths / 600000;
    const long long minutes = tenThousandths % 600000;
    return QString::asprintf("%c%0*lld %02lld.%04lld", value < 0.0 ? negative : positive, degreeDigits, degrees,
                             minutes / 10000, minutes % 10000)
        .toLatin1();
}

QByteArray position(const GpsPoint &p)
{
    return hemisphereAngle(p.lat, 'N', 'S', 2) + ' ' + hemisphereAngle(p.lon, 'E', 'W', 3);
}

// The 24 characters of the time field; blanks for a fix without a time,
// which the import then leaves out and counts like any fix without a
// valid date.
QByteArray timeText(const QDateTime &utc)
{
    if (!utc.isValid())
        return QByteArray(24, ' ');
    const QDateTime &t = utc;
    const QDate d = t.date();
    const QTime c = t.time();
    // dayOfWeek() and month() count from 1, the tables from 0.
    return QString::asprintf("%s %s %02d %02d:%02d:%02d %04d", kDays[d.dayOfWeek() - 1], kMonths[d.month() - 1],
                             d.day(), c.hour(), c.minute(), c.second(), d.year())
        .toLatin1();
}

int altitudeFeet(const GpsPoint &p)
{
    if (!p.hasElevation || !std::isfinite(p.elevation))
        return 0;
    const double feet = std::trunc(p.elevation / 0.3048);
    // Clamped before the cast, so the value fits both an int and the five columns of "%5d".
    return static_cast<int>(std::min(99999.0, std::max(-9999.0, feet)));
}

} // namespace

QByteArray g7tFixLine(const GpsPoint &fix)
{
    return "T  " + position(fix) + ' ' + timeText(fix.time) + "  "
           + QString::asprintf("%5d", altitudeFeet(fix)).toLatin1();
}

QByteArray wptLine(const GpsPoint &waypoint)
{
    const QByteArray id = lineText(waypoint.name).left(16).leftJustified(16, ' ');
    QByteArray line = "W  " + id + position(waypoint);
    // Trimmed before the cut, so leading blanks do not use up the 20 characters and a comment of
    // blanks counts as none.
    const QByteArray comment = lineText(waypoint.comment).trimmed().left(20);
    if (!comment.isEmpty())
        line = line.leftJustified(69, ' ') + comment;
    return line;
}

QByteArray g7tTrackLine(const QString &name)
{
    return "N  " + lineText(name);
}

QByteArray wptText(const QVector<GpsPoint> &waypoints)
{
    QByteArray text;
    for (const GpsPoint &w : waypoints)
        text += wptLine(w) + '\n';
    return text;
}

QByteArray rteText(const QVector<GpsRoute> &routes)
{
    QByteArray text;
    for (const GpsRoute &route : routes) {
        text += "R  " + lineText(route.name) + '\n';
        for (const GpsPoint &p : route.points)
            text += wptLine(p) + '\n';
    }
    return text;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    QSaveFile file(path);
    // commit() is reached only after a full write; on an earlier failure the QSaveFile destructor
    // drops the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
