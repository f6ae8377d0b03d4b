/*
 * Picks the reader for a track file by its first significant character rather than its name, and
 * offers a filter that drops tracks without points while keeping the order of the rest.
 */
#include "recordedtrack.h"

#include "g7treader.h"
#include "gpxtrackreader.h"

#include <QFile>

void dropEmptyTracks(TrackFileContents &contents)
{
    std::vector<RecordedTrack> kept;
    for (RecordedTrack &t : contents.tracks) {
        if (!t.points.empty())
            kept.push_back(std::move(t));
    }
    contents.tracks = std::move(kept);
}

TrackFileContents readTrackFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        TrackFileContents failed;
        failed.ok = false;
        failed.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return failed;
    }
    // A byte-order mark or blanks may come before the XML declaration.
    const QByteArray start = file.peek(512);
    // Peeking leaves the read position at the start. With a mark and one newline before the tag, i
    // goes from 3 to 4 and finds '<'; an empty file falls through to the G7T reader.
    int i = start.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < start.size() && (start.at(i) == ' ' || start.at(i) == '\t' || start.at(i) == '\r'
                                || start.at(i) == '\n'))
        ++i;
    if (i < start.size() && start.at(i) == '<')
        return readGpxTracks(file);
    return readG7tTracks(file);
}
