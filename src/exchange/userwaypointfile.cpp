#include "userwaypointfile.h"

#include <QFile>
#include <QSaveFile>

namespace UserWaypointFile {

namespace {

QString field(const QString &text)
{
    QString clean = text;
    for (QChar &c : clean) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    }
    return clean.trimmed();
}

QString line(const WaypointRecord &r)
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
        .arg(r.id)
        .arg(field(r.icao), field(r.info))
        .arg(QString::number(r.elevation, 'f', 0), QString::number(r.lat, 'f', 6), QString::number(r.lon, 'f', 6))
        .arg(r.kind);
}

} // namespace

QString defaultPath()
{
    return QStringLiteral("user-wpt.csv");
}

QString append(const QString &path, const QList<WaypointRecord> &records)
{
    QByteArray bytes;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return existing.errorString();
        bytes = existing.readAll();
        existing.close();
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes += '\n';
    } else {
        bytes = "-900001,_rgn,User waypoints,0,90.000000,0.000000,0\n"
                "-900002,_cnt,Imported,0,90.000000,0.000000,0\n";
    }
    QString text;
    for (const WaypointRecord &r : records)
        text += line(r);
    bytes += text.toLatin1();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

} // namespace UserWaypointFile
