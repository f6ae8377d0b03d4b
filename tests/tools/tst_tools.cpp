/*
 * Runs both test classes under one QApplication; a failure in either makes the exit status
 * nonzero.
 */
#include "tst_tools.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    status |= RunPreferencesTests(argc, argv);
    status |= RunE6BTests(argc, argv);
    return status;
}
