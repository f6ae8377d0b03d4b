#include <QApplication>

int RunAircraftFileTests(int argc, char **argv);
int RunEnvelopePanelTests(int argc, char **argv);
int RunLoadingSheetTests(int argc, char **argv);
int RunPrintingTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int status = 0;
    status |= RunAircraftFileTests(argc, argv);
    status |= RunEnvelopePanelTests(argc, argv);
    status |= RunLoadingSheetTests(argc, argv);
    status |= RunPrintingTests(argc, argv);
    return status;
}
