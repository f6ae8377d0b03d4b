#include "tst_instruments.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    status |= RunGadgetTests(argc, argv);
    status |= RunPlayControlTests(argc, argv);
    return status;
}
