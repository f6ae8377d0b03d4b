#include "route.h"

#include <algorithm>
#include <utility>

void Route::clear()
{
    m_entries.fill(0);
    m_count = 0;
    m_saved = true;
    m_canRedo = false;
}

void Route::assign(int count, const Entries &entries)
{
    m_count = std::clamp(count, 0, kCapacity);
    for (int k = 0; k < kCapacity; ++k)
        m_entries[k] = k < m_count ? entries[k] : 0;
    m_canRedo = false;
}

bool Route::add(int index)
{
    const bool repeat = m_count > 0 && m_entries[m_count - 1] == index;
    if (!repeat && isFull())
        return false;
    takeUndoCopy();
    if (!repeat)
        m_entries[m_count++] = index;
    markChanged();
    return true;
}

bool Route::insert(int index, int at)
{
    if (isFull() || at < 0 || at > m_count)
        return false;
    takeUndoCopy();
    std::copy_backward(m_entries.begin() + at, m_entries.begin() + m_count,
                       m_entries.begin() + m_count + 1);
    m_entries[at] = index;
    ++m_count;
    markChanged();
    return true;
}

bool Route::remove(int at)
{
    if (at < 0 || at >= m_count)
        return false;
    takeUndoCopy();
    std::copy(m_entries.begin() + at + 1, m_entries.begin() + m_count, m_entries.begin() + at);
    m_entries[--m_count] = 0;
    markChanged();
    return true;
}

bool Route::put(int index, int at)
{
    if (at < 0 || at >= kCapacity)
        return false;
    takeUndoCopy();
    if (at == 0) {
        m_entries[0] = index;
        m_count = std::max(m_count, 1);
    } else {
        m_entries[at] = index;
        if (at >= m_count) {
            std::fill(m_entries.begin() + m_count, m_entries.begin() + at + 1, index);
            m_count = at + 1;
        }
    }
    markChanged();
    return true;
}

void Route::takeUndoCopy()
{
    m_undoEntries = m_entries;
    m_undoCount = m_count;
    m_canRedo = false;
}

bool Route::undo()
{
    if (!canUndo())
        return false;
    swapWithUndo();
    m_canRedo = true;
    return true;
}

bool Route::redo()
{
    if (!m_canRedo)
        return false;
    swapWithUndo();
    m_canRedo = false;
    return true;
}

void Route::swapWithUndo()
{
    std::swap(m_entries, m_undoEntries);
    std::swap(m_count, m_undoCount);
    // What is shown now is not what was last saved.
    markChanged();
}
