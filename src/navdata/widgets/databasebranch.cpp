#include "databasebranch.h"

#include "databasetree.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

QTreeWidgetItem *makeItem(const DatabaseTreeNode &node)
{
    auto *item = new QTreeWidgetItem(QStringList{node.text});
    QList<QTreeWidgetItem *> children;
    children.reserve(static_cast<qsizetype>(node.children.size()));
    for (const DatabaseTreeNode &child : node.children)
        children.append(makeItem(child));
    item->addChildren(children);
    return item;
}

QTreeWidgetItem *findDatabaseItem(const QTreeWidget &tree)
{
    const int n = tree.topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *item = tree.topLevelItem(i);
        if (item->text(0) == QLatin1String("Database"))
            return item;
    }
    return nullptr;
}

// Opens or closes `item` and its descendants down to `limit` levels. The
// counter `depth` is shared by the whole recursion: an item is treated only
// while the count after entering it stays below the limit, and each child
// is opened or closed again after its own treatment, so the level at the
// limit is opened or closed too, but nothing below it.
void setOpenToDepth(QTreeWidgetItem *item, bool open, int limit, int &depth)
{
    ++depth;
    if (depth < limit) {
        item->setExpanded(open);
        const int n = item->childCount();
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem *child = item->child(i);
            setOpenToDepth(child, open, limit, depth);
            child->setExpanded(open);
        }
    }
    --depth;
}

bool setDatabaseOpen(QTreeWidget &tree, bool open, int limit)
{
    QTreeWidgetItem *database = findDatabaseItem(tree);
    if (!database)
        return false;
    tree.setCurrentItem(database);
    int depth = 0;
    setOpenToDepth(database, open, limit, depth);
    return true;
}

} // namespace

QTreeWidgetItem *fillDatabaseBranch(QTreeWidget &tree, const DatabaseTreeNode &root)
{
    QTreeWidgetItem *item = makeItem(root);
    tree.addTopLevelItem(item);
    return item;
}

bool expandDatabaseBranch(QTreeWidget &tree)
{
    return setDatabaseOpen(tree, true, 4);
}

bool collapseDatabaseBranch(QTreeWidget &tree)
{
    return setDatabaseOpen(tree, false, 99);
}
