#pragma once

// Each test class of the tools runs from one main.
int RunPreferencesTests(int argc, char **argv);
int RunE6BTests(int argc, char **argv);
