#include "linetemplate.h"

#include <utility>

LineTemplate::LineTemplate(QChar fill, QChar marker, std::vector<int> markers, int length)
    : m_blank(qMax(length, 0), fill)
    , m_marker(marker)
    , m_markers(std::move(markers))
{
    for (int column : m_markers) {
        if (column >= 0 && column < m_blank.size())
            m_blank[column] = m_marker;
    }
}

QString LineTemplate::line(const QStringList &texts) const
{
    QString out = m_blank;
    const int length = int(out.size());
    const int count = qMin(int(texts.size()), int(m_markers.size()));
    for (int i = 0; i < count; ++i) {
        const int start = m_markers[i] + 2;
        const QString &text = texts[i];
        for (int k = 0; k < text.size() && start + k < length; ++k) {
            if (start + k >= 0)
                out[start + k] = text[k];
        }
    }
    for (int column : m_markers) {
        if (column >= 0 && column < length)
            out[column] = m_marker;
    }
    return out;
}
