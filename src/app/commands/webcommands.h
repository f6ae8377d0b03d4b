#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Prompts;
class Runner;
class QWidget;

// The web addresses of the Tools menu (briefing, weather, flight-briefing
// service), the help document and the About box. Owned by the main window.
class WebCommands : public QObject
{
    Q_OBJECT

public:
    // `settingsFile` holds the [Online] addresses (velm.ini in the
    // program); `window` parents the About box.
    WebCommands(Prompts &prompts, Runner &runner, QWidget *window, const QString &settingsFile,
                QObject *parent = nullptr);

    void briefing();
    void weather();
    void duats_naips();
    // Opens help/main1.1.pdf of the working folder with the desktop's viewer.
    void index();
    void about();

private:
    // Prints the slot's name and the address from [Online] `key`, then opens
    // it in a browser window.
    void openAddress(const char *slotName, const char *key, const QString &def);

    Prompts &m_prompts;
    Runner &m_runner;
    QPointer<QWidget> m_window;
    QString m_settingsFile;
};
