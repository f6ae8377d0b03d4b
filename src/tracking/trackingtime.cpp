/*
 * Converts between seconds counted from the start of 2000 in UTC and a date/time or its
 * fixed-width text. Going from seconds, the count is split into whole days, which QDate turns into
 * a calendar date, and a rest within the day. Parsing checks the punctuation first, then digits
 * and ranges.
 */
#include "trackingtime.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 kDay = 86400;

const QDate &epochDate()
{
    static const QDate d(2000, 1, 1);
    return d;
}

// `ok` is only ever lowered, so one flag can gather several calls and be tested once. The caller
// makes sure that at + 1 lies within `s`.
int twoDigits(QStringView s, int at, bool &ok)
{
    const int hi = s.at(at).unicode() - '0', lo = s.at(at + 1).unicode() - '0';
    ok = ok && hi >= 0 && hi <= 9 && lo >= 0 && lo <= 9;
    return hi * 10 + lo;
}

} // namespace

QDateTime trackingInstant(qint64 seconds)
{
    // Floor division, so that times before 2000 land on the right day.
    qint64 days = seconds / kDay;
    qint64 rest = seconds % kDay;
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    return QDateTime(epochDate().addDays(days), QTime::fromMSecsSinceStartOfDay(int(rest * 1000)), Qt::UTC);
}

QString trackingTimeText(qint64 seconds)
{
    char text[32];
    const int n = writeTrackingTimeText(seconds, text, sizeof text);
    return QString::fromLatin1(text, n);
}

int writeTrackingTimeText(qint64 seconds, char *text, int size)
{
    qint64 days = seconds / kDay;
    qint64 rest = seconds % kDay;
    // For -1 the division gives day 0 and rest -1, corrected to day -1 and rest 86399: 1999-12-31
    // 23:59:59.
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    int y = 0, m = 0, d = 0;
    epochDate().addDays(days).getDate(&y, &m, &d);
    const int h = int(rest / 3600), mi = int(rest / 60 % 60), s = int(rest % 60);
    // The fixed columns below need a four-digit year and 20 bytes. Here snprintf cuts the text to
    // the buffer, and the length returned is cut with it.
    if (y < 0 || y > 9999 || size < 20) {
        const int n = std::snprintf(text, std::size_t(size), "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, s);
        return std::min(n, size - 1);
    }
    // The usual case by hand: snprintf shows in the profile of an import.
    const auto put = [text](int at, int value, int width) {
        for (int i = at + width - 1; i >= at; --i, value /= 10)
            text[i] = char('0' + value % 10);
    };
    put(0, y, 4);
    text[4] = '-';
    put(5, m, 2);
    text[7] = '-';
    put(8, d, 2);
    text[10] = ' ';
    put(11, h, 2);
    text[13] = ':';
    put(14, mi, 2);
    text[16] = ':';
    put(17, s, 2);
    text[19] = '\0';
    return 19;
}

QDateTime parseTrackingTimeText(QStringView text)
{
    // The length test must come first, since at() may not go past the end.
    if (text.size() < 19 || text.at(4) != u'-' || text.at(7) != u'-' || (text.at(10) != u' ' && text.at(10) != u'T')
        || text.at(13) != u':' || text.at(16) != u':')
        return {};
    bool ok = true;
    const int y = twoDigits(text, 0, ok) * 100 + twoDigits(text, 2, ok);
    const QDate date(y, twoDigits(text, 5, ok), twoDigits(text, 8, ok));
    const QTime time(twoDigits(text, 11, ok), twoDigits(text, 14, ok), twoDigits(text, 17, ok));
    // The ranges alone would not do: "1:" comes out as 1 * 10 + 10 = 20, a valid hour, and only
    // `ok` rejects it.
    if (!ok || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

qint64 trackingSeconds(const QDateTime &instant)
{
    // 0 is also the epoch itself; a caller who must tell the two apart checks isValid() first.
    if (!instant.isValid())
        return 0;
    static const QDateTime epoch(epochDate(), QTime(0, 0), Qt::UTC);
    return epoch.secsTo(instant);
}
