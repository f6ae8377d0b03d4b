#include "cmapwnd.h"
#include "dialogprompts.h"
#include "runner.h"
#include "startup.h"
#include "webenginesandbox.h"
#include "windowopener.h"

int main(int argc, char **argv)
{
    allowWebEngineAsRoot();
    // The one map object of the process: created before the application
    // object (it uses no font or pixmap while constructed) and destroyed
    // after the event loop has returned, which stores its view and layer
    // settings.
    CMapWnd map;
    DialogPrompts prompts;
    Runner runner;
    // openWebBrowser and printHtmlFile open real windows.
    WindowOpener opener(prompts, QStringLiteral("velm.ini"));
    const ScopedWebOpener installed(opener);
    return velmoraMain(argc, argv, map, prompts, runner);
}
