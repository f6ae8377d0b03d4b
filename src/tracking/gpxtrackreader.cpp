#include "gpxtrackreader.h"

#include "gpxscanner.h"
#include "gpxtrackbuilder.h"

#include <QBuffer>
#include <QIODevice>
#include <QXmlStreamReader>

TrackFileContents readGpxTracks(QIODevice &in)
{
    const QByteArray bytes = in.readAll();
    if (std::optional<TrackFileContents> plain = scanPlainGpx(bytes))
        return std::move(*plain);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readGpxTracksWithXmlReader(buffer);
}

TrackFileContents readGpxTracksWithXmlReader(QIODevice &in)
{
    GpxTrackBuilder builder;
    QXmlStreamReader xml(&in);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == u"trk") {
                builder.startTrack();
            } else if (name == u"trkpt") {
                const QXmlStreamAttributes attributes = xml.attributes();
                bool latOk = false, lonOk = false;
                const double lat = attributes.value(QLatin1String("lat")).toDouble(&latOk);
                const double lon = attributes.value(QLatin1String("lon")).toDouble(&lonOk);
                builder.startPoint(latOk, lat, lonOk, lon);
            } else if (builder.inPoint() && name == u"ele") {
                bool ok = false;
                const double metres = xml.readElementText().trimmed().toDouble(&ok);
                builder.setElevation(ok, metres);
            } else if (builder.inPoint() && name == u"time") {
                builder.setTime(xml.readElementText());
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = xml.name();
            if (name == u"trkpt")
                builder.endPoint();
            else if (name == u"trk")
                builder.endTrack();
        }
    }
    if (xml.hasError()) {
        TrackFileContents failed;
        failed.ok = false;
        failed.error = QStringLiteral("Line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return failed;
    }
    return builder.finish();
}
