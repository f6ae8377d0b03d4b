#include "gpswaypointcsv.h"

#include "coordformat.h"
#include "gpsfiles.h"

#include <QFile>
#include <QList>

#include <cmath>

namespace {

// Positions beyond the end of the line read as empty.
QByteArray field(const QByteArray &line, int start, int count)
{
    return start < line.size() ? line.mid(start, count) : QByteArray();
}

// The size of the hemisphere field at `start` (letter, degrees, minutes).
double magnitude(const QByteArray &line, int start, int length)
{
    const QByteArray text = field(line, start, length);
    return std::fabs(ParseHemisphereAngle(std::string_view(text.constData(), text.size())));
}

char letter(const QByteArray &line, int at)
{
    return at < line.size() ? line.at(at) : '\0';
}

// A comma would split the value in two and a control character (a NUL,
// a tab) would end or break the table's line: each becomes a blank.
QByteArray withoutCommas(QByteArray text)
{
    for (char &c : text) {
        if (c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    }
    return text;
}

} // namespace

QByteArray gpsWaypointCsv(const QByteArray &wptText)
{
    QByteArray csv;
    for (QByteArray line : wptText.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.startsWith('W'))
            continue;
        const double lat = magnitude(line, 19, 11) * (letter(line, 19) == 'S' ? -1.0 : 1.0);
        const double lon = magnitude(line, 31, 12) * (letter(line, 31) == 'E' ? 1.0 : -1.0);
        csv += "0, " + withoutCommas(field(line, 3, 16)) + ", " + withoutCommas(field(line, 69, 20)) + ", -1, "
               + QString::asprintf("%7.4f, %8.4f", lat, lon).toLatin1() + ", 32\n";
    }
    return csv;
}

bool convertGpsWaypoints(const QString &wptPath, const QString &csvPath, QString *error)
{
    QFile wpt(wptPath);
    if (!wpt.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(wptPath, wpt.errorString());
        return false;
    }
    QString reason;
    if (!writeWholeFile(csvPath, gpsWaypointCsv(wpt.readAll()), &reason)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(csvPath, reason);
        return false;
    }
    return true;
}
