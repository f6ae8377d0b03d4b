#pragma once

#include <QString>
#include <QTextBrowser>

class Prompts;
class QMenu;

// The information pane: shows one page file and remembers it and the code
// it was asked for. A left press opens the page in a web browser window; a
// right press offers "View" and "Edit" (the airport information editor).
class UTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    // `prompts` answers the editor's dialogs; it must outlive the pane.
    explicit UTextBrowser(Prompts &prompts, QWidget *parent = nullptr, const QString &name = QString());

    // Remembers `name` (a file path) as the source path, then loads and
    // shows the file. An empty name only forgets the path.
    void setSource(const QString &name);
    // Remembers the code whose page was asked for last.
    void setIcao(const QString &code) { m_icao = code; }

    QString sourcePath() const { return m_sourcePath; }
    QString icao() const { return m_icao; }

    // The pane's popup ("View", "Edit"), a child of the pane; the caller
    // shows it. Built anew on every right press.
    QMenu *buildPopup();

public slots:
    // Opens the airport information editor for the remembered code, modally.
    void popup_edit();
    // Opens the remembered source path in a new web browser window.
    void popup_view();

protected:
    // A page is read as decodeHtmlPage reads it: in the charset it
    // declares, Latin-1 when it declares none.
    QVariant loadResource(int type, const QUrl &name) override;
    // The toolkit's own press handling is not used: left views, right
    // pops the menu up at the pointer, other buttons do nothing.
    void mousePressEvent(QMouseEvent *event) override;

private:
    Prompts &m_prompts;
    QString m_sourcePath;
    QString m_icao;
};
