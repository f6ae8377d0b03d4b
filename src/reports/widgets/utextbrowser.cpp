#include "utextbrowser.h"

#include "aptinfoeditorform.h"
#include "htmlpagetext.h"
#include "webopener.h"

#include <QMenu>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>

UTextBrowser::UTextBrowser(Prompts &prompts, QWidget *parent, const QString &name)
    : QTextBrowser(parent)
    , m_prompts(prompts)
{
    setObjectName(name);
    // The right press opens the pane's own popup, not the text's menu.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void UTextBrowser::setSource(const QString &name)
{
    m_sourcePath = name;
    if (!name.isEmpty())
        QTextBrowser::setSource(QUrl::fromLocalFile(name));
}

QVariant UTextBrowser::loadResource(int type, const QUrl &name)
{
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::HtmlResource && resource.typeId() == QMetaType::QByteArray)
        return decodeHtmlPage(resource.toByteArray());
    return resource;
}

QMenu *UTextBrowser::buildPopup()
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("View"), this, &UTextBrowser::popup_view);
    menu->addAction(tr("Edit"), this, &UTextBrowser::popup_edit);
    return menu;
}

void UTextBrowser::popup_edit()
{
    openAptInfoEditor(m_prompts, this, m_icao);
}

void UTextBrowser::popup_view()
{
    openWebBrowser(m_sourcePath);
}

void UTextBrowser::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        popup_view();
    } else if (event->button() == Qt::RightButton) {
        std::printf("RightButton\n");
        std::fflush(stdout);
        buildPopup()->popup(event->globalPosition().toPoint());
    }
}
