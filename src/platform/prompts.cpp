#include "prompts.h"

Prompts::~Prompts() = default;

DecliningPrompts::DecliningPrompts(std::function<void(const QString &)> onMessage)
    : m_onMessage(std::move(onMessage))
{
}

int DecliningPrompts::message(Kind, QObject *, const QString &, const QString &text, const QStringList &, int, int)
{
    if (m_onMessage)
        m_onMessage(text);
    return -1;
}

QString DecliningPrompts::openFileName(QObject *, const QString &, const QString &, const QString &)
{
    return {};
}

QString DecliningPrompts::saveFileName(QObject *, const QString &, const QString &, const QString &)
{
    return {};
}

bool DecliningPrompts::pageSetup(QObject *, QPrinter &)
{
    return false;
}

bool DecliningPrompts::printSetup(QObject *, QPrinter &)
{
    return false;
}

bool DecliningPrompts::printPreview(QObject *, QPrinter &, const std::function<void(QPrinter &)> &)
{
    return false;
}
