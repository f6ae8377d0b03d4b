#include "pagetextbrowser.h"

#include "htmlpagetext.h"

PageTextBrowser::PageTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
}

QVariant PageTextBrowser::loadResource(int type, const QUrl &name)
{
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::HtmlResource && resource.typeId() == QMetaType::QByteArray)
        return decodeHtmlPage(resource.toByteArray());
    return resource;
}
