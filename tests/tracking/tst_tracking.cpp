/*
 * Creates one QGuiApplication, runs the test groups one after another and exits with 1 if a group
 * reports a failure; a failed group does not stop those after it.
 */
#include "tst_tracking.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    failures += runTreeSelectionTests(argc, argv);
    failures += runTrackFileTests(argc, argv);
    failures += runMovementStoreTests(argc, argv);
    failures += runTrackDisplayTests(argc, argv);
    failures += runDatabaseGoneTests(argc, argv);
    failures += runTripSampleTests(argc, argv);
    failures += runQueryPlanTests(argc, argv);
    failures += runFleetTests(argc, argv);
    failures += runLiveGpsTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
