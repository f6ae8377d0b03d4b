#pragma once

struct DatabaseTreeNode;
class QTreeWidget;
class QTreeWidgetItem;

// Adds `root` (normally the "Database" node of buildDatabaseTree) and all
// its descendants to `tree` as a new top-level item, in the nodes' order,
// text in column 0. The items are built before they join the tree, so
// filling stays fast for a full waypoint table. Returns the new top-level
// item (owned by `tree`).
QTreeWidgetItem *fillDatabaseBranch(QTreeWidget &tree, const DatabaseTreeNode &root);

// Makes the first top-level item whose text is exactly "Database" current
// and opens it to a depth of 4: the branch, its regions, their countries
// and the countries' "Airport" and "Navaid" groups end up open, waypoint
// items keep their state. False, nothing changed, when there is no such
// item.
bool expandDatabaseBranch(QTreeWidget &tree);

// Makes the "Database" item current and closes it and every item below it.
// False, nothing changed, when there is no such item.
bool collapseDatabaseBranch(QTreeWidget &tree);
