#include "routeentries.h"

Route routeOf(const QList<int> &entries)
{
    Route route;
    Route::Entries array{};
    for (int k = 0; k < entries.size(); ++k)
        array[k] = entries[k];
    route.assign(entries.size(), array);
    return route;
}

QList<int> entriesOf(const Route &route)
{
    QList<int> list;
    for (int k = 0; k < route.count(); ++k)
        list << route.entry(k);
    return list;
}
