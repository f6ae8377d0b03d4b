#pragma once

// Each test class of the map engine runs from one main.
int RunMapViewTests(int argc, char **argv);
int RunMapDrawingTests(int argc, char **argv);
int RunMapEngineTests(int argc, char **argv);
int RunMapWidgetTests(int argc, char **argv);
int RunNavLayerTests(int argc, char **argv);
int RunMapLayerTests(int argc, char **argv);
int RunRouteEditingTests(int argc, char **argv);
int RunLabelPlacementTests(int argc, char **argv);
