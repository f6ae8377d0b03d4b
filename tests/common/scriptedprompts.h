#pragma once

#include "prompts.h"

#include <QList>
#include <QQueue>

#include <functional>

// Answers prompts from a queue and records what was asked. With the queue
// empty a message box counts as closed (-1), and a file or printer dialog
// as cancelled.
class ScriptedPrompts : public Prompts
{
public:
    struct Asked {
        QString what;          // "message", "open", "save", "page setup", "print" or "print preview"
        Kind kind = Kind::Information;
        QObject *parent = nullptr;
        QString caption;
        QString text;          // message text, or the file filter
        QStringList buttons;
        int defaultButton = -1;
        int escapeButton = -1;
        QString dir;           // where a file dialog starts
    };

    void answer(int buttonIndex) { m_buttons.enqueue(buttonIndex); }
    // Runs `action` once while the next message box is open, as an event
    // of the box's own event loop would run, before the box is answered
    // (the box is recorded first).
    void whileNextMessage(std::function<void()> action) { m_whileMessage = std::move(action); }
    void answerFile(const QString &name) { m_files.enqueue(name); }
    // The next printer dialog goes ahead and prints to this PDF file; an
    // empty name cancels it. A preview draws its pages there once.
    void answerPrinter(const QString &pdfFile) { m_printers.enqueue(pdfFile); }

    const QList<Asked> &asked() const { return m_asked; }
    void clear() { m_asked.clear(); m_buttons.clear(); m_files.clear(); m_printers.clear(); }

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
    // Records a printer dialog and applies the next printer answer: true
    // with `printer` set to write that PDF file.
    bool printerAnswer(const char *what, QObject *parent, QPrinter &printer);

    QList<Asked> m_asked;
    QQueue<int> m_buttons;
    QQueue<QString> m_files;
    QQueue<QString> m_printers;
    std::function<void()> m_whileMessage;
};
