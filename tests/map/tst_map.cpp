/*
 * Runs the map test suites in turn under one QApplication, after the trig tables are filled, and
 * ORs their results so that a later pass cannot hide a failure.
 */
#include "tst_map.h"

#include "trigtables.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    InitTrigTables();
    int status = 0;
    status |= RunMapViewTests(argc, argv);
    status |= RunMapDrawingTests(argc, argv);
    status |= RunMapEngineTests(argc, argv);
    status |= RunMapWidgetTests(argc, argv);
    status |= RunNavLayerTests(argc, argv);
    status |= RunMapLayerTests(argc, argv);
    status |= RunRouteEditingTests(argc, argv);
    status |= RunLabelPlacementTests(argc, argv);
    return status;
}
