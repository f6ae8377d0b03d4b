#pragma once

#include <array>

// The planned route: up to 28 waypoint indices into the waypoint table
// (0 marks an empty slot), whether it changed since it was last cleared,
// loaded or saved, and a one-level undo copy of the entries with a redo
// step that only an undo makes available.
class Route
{
public:
    static constexpr int kCapacity = 28;
    using Entries = std::array<int, kCapacity>;

    int count() const { return m_count; }
    // Waypoint index at position k (0 <= k < 28); 0 outside that range.
    int entry(int k) const { return (k >= 0 && k < kCapacity) ? m_entries[k] : 0; }
    bool isFull() const { return m_count >= kCapacity; }

    // Empties the route (all entries 0) and marks it saved. The undo copy
    // is kept; the redo step is dropped.
    void clear();
    // Replaces count and entries (count clamped to 0..28, entries past it
    // become 0). Does not change the saved mark nor take an undo copy; the
    // redo step is dropped.
    void assign(int count, const Entries &entries);

    bool isSaved() const { return m_saved; }
    void markSaved() { m_saved = true; }
    void markChanged() { m_saved = false; }

    // Editing. Each successful edit first takes the undo copy and marks the
    // route changed. An edit refused by the capacity changes nothing.

    // Appends waypoint `index`; when it equals the last entry nothing is
    // appended but the route still counts as changed. False (nothing
    // changed) when 28 entries are already in use and it would append.
    bool add(int index);
    // Stores `index` at position `at` (0..count), moving the entries from
    // there one place up. False, nothing changed, when the route is full or
    // `at` is outside 0..count.
    bool insert(int index, int at);
    // Removes the entry at position `at`, moving the later ones down. False,
    // nothing changed, for a position outside 0..count-1.
    bool remove(int at);
    // Puts `index` at position `at` as typed into a worksheet row: position
    // 0 replaces the first entry (an empty route gets one entry); a later
    // position replaces that entry and, beyond the last entry, fills every
    // position from count up to `at` with `index`. False, nothing changed,
    // for a position outside 0..27.
    bool put(int index, int at);

    // Copies the entries and count into the undo copy. The edit that
    // follows replaces what an undo took away: the redo step is dropped.
    void takeUndoCopy();
    // True when the undo copy holds at least one entry (undo is possible).
    bool canUndo() const { return m_undoCount > 0; }
    // Swaps entries and count with the undo copy when the copy holds an
    // entry, marks the route changed and makes the redo step available;
    // false otherwise.
    bool undo();
    // True right after an undo, until the next edit, redo, load or clear.
    bool canRedo() const { return m_canRedo; }
    // Swaps entries and count back with the undo copy after an undo and
    // marks the route changed, so undo and redo toggle between the last two
    // states; false, nothing changed, when there is no redo step.
    bool redo();

private:
    void swapWithUndo();

    Entries m_entries{};
    int m_count = 0;
    bool m_saved = true;
    Entries m_undoEntries{};
    int m_undoCount = 0;
    bool m_canRedo = false;
};
