#include "treecommands.h"

#include "cmapwnd.h"
#include "databasebranch.h"
#include "databasetree.h"

#include <QTreeWidget>

#include <cstdio>

TreeCommands::TreeCommands(CMapWnd &map, QTreeWidget *tree, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_tree(tree)
{
}

void TreeCommands::createDatabaseTree()
{
    std::printf("ApplicationWindow::createDatabaseTree\n");
    if (m_tree)
        fillDatabaseBranch(*m_tree, buildDatabaseTree(m_map.navData().waypoints()));
}

void TreeCommands::expanddatabase()
{
    if (m_tree)
        expandDatabaseBranch(*m_tree);
}

void TreeCommands::collapsedatabase()
{
    if (m_tree)
        collapseDatabaseBranch(*m_tree);
}
