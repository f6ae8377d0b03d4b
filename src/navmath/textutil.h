#pragma once

#include <string>
#include <string_view>

// Small helpers for fixed-position fields of narrow (Latin-1) text.

// The count characters of src that begin at index start, cut short at the end
// of src. Empty when src is empty, start is past the end, or start or count
// is negative.
std::string SubString(std::string_view src, int start, int count);

// Converts ASCII a..z to A..Z in place (other bytes unchanged); returns str.
std::string &UpperCase(std::string &str);

// Removes every trailing occurrence of ch in place; returns str.
std::string &TrimTrailing(std::string &str, char ch);

// Each 16-bit character reduced to its low byte.
std::string WideToNarrow(std::u16string_view wide);

// Month 1..12 of the first of "JAN".."DEC" (in that order) that contains the
// upper-cased text, so "dec" gives 12 and "MA" gives 3; 0 when none does or
// the text is empty.
int MonthFromAbbrev(std::string_view text);
