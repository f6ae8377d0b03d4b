#pragma once

#include <QString>

// Shows `address` in a new web browser window. The browser window is not
// part of the program yet: until it is, this does nothing.
void openWebBrowser(const QString &address);
