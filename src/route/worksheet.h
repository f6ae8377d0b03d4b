#pragma once

#include <QString>

#include <array>

// One route table as cell texts: 30 rows of 13 columns, each cell with an
// editable flag (the pilot may type into it) that the table widget showing
// it honours. The leg computation fills it and the logs read it. Every
// change bumps a revision number so that a widget mirroring the grid can
// skip refreshing when nothing changed.
class Worksheet
{
public:
    static constexpr int kRows = 30;
    static constexpr int kColumns = 13;

    // The columns (bit c for column c) whose empty cells the pilot may type
    // into; a cleared cell takes its column's flag. 0: a read-only table.
    explicit Worksheet(quint32 editableColumns = 0) : m_editableColumns(editableColumns) { clear(); }

    // Whether empty cells of `column` are editable.
    bool isEditableColumn(int column) const
    {
        return column >= 0 && column < kColumns && (m_editableColumns >> column) & 1u;
    }

    // Text of a cell; empty outside the grid.
    const QString &text(int row, int column) const;
    // Whether the pilot may edit a cell; false outside the grid.
    bool isEditable(int row, int column) const;
    // Sets a cell's text and flag; ignored outside the grid.
    void setText(int row, int column, const QString &text, bool editable);
    // Sets a cell's text with its column's flag.
    void setText(int row, int column, const QString &text)
    {
        setText(row, column, text, isEditableColumn(column));
    }
    // Empties the cells of rows `from`..`to` (clipped to the grid); each
    // takes its column's flag. Forgets the totals row when it is one of them.
    void clearRows(int from, int to);
    // Empties every cell.
    void clear() { clearRows(0, kRows - 1); }

    // The row that holds the totals (total distance; in the magnetic
    // result also total time and fuel), or -1 while the sheet holds none.
    // Everything that reads the totals finds them here.
    int totalsRow() const { return m_totalsRow; }
    // Set by the leg computation when it writes the totals; a row outside
    // the grid gives -1. Clearing that row forgets it.
    void setTotalsRow(int row);

    // Bumped by every change.
    quint64 revision() const { return m_revision; }

private:
    struct Cell
    {
        QString text;
        bool editable = false;
    };
    static bool inside(int row, int column)
    {
        return row >= 0 && row < kRows && column >= 0 && column < kColumns;
    }

    quint32 m_editableColumns;
    std::array<Cell, kRows * kColumns> m_cells;
    int m_totalsRow = -1;
    quint64 m_revision = 0;
};
