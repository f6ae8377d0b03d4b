#include "route.h"

#include <algorithm>

void Route::clear()
{
    m_entries.fill(0);
    m_count = 0;
    m_saved = true;
}

void Route::assign(int count, const std::array<int, kCapacity> &entries)
{
    m_count = std::clamp(count, 0, kCapacity);
    for (int k = 0; k < kCapacity; ++k)
        m_entries[k] = k < m_count ? entries[k] : 0;
}
