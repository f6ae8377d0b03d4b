#pragma once

#include <QMainWindow>
#include <QPointer>

class Prompts;
class QTextBrowser;

// A rich-text document window around a QTextBrowser (a PageTextBrowser,
// so undeclared pages read as Latin-1). The program never
// shows it: it loads an HTML file and prints it in pages (print()). It
// deletes itself when closed.
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Loads the HTML file `home` (none when empty; a missing file gives an
    // empty document) into the text browser, which looks for the
    // document's images and links in `searchPath` and the document's own
    // folder. `prompts` answers the printer dialog.
    HelpWindow(const QString &home, const QString &searchPath, Prompts &prompts, QWidget *parent = nullptr,
               const QString &name = QString());

    QTextBrowser *browser() const;

public slots:
    // Asks for a printer (A4 unless the user chooses otherwise) and prints
    // the loaded document in pages with 2 cm margins and page numbers (see
    // printDocumentPages). Cancelling prints nothing.
    void print();

private:
    Prompts &m_prompts;
    QPointer<QTextBrowser> m_browser;
};
