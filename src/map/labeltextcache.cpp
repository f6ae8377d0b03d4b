#include "labeltextcache.h"

#include "drawprimitives.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QString>

LabelTextCache::LabelTextCache(int slotsPerRecord, int maxPrepared)
    : m_slots(slotsPerRecord)
    , m_maxPrepared(maxPrepared)
{
}

void LabelTextCache::Reset(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    m_prepared = 0;
    m_texts.clear();
    m_texts.resize(std::size_t(count) * std::size_t(m_slots));
}

LabelTextCache::Entry &LabelTextCache::EntryFor(std::size_t at, const QString &text)
{
    std::optional<Entry> *entry = &m_texts[at];
    if (!*entry) {
        if (m_prepared >= m_maxPrepared) {
            for (std::optional<Entry> &e : m_texts)
                e.reset();
            m_prepared = 0;
        }
        ++m_prepared;
    }
    if (!*entry || (*entry)->text.text() != text) {
        entry->emplace();
        (*entry)->text.setText(text);
        (*entry)->text.setTextFormat(Qt::PlainText);
    }
    return **entry;
}

void LabelTextCache::Draw(QPainter &painter, int index, int slot, const QString &text,
                          qreal ascent, int x, int y)
{
    if (index < 0 || index >= m_count || slot < 0 || slot >= m_slots) {
        DrawText(painter, text, x, y);
        return;
    }
    const Entry &entry = EntryFor(std::size_t(index) * std::size_t(m_slots) + std::size_t(slot), text);
    painter.drawStaticText(QPointF(x, y - ascent), entry.text);
}

qreal LabelTextCache::Width(int index, int slot, const QString &text, const QFontMetricsF &metrics,
                            qint64 fontKey)
{
    if (index < 0 || index >= m_count || slot < 0 || slot >= m_slots)
        return metrics.horizontalAdvance(text);
    Entry &entry = EntryFor(std::size_t(index) * std::size_t(m_slots) + std::size_t(slot), text);
    if (entry.width < 0 || entry.fontKey != fontKey) {
        entry.width = metrics.horizontalAdvance(text);
        entry.fontKey = fontKey;
    }
    return entry.width;
}
