#include "imagecache.h"

#include "fileutil.h"

#include <QImageReader>

#include <cstdio>

namespace {

// Painting onto the map's RGB32 images is fastest from these formats.
QImage ForPainting(const QImage &image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

const QImage *ImageCache::get(const QString &file, QSize size, ImageCacheStats *stats)
{
    if (stats)
        ++stats->requests;
    for (const Entry &e : m_entries) {
        if (e.width == size.width() && e.height == size.height() && e.name == file
            && !e.name.isNull()) {
            if (stats)
                ++stats->hits;
            return &e.image;
        }
    }
    if (stats)
        ++stats->misses;

    QImage scaled = load(file, size);
    if (m_next > kEntries - 2) {
        m_next = 0;
        std::printf("cache wrap\n");
        m_unstored = scaled;
        return &m_unstored;
    }
    Entry &e = m_entries[std::size_t(m_next++)];
    e.width = size.width();
    e.height = size.height();
    e.name = file.isNull() ? QStringLiteral("") : file;
    e.image = scaled;
    return &e.image;
}

int ImageCache::storedCount() const
{
    int n = 0;
    for (const Entry &e : m_entries)
        n += e.name.isNull() ? 0 : 1;
    return n;
}

QImage ImageCache::load(const QString &file, QSize size)
{
    QImage image;
    if (FileExists(file.toLatin1().toStdString())) {
        QImageReader reader(file);
        image = reader.read();
        if (image.isNull())
            std::printf("ImageCache::get - bad image - %s\n", file.toLatin1().constData());
    }
    if (image.isNull())
        image = QImage(QString::fromLatin1(kBlankFile));
    if (image.isNull() || size.isEmpty())
        return QImage();
    return ForPainting(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
