#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <array>

// Counters of one paint pass's image requests, for the statistics line the
// relief layer prints. The caller sets the starting values.
struct ImageCacheStats
{
    int requests = 0;
    int hits = 0;
    int misses = 0;
};

// Scaled images kept across paints, keyed by file name and pixel size: the
// relief tiles and the weather-radar images share one cache in the map
// object. 512 entries filled in circular order over 0..510; when the next
// entry would be 511 the fill position returns to 0, "cache wrap" is
// printed and that one image is returned without being kept.
class ImageCache
{
public:
    static constexpr int kEntries = 512;
    // Read in place of a file that is missing or does not decode (working
    // directory).
    static constexpr const char *kBlankFile = "blank.png";

    // The image of `file` (relative to the working directory) scaled to
    // `size` pixels, aspect ratio ignored, smoothed. A missing file gives
    // "blank.png" scaled instead; a file that exists but does not decode
    // prints "ImageCache::get - bad image - <file>" and gives "blank.png"
    // too. With no usable blank either, or an empty size, the result is a
    // null image (drawing it draws nothing). Never returns nullptr; the
    // pointer stays valid until the next call of get(). Counts the request
    // and its hit or miss in `stats` when given.
    const QImage *get(const QString &file, QSize size, ImageCacheStats *stats = nullptr);

    // Entry the next miss fills (0..510).
    int nextIndex() const { return m_next; }
    // Number of entries holding an image.
    int storedCount() const;

private:
    struct Entry
    {
        int width = 0;
        int height = 0;
        QString name;
        QImage image;
    };

    static QImage load(const QString &file, QSize size);

    std::array<Entry, kEntries> m_entries{};
    int m_next = 0;
    QImage m_unstored;  // the image returned on a wrap
};
