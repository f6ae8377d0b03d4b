#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CMapWnd;
class MapWidget;
class Prompts;
class QWidget;
class Runner;

// The tools commands: Edit > Preferences (the preferences dialog, then the
// settings it changes that apply at once) and Tools > E6B Computer. Owned
// by the main window.
class ToolsCommands : public QObject
{
    Q_OBJECT

public:
    // `window` parents the dialogs; `settingsFile` is the file the
    // preferences edit (velm.ini in the program).
    ToolsCommands(CMapWnd &map, Prompts &prompts, Runner &runner, QWidget *window, MapWidget *mapWidget,
                  const QString &settingsFile, QObject *parent = nullptr);

    // Runs the preferences modally ("preferences", 400 by 300, "Velmora -
    // Preferences"); a vector layer switched there reloads the map's vector
    // layers and repaints at once. When it closes, applies Prefs/iPaintCache
    // (default 0) to the map widget, Prefs/bAirPenWide (default 0) and
    // Spatial/bDisplayDMS (the map's own default) to the map, and repaints.
    void preferences();
    // Runs the E6B computer modally ("e6bcomputer", 450 by 350, "Velmora -
    // e6b Computer").
    void e6bcomputer();

private:
    // The map's vector layers as the settings now name them, repainted.
    void reloadVectorLayers();
    void applyPreferences();

    CMapWnd &m_map;
    Prompts &m_prompts;
    Runner &m_runner;
    QPointer<QWidget> m_window;
    QPointer<MapWidget> m_mapWidget;
    QString m_settingsFile;
};
