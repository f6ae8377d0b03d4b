/*
 * Runs the four GPS test suites in turn under one QApplication, a failing suite not stopping the
 * later ones.
 */
#include "gpstestsupport.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    status |= RunGpsFileTests(argc, argv);
    status |= RunGpsTransferTests(argc, argv);
    status |= RunGpsCommandsTests(argc, argv);
    status |= RunGpsWindowTests(argc, argv);
    return status;
}
