/*
 * Passes the arguments after the program name to runGpsTool and exits with its status.
 */
#include "gpstool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runGpsTool(app.arguments().mid(1), out, err);
}
