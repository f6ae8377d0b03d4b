#pragma once

// Each test class of the logbook runs from one main.
int runFlightRulesTests(int argc, char **argv);
int runAirportFinderTests(int argc, char **argv);
int runLogbookFormatTests(int argc, char **argv);
int runLogbookReadTests(int argc, char **argv);
int runLogbookWindowTests(int argc, char **argv);
