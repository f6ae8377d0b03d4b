/*
 * Runs the five logbook test classes in turn under one QApplication and exits with 1 if any of
 * them reports a failure.
 */
#include "tst_logbook.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    failures += runFlightRulesTests(argc, argv);
    failures += runAirportFinderTests(argc, argv);
    failures += runLogbookFormatTests(argc, argv);
    failures += runLogbookReadTests(argc, argv);
    failures += runLogbookWindowTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
