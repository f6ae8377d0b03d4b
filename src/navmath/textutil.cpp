#include "textutil.h"

namespace {

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string SubString(std::string_view src, int start, int count)
{
    if (start < 0 || count <= 0 || static_cast<std::size_t>(start) >= src.size())
        return {};
    return std::string(src.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

std::string &UpperCase(std::string &str)
{
    for (char &c : str)
        c = AsciiUpper(c);
    return str;
}

std::string &TrimTrailing(std::string &str, char ch)
{
    const std::size_t last = str.find_last_not_of(ch);
    str.erase(last == std::string::npos ? 0 : last + 1);
    return str;
}

std::string WideToNarrow(std::u16string_view wide)
{
    std::string narrow;
    narrow.reserve(wide.size());
    for (char16_t c : wide)
        narrow += static_cast<char>(c & 0xFF);
    return narrow;
}

int MonthFromAbbrev(std::string_view text)
{
    static constexpr const char *kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (text.empty())
        return 0;
    std::string upper(text);
    UpperCase(upper);
    for (int i = 0; i < 12; ++i) {
        if (std::string_view(kMonths[i]).find(upper) != std::string_view::npos)
            return i + 1;
    }
    return 0;
}
