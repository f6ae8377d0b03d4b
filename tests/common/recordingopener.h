#pragma once

#include "webopener.h"

#include <QStringList>

// Records what openWebBrowser and printHtmlFile are asked to do instead of
// opening windows; installed for as long as it lives.
class RecordingOpener : public WebOpener
{
public:
    RecordingOpener() : m_installed(*this) {}

    void openAddress(const QString &address) override { addresses << address; }
    void printHtml(const QString &path) override { printed << path; }

    QStringList addresses;   // in call order; a null entry for "no address"
    QStringList printed;

private:
    ScopedWebOpener m_installed;
};
