#include "relieftilecutter.h"

#include <QDir>
#include <QImageReader>
#include <QSaveFile>
#include <cmath>

const QColor ReliefTileCutter::BlankColour = QColor(0xDD, 0xE6, 0xEE);

namespace {

bool savePng(const QImage &image, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

QString ReliefTileCutter::tileName(double negLat, double lon, int sizeDeg)
{
    QString folder;
    switch (sizeDeg) {
    case 90: folder = QStringLiteral("deg90"); break;
    case 10: folder = QStringLiteral("deg10"); break;
    case 1: folder = QStringLiteral("min60"); break;
    default: return QString();
    }
    const QChar latSign = negLat >= 0 ? QLatin1Char('+') : QLatin1Char('-');
    const QChar lonSign = lon >= 0 ? QLatin1Char('+') : QLatin1Char('-');
    return QStringLiteral("%1/sh%2%3%4%5.png")
        .arg(folder)
        .arg(latSign)
        .arg(std::abs(int(negLat)), 2, 10, QLatin1Char('0'))
        .arg(lonSign)
        .arg(std::abs(int(lon)), 3, 10, QLatin1Char('0'));
}

bool ReliefTileCutter::load(const QString &imagePath, QString *error)
{
    QImageReader reader(imagePath);
    QImage image = reader.read();
    if (image.isNull()) {
        *error = QStringLiteral("cannot read the picture %1: %2").arg(imagePath, reader.errorString());
        return false;
    }
    const double aspect = double(image.width()) / image.height();
    if (std::fabs(aspect - 2.0) > 0.02) {
        *error = QStringLiteral("%1 is %2 x %3 pixels: a whole-world picture is twice as wide as high")
                     .arg(imagePath, QString::number(image.width()), QString::number(image.height()));
        return false;
    }
    m_image = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

int ReliefTileCutter::tileSide(int sizeDeg) const
{
    return std::max(1, int(std::ceil(m_image.width() * sizeDeg / 360.0 - 1e-9)));
}

bool ReliefTileCutter::cutLevel(const QString &reliefFolder, int sizeDeg, QString *error)
{
    const int side = tileSide(sizeDeg);
    const int columns = 360 / sizeDeg, rows = 180 / sizeDeg;
    const QImage scaled = m_image.scaled(columns * side, rows * side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QDir dir(reliefFolder);
    const QString sub = tileName(0, 0, sizeDeg).section(QLatin1Char('/'), 0, 0);
    if (!dir.mkpath(sub)) {
        *error = QStringLiteral("cannot create %1").arg(dir.filePath(sub));
        return false;
    }
    for (int row = 0; row < rows; ++row) {
        const int negLat = -90 + row * sizeDeg; // north edge, south positive
        for (int column = 0; column < columns; ++column) {
            const int lon = -180 + column * sizeDeg;
            const QImage tile = scaled.copy(column * side, row * side, side, side);
            if (!savePng(tile, dir.filePath(tileName(negLat, lon, sizeDeg)), error))
                return false;
            ++m_written;
        }
    }
    return true;
}

bool ReliefTileCutter::cut(const QString &reliefFolder, QString *error)
{
    m_written = 0;
    if (m_image.isNull()) {
        *error = QStringLiteral("no picture loaded");
        return false;
    }
    return cutLevel(reliefFolder, 90, error) && cutLevel(reliefFolder, 10, error);
}

bool ReliefTileCutter::writeBlank(const QString &path, QString *error)
{
    QImage blank(16, 16, QImage::Format_RGB32);
    blank.fill(BlankColour);
    return savePng(blank, path, error);
}
