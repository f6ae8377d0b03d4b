#pragma once

// Each test class of the navigation math runs from one main.
int runGeodesyTests(int argc, char **argv);
int runFixesFormatsTests(int argc, char **argv);
int runTextFileTests(int argc, char **argv);
int runMagVarTests(int argc, char **argv);
