#include "gpxtrackreader.h"

#include "trackingtime.h"

#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QXmlStreamReader>

#include <cmath>

namespace {

constexpr double kMetresPerFoot = 0.3048;

int digits(QStringView s, int from, int count, bool &ok)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = s.at(i);
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// Seconds after 2000-01-01 UTC of an ISO 8601 time into `seconds`; false
// when it is not one. The usual
// "yyyy-MM-ddThh:mm:ss[.fff]Z" is read directly (receivers write a
// hundred thousand of them); anything else goes through QDateTime.
bool parseTime(QStringView text, qint64 &seconds)
{
    text = text.trimmed();
    if (text.size() >= 20 && text.back() == u'Z' && text.at(4) == u'-' && text.at(7) == u'-'
        && text.at(10) == u'T' && text.at(13) == u':' && text.at(16) == u':'
        && (text.size() == 20 || text.at(19) == u'.')) {
        bool ok = true;
        const QDate date(digits(text, 0, 4, ok), digits(text, 5, 2, ok), digits(text, 8, 2, ok));
        const int h = digits(text, 11, 2, ok), m = digits(text, 14, 2, ok), s = digits(text, 17, 2, ok);
        if (ok && date.isValid() && QTime::isValid(h, m, s)) {
            const qint64 days = date.toJulianDay() - QDate(2000, 1, 1).toJulianDay();
            seconds = days * 86400 + h * 3600 + m * 60 + s;
            return true;
        }
    }
    QDateTime dt = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!dt.isValid())
        return false;
    if (dt.timeSpec() == Qt::LocalTime)
        dt.setTimeSpec(Qt::UTC);
    seconds = trackingSeconds(dt);
    return true;
}

} // namespace

TrackFileContents readGpxTracks(QIODevice &in)
{
    TrackFileContents contents;
    QXmlStreamReader xml(&in);
    RecordedTrack *track = nullptr;
    bool inPoint = false;
    bool pointOk = false;
    TrackPoint point;
    qint64 time = 0;
    bool timeOk = false;

    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == u"trk") {
                contents.tracks.emplace_back();
                track = &contents.tracks.back();
            } else if (name == u"trkpt" && track) {
                const QXmlStreamAttributes attributes = xml.attributes();
                bool latOk = false, lonOk = false;
                point = TrackPoint();
                point.lat = attributes.value(QLatin1String("lat")).toDouble(&latOk);
                point.lon = attributes.value(QLatin1String("lon")).toDouble(&lonOk);
                pointOk = latOk && lonOk && std::fabs(point.lat) <= 90 && std::fabs(point.lon) <= 180;
                timeOk = false;
                inPoint = true;
            } else if (inPoint && name == u"ele") {
                bool ok = false;
                const double metres = xml.readElementText().trimmed().toDouble(&ok);
                if (ok && std::isfinite(metres) && std::fabs(metres) < 1e6)
                    // 30.48 m is 100 ft on paper, a hair less in floating point.
                    point.height = static_cast<int>(std::trunc(metres / kMetresPerFoot + std::copysign(1e-6, metres)));
            } else if (inPoint && name == u"time") {
                timeOk = parseTime(xml.readElementText(), time);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            if (name == u"trkpt" && inPoint) {
                inPoint = false;
                if (pointOk && timeOk) {
                    point.dtg = time;
                    track->points.push_back(point);
                } else {
                    ++contents.skipped;
                }
            } else if (name == u"trk") {
                track = nullptr;
            }
        }
    }
    if (xml.hasError()) {
        TrackFileContents failed;
        failed.ok = false;
        failed.error = QStringLiteral("Line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return failed;
    }
    dropEmptyTracks(contents);
    return contents;
}
