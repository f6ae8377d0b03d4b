// tracking_import_helper DRIVER NAME HOST PORT USER FILE
// Opens the movement database, imports FILE, prints "ok <trips> <fixes>"
// or "failed <reason>", exits 0 on success.
#include "movementdatabase.h"
#include "movementstore.h"
#include "trackimport.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: tracking_import_helper DRIVER NAME HOST PORT USER FILE\n");
        return 2;
    }
    DatabaseSettings settings;
    settings.driver = args[1];
    settings.name = args[2];
    settings.host = args[3];
    settings.port = args[4].toInt();
    settings.user = args[5];
    QString error;
    if (!openMovementDatabase(settings, &error)) {
        std::printf("failed %s\n", qPrintable(error));
        return 1;
    }
    MovementStore store;
    const TrackImportResult r = importTrackFile(store, args[6]);
    if (!r.ok) {
        std::printf("failed %s\n", qPrintable(r.error));
        return 1;
    }
    std::printf("ok %d %d\n", r.trips, r.fixes);
    return 0;
}
