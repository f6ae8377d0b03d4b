#include "exchangefile.h"

#include "fplroute.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace ExchangeFile {

namespace {

constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

bool isFlightPlan(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    return xml.readNextStartElement() && xml.name() == QLatin1String("flight-plan");
}

} // namespace

Format formatOfName(const QString &path)
{
    return path.endsWith(QLatin1String(".fpl"), Qt::CaseInsensitive) ? Format::Fpl : Format::Gpx;
}

QString write(const QString &path, const ExchangeRoute &route, Format format, const QDateTime &created)
{
    const QByteArray bytes = format == Format::Fpl ? writeFplRoute(route, created) : writeGpxRoute(route);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return QString();
}

ExchangeReadResult read(const QString &path)
{
    ExchangeReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    if (file.size() > kMaxBytes) {
        result.error = QStringLiteral("the file is larger than 16 MB");
        return result;
    }
    const QByteArray bytes = file.readAll();
    return isFlightPlan(bytes) ? readFplRoute(bytes) : readGpxRoute(bytes);
}

} // namespace ExchangeFile
