#include "webbrowser.h"

void openWebBrowser(const QString &)
{
}
