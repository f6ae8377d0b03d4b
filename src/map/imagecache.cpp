#include "imagecache.h"

#include "fileutil.h"

#include <QImageReader>

#include <algorithm>
#include <cstdio>

namespace {

// Painting onto the map's RGB32 images is fastest from these formats.
QImage ForPainting(const QImage &image)
{
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// Entries 0..510 take images; 511 is never filled.
constexpr int kUsableEntries = ImageCache::kEntries - 1;

} // namespace

const QImage *ImageCache::get(const QString &file, QSize size, ImageCacheStats *stats)
{
    m_unstored = QImage();
    if (stats)
        ++stats->requests;
    const QImage *sharedBlank = nullptr;
    for (const Entry &e : m_entries) {
        if (e.name.isNull() || e.width != size.width() || e.height != size.height())
            continue;
        if (e.name == file) {
            if (stats)
                ++stats->hits;
            return &e.image;
        }
        if (e.blank && !e.image.isNull())
            sharedBlank = &e.image;
    }
    if (stats)
        ++stats->misses;

    bool blank = false;
    QImage scaled = load(file, size, sharedBlank, blank);
    if (m_next > kEntries - 2) {
        m_next = 0;
        std::printf("cache wrap\n");
        m_unstored = scaled;
        return &m_unstored;
    }
    Entry &e = m_entries[std::size_t(m_next)];
    release(e);
    const bool shared = !scaled.isNull() && m_holders.contains(scaled.cacheKey());
    if (!makeRoom(shared ? 0 : scaled.sizeInBytes())) {
        m_unstored = scaled;
        return &m_unstored;
    }
    ++m_next;
    e.width = size.width();
    e.height = size.height();
    e.name = file.isNull() ? QStringLiteral("") : file;
    e.image = scaled;
    e.blank = blank;
    hold(e.image);
    return &e.image;
}

int ImageCache::storedCount() const
{
    int n = 0;
    for (const Entry &e : m_entries)
        n += e.name.isNull() ? 0 : 1;
    return n;
}

void ImageCache::hold(const QImage &image)
{
    if (image.isNull())
        return;
    if (m_holders[image.cacheKey()]++ == 0) {
        m_bytes += image.sizeInBytes();
        m_peakBytes = std::max(m_peakBytes, m_bytes);
    }
}

void ImageCache::release(Entry &entry)
{
    if (!entry.image.isNull()) {
        const auto holders = m_holders.find(entry.image.cacheKey());
        if (holders != m_holders.end() && --holders.value() == 0) {
            m_holders.erase(holders);
            m_bytes -= entry.image.sizeInBytes();
        }
    }
    entry = Entry();
}

bool ImageCache::makeRoom(qint64 bytes)
{
    if (bytes > m_maxBytes)
        return false;
    // The entries after the fill position are the oldest, in fill order.
    for (int k = 1; k < kUsableEntries && m_bytes + bytes > m_maxBytes; ++k)
        release(m_entries[std::size_t((m_next + k) % kUsableEntries)]);
    return true;
}

QImage ImageCache::load(const QString &file, QSize size, const QImage *sharedBlank, bool &blank)
{
    QImage image;
    if (FileExists(file.toLatin1().toStdString())) {
        QImageReader reader(file);
        image = reader.read();
        if (image.isNull())
            std::printf("ImageCache::get - bad image - %s\n", file.toLatin1().constData());
    }
    blank = image.isNull();
    if (blank && sharedBlank)
        return *sharedBlank;
    if (blank)
        image = QImage(QString::fromLatin1(kBlankFile));
    if (image.isNull() || size.isEmpty())
        return QImage();
    return ForPainting(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
