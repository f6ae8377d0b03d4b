// The flight notification's line wrapping on any text and limits: each line
// fits its limit, the lines are the text's consecutive pieces from its
// start, and the rest is what follows them, without surrounding blanks.

#include "fuzzcheck.h"
#include "notificationtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes pick the limits, the rest is the text.
    const QVector<int> limits{data[0] % 48, data[1] % 48, 16, 33, 64};
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), int(size - 2));
    const WrappedText wrapped = wrapText(text, limits);
    FUZZ_CHECK(wrapped.lines.size() == limits.size());
    for (int i = 0; i < limits.size(); ++i)
        FUZZ_CHECK(wrapped.lines[i].size() <= qMax(limits[i], 0));
    const QString printed = wrapped.lines.join(QString());
    FUZZ_CHECK(text.startsWith(printed));
    FUZZ_CHECK(wrapped.rest == text.mid(printed.size()).trimmed());
    return 0;
}
