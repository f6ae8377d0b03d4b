#pragma once

#include "prompts.h"

#include <QList>
#include <QQueue>

// Answers prompts from a queue and records what was asked. With the queue
// empty a message box counts as closed (-1) and a file dialog as cancelled.
class ScriptedPrompts : public Prompts
{
public:
    struct Asked {
        QString what;          // "message", "open" or "save"
        Kind kind = Kind::Information;
        QObject *parent = nullptr;
        QString caption;
        QString text;          // message text, or the file filter
        QStringList buttons;
        int defaultButton = -1;
        int escapeButton = -1;
    };

    void answer(int buttonIndex) { m_buttons.enqueue(buttonIndex); }
    void answerFile(const QString &name) { m_files.enqueue(name); }

    const QList<Asked> &asked() const { return m_asked; }
    void clear() { m_asked.clear(); m_buttons.clear(); m_files.clear(); }

    int message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                const QStringList &buttons, int defaultButton = 0, int escapeButton = -1) override;
    QString openFileName(QObject *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QObject *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;

private:
    QList<Asked> m_asked;
    QQueue<int> m_buttons;
    QQueue<QString> m_files;
};
