#pragma once

#include <QHash>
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
// object. At most 512 entries, filled in circular order over 0..510; when
// the next entry would be 511 the fill position returns to 0, "cache wrap"
// is printed and that one image is returned without being kept. The bytes
// held are bounded as well: before an image is kept, the oldest entries are
// dropped until it fits, and an image larger than the whole bound is
// returned without being kept. Files that are missing or do not decode all
// share one scaled blank image per size.
class ImageCache
{
public:
    static constexpr int kEntries = 512;
    // Bytes of scaled images kept (256 MiB): at magnification 12 on a map
    // 1600 pixels wide one relief tile takes 19.8 MiB.
    static constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;
    // Read in place of a file that is missing or does not decode (working
    // directory).
    static constexpr const char *kBlankFile = "blank.png";

    // maxBytes: the bound on the bytes of the images kept (0 or less keeps
    // none).
    explicit ImageCache(qint64 maxBytes = kMaxBytes) : m_maxBytes(maxBytes) {}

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
    // Bytes of the scaled images the entries hold (an image shared by
    // several entries counted once), and the most that has been held.
    qint64 storedBytes() const { return m_bytes; }
    qint64 peakBytes() const { return m_peakBytes; }

private:
    struct Entry
    {
        int width = 0;
        int height = 0;
        QString name;  // null: the entry holds nothing
        QImage image;
        bool blank = false;  // the image is the scaled blank
    };

    // The scaled image for a miss; `blank` tells whether it is the blank.
    // `sharedBlank` is a kept blank of the same size, or nullptr.
    static QImage load(const QString &file, QSize size, const QImage *sharedBlank, bool &blank);
    // Counts an entry's image in, or out of, the bytes held.
    void hold(const QImage &image);
    void release(Entry &entry);
    // Drops the oldest entries until `bytes` more fit; false when they
    // cannot fit even in an empty cache.
    bool makeRoom(qint64 bytes);

    std::array<Entry, kEntries> m_entries{};
    int m_next = 0;
    QImage m_unstored;  // the image returned without being kept
    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    qint64 m_peakBytes = 0;
    // Entries holding each image's data (by QImage::cacheKey).
    QHash<qint64, int> m_holders;
};
