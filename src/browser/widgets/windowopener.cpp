#include "windowopener.h"

#include "helpwindow.h"
#include "webbrowserwindow.h"

#include <QLineEdit>
#include <QPointer>

WindowOpener::WindowOpener(Prompts &prompts, const QString &settingsFile)
    : m_prompts(prompts)
    , m_settingsFile(settingsFile)
{
}

void WindowOpener::openAddress(const QString &address)
{
    auto *window = new WebBrowserWindow(m_prompts, m_settingsFile);
    if (address.isNull()) {
        delete window;
        return;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->addressEdit()->setText(address);
    window->go();
    window->setWindowTitle(QStringLiteral("Velmora"));
    window->show();
}

void WindowOpener::printHtml(const QString &path)
{
    QPointer<HelpWindow> help = new HelpWindow(path, QStringLiteral("."), m_prompts, nullptr,
                                               QStringLiteral("help viewer"));
    help->setWindowTitle(QStringLiteral("Velmora"));
    help->print();
    delete help.data();
}
