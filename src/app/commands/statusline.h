#pragma once

#include <QPointer>
#include <QStatusBar>
#include <QString>

// The window's status bar as the commands use it: a short message shown
// for a time in milliseconds. Without a status bar (it was destroyed, or a
// test gives none) the message goes nowhere.
class StatusLine
{
public:
    explicit StatusLine(QStatusBar *bar = nullptr) : m_bar(bar) {}

    void show(const QString &text, int ms) const
    {
        if (m_bar)
            m_bar->showMessage(text, ms);
    }

private:
    QPointer<QStatusBar> m_bar;
};
