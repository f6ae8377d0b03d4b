#include "routefile.h"

#include "prompts.h"
#include "route.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <cstdio>

namespace RouteFile {

bool save(const QString &path, Route &route, const IdOfIndex &idOf)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QDataStream out(&file);
        out.setByteOrder(QDataStream::BigEndian);
        out << qint32(route.count());
        for (int k = 0; k < route.count(); ++k)
            out << qint32(idOf(route.entry(k)));
        written = out.status() == QDataStream::Ok && file.commit();
    }
    if (!written) {
        std::printf("CMapWnd::saveRoute - %s could not be saved\n", qPrintable(path));
        return false;
    }
    route.markSaved();
    return true;
}

LoadResult load(const QString &path, Route &route, const IndexOfId &indexOf, Prompts &prompts,
                QObject *promptParent)
{
    LoadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("CMapWnd::loadRoute - %s could not be read\n", qPrintable(path));
        return result;
    }
    QDataStream in(&file);
    in.setByteOrder(QDataStream::BigEndian);

    qint32 count = -1;
    in >> count;
    std::array<qint32, Route::kCapacity> ids{};
    const bool countOutOfRange =
        in.status() != QDataStream::Ok || count < 0 || count > Route::kCapacity;
    bool corrupt = countOutOfRange;
    for (int k = 0; !corrupt && k < count; ++k) {
        in >> ids[k];
        corrupt = in.status() != QDataStream::Ok;
    }
    if (corrupt) {
        // A count that cannot be right empties the route; a file that ends
        // early leaves it as it was.
        if (countOutOfRange)
            route.assign(0, {});
        prompts.message(Prompts::Kind::Information, promptParent, QStringLiteral("Velmora"),
                        QStringLiteral("File corrupt - %1").arg(path), {QStringLiteral("OK")});
        std::printf("CMapWnd::loadRoute - %s File corrupt\n", qPrintable(path));
        return result;
    }

    std::array<int, Route::kCapacity> entries{};
    for (int k = 0; k < count; ++k) {
        const int index = indexOf(ids[k]);
        if (index < 0)
            result.unknownIds.append(ids[k]);
        else
            entries[k] = index;
    }
    route.assign(count, entries);
    route.markSaved();
    result.ok = true;
    return result;
}

} // namespace RouteFile
