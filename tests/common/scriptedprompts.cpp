#include "scriptedprompts.h"

#include <QPrinter>

#include <utility>

int ScriptedPrompts::message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                             const QStringList &buttons, int defaultButton, int escapeButton)
{
    m_asked.append({"message", kind, parent, caption, text, buttons, defaultButton, escapeButton, {}});
    if (m_whileMessage)
        std::exchange(m_whileMessage, nullptr)();
    return m_buttons.isEmpty() ? -1 : m_buttons.dequeue();
}

QString ScriptedPrompts::openFileName(QObject *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    m_asked.append({"open", Kind::Question, parent, caption, filter, {}, -1, -1, dir});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedPrompts::saveFileName(QObject *parent, const QString &caption, const QString &dir,
                                      const QString &filter)
{
    m_asked.append({"save", Kind::Question, parent, caption, filter, {}, -1, -1, dir});
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

bool ScriptedPrompts::printerAnswer(const char *what, QObject *parent, QPrinter &printer)
{
    m_asked.append({what, Kind::Question, parent, {}, {}, {}, -1, -1, {}});
    const QString file = m_printers.isEmpty() ? QString() : m_printers.dequeue();
    if (file.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
}

bool ScriptedPrompts::pageSetup(QObject *parent, QPrinter &printer)
{
    return printerAnswer("page setup", parent, printer);
}

bool ScriptedPrompts::printSetup(QObject *parent, QPrinter &printer)
{
    return printerAnswer("print", parent, printer);
}

bool ScriptedPrompts::printPreview(QObject *parent, QPrinter &printer,
                                   const std::function<void(QPrinter &)> &paint)
{
    if (!printerAnswer("print preview", parent, printer))
        return false;
    paint(printer);
    return true;
}
