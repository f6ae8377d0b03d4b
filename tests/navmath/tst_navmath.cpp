#include "tst_navmath.h"

int main(int argc, char **argv)
{
    int failures = 0;
    failures += runGeodesyTests(argc, argv);
    failures += runFixesFormatsTests(argc, argv);
    failures += runTextFileTests(argc, argv);
    failures += runMagVarTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
