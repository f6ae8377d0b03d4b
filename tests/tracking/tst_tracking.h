#pragma once

// Each test class of the tracking subsystem runs from one main.
int runTreeSelectionTests(int argc, char **argv);
int runTrackFileTests(int argc, char **argv);
int runMovementStoreTests(int argc, char **argv);
int runTrackDisplayTests(int argc, char **argv);
int runDatabaseGoneTests(int argc, char **argv);
int runTripSampleTests(int argc, char **argv);
int runQueryPlanTests(int argc, char **argv);
int runFleetTests(int argc, char **argv);
int runLiveGpsTests(int argc, char **argv);
