#include "cmapwnd.h"
#include "dialogprompts.h"
#include "runner.h"
#include "startup.h"

int main(int argc, char **argv)
{
    // The one map object of the process: created before the application
    // object (it uses no font or pixmap while constructed) and destroyed
    // after the event loop has returned, which stores its view and layer
    // settings.
    CMapWnd map;
    DialogPrompts prompts;
    Runner runner;
    return velmoraMain(argc, argv, map, prompts, runner);
}
