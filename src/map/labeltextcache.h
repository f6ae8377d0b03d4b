#pragma once

#include <QStaticText>

#include <optional>
#include <vector>

class QFontMetricsF;
class QPainter;
class QString;

// Label texts of a table's records laid out once and kept across paints,
// so that repaints at an unchanged magnification skip the text shaping.
// Each record has a fixed number of label slots. A slot is laid out again
// when its text changes, and for a new font at the next draw. Drawing
// through the cache gives the same pixels as DrawText. At most
// `maxPrepared` texts are kept: when one more is needed, all are
// forgotten and the cache fills again with what is drawn.
class LabelTextCache
{
public:
    explicit LabelTextCache(int slotsPerRecord, int maxPrepared = 1 << 30);

    // Sizes the cache for a table of `count` records; forgets every text
    // when the count differs from the last one.
    void Reset(int count);
    // Draws `text` as label `slot` of record `index`, its baseline starting
    // at (x, y), in the painter's font and pen; `ascent` is that font's
    // ascent on the painter's device (QFontMetricsF). An index or slot out
    // of range draws the text uncached.
    void Draw(QPainter &painter, int index, int slot, const QString &text, qreal ascent, int x,
              int y);
    // The advance width of `text` as label `slot` of record `index` in the
    // font `metrics` measures, kept with the slot until its text or
    // `fontKey` (anything that tells the font and device apart) changes.
    // An index or slot out of range measures the text uncached.
    qreal Width(int index, int slot, const QString &text, const QFontMetricsF &metrics, qint64 fontKey);

private:
    struct Entry
    {
        QStaticText text;
        qreal width = -1;     // < 0: not measured for fontKey
        qint64 fontKey = 0;
    };
    // The slot's entry holding `text`, made (or remade) when needed.
    Entry &EntryFor(std::size_t at, const QString &text);

    int m_slots;
    int m_maxPrepared;
    int m_prepared = 0;
    int m_count = -1;
    std::vector<std::optional<Entry>> m_texts;
};
