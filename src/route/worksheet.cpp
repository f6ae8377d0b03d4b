#include "worksheet.h"

const QString &Worksheet::text(int row, int column) const
{
    static const QString empty;
    return inside(row, column) ? m_cells[std::size_t(row * kColumns + column)].text : empty;
}

bool Worksheet::isEditable(int row, int column) const
{
    return inside(row, column) && m_cells[std::size_t(row * kColumns + column)].editable;
}

void Worksheet::setText(int row, int column, const QString &text, bool editable)
{
    if (!inside(row, column))
        return;
    Cell &cell = m_cells[std::size_t(row * kColumns + column)];
    cell.text = text;
    cell.editable = editable;
    ++m_revision;
}

void Worksheet::setTotalsRow(int row)
{
    m_totalsRow = (row >= 0 && row < kRows) ? row : -1;
    ++m_revision;
}

void Worksheet::clearRows(int from, int to)
{
    if (from < 0)
        from = 0;
    if (to >= kRows)
        to = kRows - 1;
    if (from <= m_totalsRow && m_totalsRow <= to)
        m_totalsRow = -1;
    for (int r = from; r <= to; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            Cell &cell = m_cells[std::size_t(r * kColumns + c)];
            cell.text.clear();
            cell.editable = isEditableColumn(c);
        }
    }
    ++m_revision;
}
