#include "trackingtime.h"

#include <QTimeZone>

namespace {

const QDateTime &epoch()
{
    static const QDateTime e(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
    return e;
}

} // namespace

QDateTime trackingInstant(qint64 seconds)
{
    return epoch().addSecs(seconds);
}

qint64 trackingSeconds(const QDateTime &instant)
{
    if (!instant.isValid())
        return 0;
    return epoch().secsTo(instant);
}
