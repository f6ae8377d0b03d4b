#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CMapWnd;
class UTextBrowser;

// The information pane's commands: shows the page of a code (a page the
// pilot keeps in one of the four search folders, else one generated from
// the waypoint file, else the default page). Owned by the main window.
class InfoCommands : public QObject
{
    Q_OBJECT

public:
    // `settingsFile` holds the [Initze] search folders (velm.ini in the
    // program); `waypointFile` is what pages are generated from.
    InfoCommands(CMapWnd &map, UTextBrowser *pane, const QString &settingsFile, const QString &waypointFile,
                 QObject *parent = nullptr);

    // Shows the page for `icao` in the pane. A code that is not a plain code
    // (letters, digits, '-', '_') gets the default page. When the generated
    // page cannot be written the pane keeps what it showed.
    void displayInfoHtml(const QString &icao);
    // The map picked a waypoint with a right press: its page, unless its
    // code is empty or the zoom tool is on.
    void infoChanged();

private:
    CMapWnd &m_map;
    QPointer<UTextBrowser> m_pane;
    QString m_settingsFile;
    QString m_waypointFile;
    bool m_fallback = false;   // a generated page is being looked for again
};
