#pragma once

#include <array>

// The planned route: up to 28 waypoint indices into the waypoint table
// (0 marks an empty slot), whether it changed since it was last cleared,
// loaded or saved, and a one-level undo copy of the entries.
class Route
{
public:
    static constexpr int kCapacity = 28;

    int count() const { return m_count; }
    // Waypoint index at position k (0 <= k < 28); 0 outside that range.
    int entry(int k) const { return (k >= 0 && k < kCapacity) ? m_entries[k] : 0; }

    // Empties the route (all entries 0) and marks it saved. The undo copy
    // is kept.
    void clear();
    // Replaces count and entries (count clamped to 0..28, entries past it
    // become 0). Does not change the saved mark.
    void assign(int count, const std::array<int, kCapacity> &entries);

    bool isSaved() const { return m_saved; }
    void markSaved() { m_saved = true; }
    void markChanged() { m_saved = false; }

private:
    std::array<int, kCapacity> m_entries{};
    int m_count = 0;
    bool m_saved = true;
};
