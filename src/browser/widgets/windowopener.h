#pragma once

#include "webopener.h"

class Prompts;

// The program's opener: addresses open in new web browser windows and HTML
// files print through a help viewer that is never shown.
class WindowOpener : public WebOpener
{
public:
    // `prompts` answers the printer dialogs of the windows; `settingsFile`
    // holds the browser's [Online] addresses. Both must outlive the
    // windows.
    WindowOpener(Prompts &prompts, const QString &settingsFile);

    // A new top-level WebBrowserWindow captioned "Velmora", shown and
    // navigating to `address`, centred on the main window (mainWindowFor)
    // at the remembered size (see windowplacement.h); it lives until the
    // user closes it. A null address creates the window and destroys it
    // again at once.
    void openAddress(const QString &address) override;
    // Prints the file through a HelpWindow (object name "help viewer",
    // search path "."), which is destroyed once printed.
    void printHtml(const QString &path) override;

private:
    Prompts &m_prompts;
    QString m_settingsFile;
};
