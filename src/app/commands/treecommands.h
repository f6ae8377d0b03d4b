#pragma once

#include <QObject>
#include <QPointer>

class CMapWnd;
class QTreeWidget;

// The tree list beside the map: fills its "Database" branch from the
// waypoint table and expands or collapses it (Action menu). Owned by the
// main window.
class TreeCommands : public QObject
{
    Q_OBJECT

public:
    TreeCommands(CMapWnd &map, QTreeWidget *tree, QObject *parent = nullptr);

    // Builds the "Database" branch: regions, countries, waypoints.
    void createDatabaseTree();
    void expanddatabase();
    void collapsedatabase();

private:
    CMapWnd &m_map;
    QPointer<QTreeWidget> m_tree;
};
