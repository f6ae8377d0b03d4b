#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QPrinter;

// Every message box, question, file dialog and printer dialog of the
// program goes through one Prompts object, so that tests can answer them
// from a script. The parent is the window the prompt belongs to (nullptr:
// no parent).
class Prompts
{
public:
    enum class Kind { Information, Warning, Critical, Question };

    virtual ~Prompts();

    // A modal message box with the given buttons, left to right.
    // defaultButton / escapeButton: indices into buttons, -1 for none.
    // Returns the index of the chosen button, or -1 when the box was
    // closed without one (and no escape button was set).
    virtual int message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                        const QStringList &buttons, int defaultButton = 0,
                        int escapeButton = -1) = 0;

    // File dialogs. `filter` is a pattern such as "*.vrt". An empty result
    // means the user cancelled.
    virtual QString openFileName(QObject *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QObject *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;

    // Printer dialogs, each working on the caller's printer (which keeps
    // the user's choices for the next print). All return true when the
    // user went ahead and false when they cancelled.
    // Paper, orientation and margins.
    virtual bool pageSetup(QObject *parent, QPrinter &printer) = 0;
    // The printer and the pages to print; true: print now.
    virtual bool printSetup(QObject *parent, QPrinter &printer) = 0;
    // A preview of the pages, which `paint` draws on the printer it is
    // given as often as the preview needs them; true when the user printed
    // from the preview.
    virtual bool printPreview(QObject *parent, QPrinter &printer,
                              const std::function<void(QPrinter &)> &paint) = 0;
};

// Answers every prompt as the Escape key would, so that nothing blocks a
// run without a user: messages return -1, file dialogs no name, printer
// dialogs false. Each message's text goes to `onMessage` when it is given.
class DecliningPrompts : public Prompts
{
public:
    explicit DecliningPrompts(std::function<void(const QString &text)> onMessage = {});

    int message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                const QStringList &buttons, int defaultButton = 0, int escapeButton = -1) override;
    QString openFileName(QObject *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QObject *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    bool pageSetup(QObject *parent, QPrinter &printer) override;
    bool printSetup(QObject *parent, QPrinter &printer) override;
    bool printPreview(QObject *parent, QPrinter &printer,
                      const std::function<void(QPrinter &)> &paint) override;

private:
    std::function<void(const QString &)> m_onMessage;
};
