#pragma once

// The tracking test classes, each run in turn by tst_tracking.cpp.
int runTreeSelectionTests(int argc, char **argv);
