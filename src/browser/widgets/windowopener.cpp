#include "windowopener.h"

#include "helpwindow.h"
#include "webbrowserwindow.h"
#include "windowplacement.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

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
    const QWidget *main = mainWindowFor(window);
    const QScreen *screen = main ? main->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kDefaultBrowserSize);
    window->setGeometry(centredWindowGeometry(rememberedBrowserSize(m_settingsFile),
                                              main ? main->frameGeometry() : QRect(), available));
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
