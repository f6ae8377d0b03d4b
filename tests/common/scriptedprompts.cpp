#include "scriptedprompts.h"

int ScriptedPrompts::message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                             const QStringList &buttons, int defaultButton, int escapeButton)
{
    m_asked.append({"message", kind, parent, caption, text, buttons, defaultButton, escapeButton});
    return m_buttons.isEmpty() ? -1 : m_buttons.dequeue();
}

QString ScriptedPrompts::openFileName(QObject *parent, const QString &caption, const QString &,
                                      const QString &filter)
{
    m_asked.append({"open", Kind::Question, parent, caption, filter, {}, -1, -1});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedPrompts::saveFileName(QObject *parent, const QString &caption, const QString &,
                                      const QString &filter)
{
    m_asked.append({"save", Kind::Question, parent, caption, filter, {}, -1, -1});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}
