#include "tst_route.h"

#include <QCoreApplication>
#include <QFile>

void loadWaypoints(WaypointTable &table, const QStringList &lines)
{
    QFile file(QStringLiteral("fixture-wpt.csv"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the waypoint fixture");
    file.write("1,_rgn,Region,0,0,0,0\n");
    for (const QString &line : lines)
        file.write(line.toLatin1() + '\n');
    file.close();
    table.load(file.fileName());
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int status = 0;
    status |= RunRouteFileTests(argc, argv);
    status |= RunRouteEditingTests(argc, argv);
    status |= RunLegComputationTests(argc, argv);
    status |= RunWorksheetEditTests(argc, argv);
    return status;
}
