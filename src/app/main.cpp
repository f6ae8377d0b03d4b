#include "cmapwnd.h"
#include "dialogprompts.h"
#include "headless.h"
#include "runner.h"
#include "startup.h"
#include "webenginesandbox.h"
#include "windowopener.h"

#include <QStringList>

int main(int argc, char **argv)
{
    // "--headless": the logs, a chart and the route written without a window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (HeadlessOptions::requested(arguments))
        return headlessMain(argc, argv);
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
