#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CMapWnd;
class Prompts;
class QWidget;

// Tools > Flight Plan: the ICAO flight notification form, pre-filled from
// the settings and the planned route; after "Produce" the filled-in form
// is shown in a new web browser window. Owned by the main window; the map
// object and the prompts outlive it.
class NotificationCommands : public QObject
{
    Q_OBJECT

public:
    // `settingsFile` holds [FlightPlan] and [Initze] (velm.ini in the
    // program); `window` parents the form (none once destroyed).
    NotificationCommands(const CMapWnd &map, Prompts &prompts, QWidget *window, const QString &settingsFile,
                         QObject *parent = nullptr);

    // Prints "ApplicationWindow::flightplan", runs the form modally
    // ("FlightNotification"), opens "<root>/html/7233-4.html" (root:
    // [Initze] szAppRootPath, default ".") as a file:// address when the
    // form was produced, and writes the six [FlightPlan] keys back however
    // the form closed.
    void flightplan();

private:
    const CMapWnd &m_map;
    Prompts &m_prompts;
    QPointer<QWidget> m_window;
    QString m_settingsFile;
};
