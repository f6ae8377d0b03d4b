#include "helpwindow.h"

#include "pagedprint.h"
#include "pagetextbrowser.h"
#include "prompts.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTextBrowser>
#include <QUrl>

HelpWindow::HelpWindow(const QString &home, const QString &searchPath, Prompts &prompts, QWidget *parent,
                       const QString &name)
    : QMainWindow(parent)
    , m_prompts(prompts)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new PageTextBrowser(this);
    m_browser->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_browser->setSearchPaths({searchPath});
    setCentralWidget(m_browser);
    if (!home.isEmpty())
        m_browser->setSource(QUrl::fromLocalFile(QFileInfo(home).absoluteFilePath()));
    resize(640, 480);
}

QTextBrowser *HelpWindow::browser() const
{
    return m_browser;
}

void HelpWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!m_prompts.printSetup(this, printer))
        return;
    printDocumentPages(*m_browser->document(), printer);
}
