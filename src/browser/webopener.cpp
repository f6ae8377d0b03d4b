#include "webopener.h"

namespace {

WebOpener *g_opener = nullptr;

} // namespace

WebOpener::~WebOpener() = default;

ScopedWebOpener::ScopedWebOpener(WebOpener &opener)
    : m_previous(g_opener)
{
    g_opener = &opener;
}

ScopedWebOpener::~ScopedWebOpener()
{
    g_opener = m_previous;
}

void openWebBrowser(const QString &address)
{
    if (g_opener)
        g_opener->openAddress(address);
}

void printHtmlFile(const QString &path)
{
    if (g_opener)
        g_opener->printHtml(path);
}
