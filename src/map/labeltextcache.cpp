#include "labeltextcache.h"

#include "drawprimitives.h"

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

void LabelTextCache::Draw(QPainter &painter, int index, int slot, const QString &text,
                          qreal ascent, int x, int y)
{
    if (index < 0 || index >= m_count || slot < 0 || slot >= m_slots) {
        DrawText(painter, text, x, y);
        return;
    }
    std::optional<QStaticText> &entry = m_texts[std::size_t(index) * std::size_t(m_slots) + std::size_t(slot)];
    if (!entry) {
        if (m_prepared >= m_maxPrepared) {
            for (std::optional<QStaticText> &e : m_texts)
                e.reset();
            m_prepared = 0;
        }
        ++m_prepared;
    }
    if (!entry || entry->text() != text) {
        entry.emplace(text);
        entry->setTextFormat(Qt::PlainText);
    }
    painter.drawStaticText(QPointF(x, y - ascent), *entry);
}
