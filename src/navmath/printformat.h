#pragma once

#include <cstdarg>
#include <string>

// Text of a printf-style format, exactly as the C library's printf writes
// it in the "C" locale: numbers are rounded from their binary value (so
// -27.625 with "%.2f" gives "-27.62" and 2.25 with "%.1f" gives "2.2"),
// negative zero keeps its sign ("-0.0"), and the decimal point is always
// "." whatever locale the process runs in. Every number the program shows
// or writes in a printf format goes through these two functions. A format
// the C library refuses gives an empty text; there is no length limit.
std::string FormatPrintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The same with an argument list (which it consumes).
std::string FormatPrintfV(const char *format, va_list args) __attribute__((format(printf, 1, 0)));
