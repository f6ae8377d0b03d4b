#pragma once

#include <QTextBrowser>

// A text browser that reads its pages as decodeHtmlPage does: in the
// charset a page declares, Latin-1 when it declares none.
class PageTextBrowser : public QTextBrowser
{
public:
    explicit PageTextBrowser(QWidget *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
