// One test program for the data tool: each test class runs in turn.

#include <QCoreApplication>

int runTextTests(int argc, char **argv);
int runWaypointTests(int argc, char **argv);
int runLabelTests(int argc, char **argv);
int runWorldTests(int argc, char **argv);
int runReliefTests(int argc, char **argv);
int runWorkFolderTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (auto run : {runTextTests, runWaypointTests, runLabelTests, runWorldTests, runReliefTests,
                     runWorkFolderTests})
        failures += run(argc, argv);
    return failures;
}
