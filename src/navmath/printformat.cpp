#include "printformat.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

// The "C" locale, made once per process; used only for the duration of a
// call on the calling thread, so that another thread's or the GUI's
// locale never changes the decimal point.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

std::string FormatPrintf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatPrintfV(format, args);
    va_end(args);
    return text;
}

std::string FormatPrintfV(const char *format, va_list args)
{
    const locale_t c = CLocale();
    const locale_t previous = c ? uselocale(c) : locale_t(0);

    char small[128];
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    std::string text;
    if (n >= 0 && std::size_t(n) < sizeof small) {
        text.assign(small, std::size_t(n));
    } else if (n >= 0) {
        text.resize(std::size_t(n) + 1);
        std::vsnprintf(&text[0], text.size(), format, again);
        text.resize(std::size_t(n));
    }
    va_end(again);

    if (previous)
        uselocale(previous);
    return text;
}
