#pragma once

// Each test class of the instruments runs from one main.
int RunGadgetTests(int argc, char **argv);
int RunPlayControlTests(int argc, char **argv);
