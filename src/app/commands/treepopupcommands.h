#pragma once

#include "treeselection.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CMapWnd;
class MapWidget;
class QMenu;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

// Clicks in the tree list: every click records what it was on (the
// selection the popup commands read); a right click on an item below the
// top level opens the popup (Route, Locate, Plot, Animate, Edit, Remove).
// Owned by the main window.
class TreePopupCommands : public QObject
{
    Q_OBJECT

public:
    // A command of the popup that another controller carries out.
    using Command = std::function<void()>;

    TreePopupCommands(CMapWnd &map, MapWidget *mapWidget, QTreeWidget *tree, QObject *parent = nullptr);

    // Records a click with `button` (Qt::MouseButton) on `item` (null: a
    // click beside the items, which records nothing); a right click on an
    // item with a parent pops the menu up at `globalPos` without waiting.
    void lv_mouseButtonClicked(int button, QTreeWidgetItem *item, const QPoint &globalPos);
    // The popup for `item`, a child of the tree, deleted when it closes;
    // entries enabled by TreePopupState. Plot, Animate and Remove are
    // enabled only once their command is set.
    QMenu *buildPopup(QTreeWidgetItem *item);

    // The commands Plot, Animate and Remove run (empty: not available).
    void setTrackCommands(Command plot, Command animate, Command remove);
    // What Locate runs for a selection that is not an airport (trips,
    // devices); empty: nothing.
    void setTrackLocate(Command locate) { m_locateTrack = std::move(locate); }

    // Adds the selected airport of the "Database" branch to the route
    // (its "iiid:" index) and repaints the map.
    void popup_route();
    // Airports: shows the airport's page, puts the marker on its position
    // and centres the map there; GPS waypoints: the marker and the centre.
    // Other kinds: the command set by setTrackLocate.
    void popup_locate();
    // Airports: shows the airport's page, then asks for its editor.
    void popup_edit();

    const TreeSelection &selection() const { return m_selection; }
    // The selection for the animation, which clears its restart flag.
    TreeSelection &selection() { return m_selection; }
    // The item last clicked, or null when there was none or it has left the
    // tree since (the branch was built again).
    QTreeWidgetItem *item() const;

signals:
    // The page of `icao` is to be shown in the information pane.
    void informationRequested(const QString &icao);
    // The editor of the page shown last is to be opened.
    void editRequested();

private:
    CMapWnd &m_map;
    QPointer<MapWidget> m_mapWidget;
    QPointer<QTreeWidget> m_tree;
    TreeSelection m_selection;
    QTreeWidgetItem *m_item = nullptr;   // checked against the tree before use
    Command m_plot;
    Command m_animate;
    Command m_remove;
    Command m_locateTrack;
};
