#pragma once

#include <QString>

// What openWebBrowser and printHtmlFile are done by. The program installs
// one that opens web browser windows and prints through the help viewer;
// tests install one that records the calls.
class WebOpener
{
public:
    virtual ~WebOpener();

    // Shows `address` (a web address or a file path) in a new web browser
    // window. A null address leaves no window behind.
    virtual void openAddress(const QString &address) = 0;
    // Prints the HTML file at `path` in pages, after the printer dialog.
    virtual void printHtml(const QString &path) = 0;
};

// Installs an opener for as long as it lives, then puts back the one
// installed before it. The opener must outlive this object.
class ScopedWebOpener
{
public:
    explicit ScopedWebOpener(WebOpener &opener);
    ~ScopedWebOpener();
    ScopedWebOpener(const ScopedWebOpener &) = delete;
    ScopedWebOpener &operator=(const ScopedWebOpener &) = delete;

private:
    WebOpener *m_previous;
};

// Shows `address` in a new web browser window (captioned "Velmora") through
// the installed opener; a null address opens nothing. Without an installed
// opener nothing happens.
void openWebBrowser(const QString &address);

// Prints the HTML file at `path` through the installed opener (printer
// dialog, then pages with 2 cm margins and page numbers). Without an
// installed opener nothing happens.
void printHtmlFile(const QString &path);
