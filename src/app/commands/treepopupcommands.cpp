#include "treepopupcommands.h"

#include "cmapwnd.h"
#include "mapwidget.h"

#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdio>

TreePopupCommands::TreePopupCommands(CMapWnd &map, MapWidget *mapWidget, QTreeWidget *tree, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_mapWidget(mapWidget)
    , m_tree(tree)
{
}

void TreePopupCommands::setTrackCommands(Command plot, Command animate, Command remove)
{
    m_plot = std::move(plot);
    m_animate = std::move(animate);
    m_remove = std::move(remove);
}

void TreePopupCommands::lv_mouseButtonClicked(int button, QTreeWidgetItem *item, const QPoint &globalPos)
{
    if (!item)
        return;
    m_item = item;
    QStringList children;
    for (int i = 0; i < item->childCount() && i < 11; ++i)
        children << item->child(i)->text(0);
    QTreeWidgetItem *parent = item->parent();
    m_selection.recordClick(item->text(0), children, parent != nullptr, parent ? parent->text(0) : QString());
    if (button == Qt::RightButton && parent)
        buildPopup(item)->popup(globalPos);
}

QTreeWidgetItem *TreePopupCommands::item() const
{
    if (!m_tree || !m_item)
        return nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (*it == m_item)
            return m_item;
    }
    return nullptr;
}

QMenu *TreePopupCommands::buildPopup(QTreeWidgetItem *item)
{
    QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    const TreePopupState state =
        TreePopupState::forItem(item ? item->text(0) : QString(), parent ? parent->text(0) : QString());
    auto *menu = new QMenu(m_tree);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Route"), this, &TreePopupCommands::popup_route)->setEnabled(state.route);
    menu->addAction(tr("Locate"), this, &TreePopupCommands::popup_locate);
    const auto track = [this, menu](const QString &text, const Command &command, bool enabled) {
        QAction *a = menu->addAction(text);
        a->setEnabled(enabled && bool(command));
        if (command)
            connect(a, &QAction::triggered, this, [command] { command(); });
    };
    track(tr("Plot"), m_plot, true);
    track(tr("Animate"), m_animate, state.animate);
    menu->addSeparator();
    menu->addAction(tr("Edit"), this, &TreePopupCommands::popup_edit)->setEnabled(state.edit);
    track(tr("Remove"), m_remove, state.remove);
    return menu;
}

void TreePopupCommands::popup_route()
{
    const int index = m_selection.waypointIndex();
    std::printf("popup_route %d\n", index);
    std::fflush(stdout);
    if (index < 0 || !m_map.addRoutePoint(index))
        return;
    if (m_mapWidget)
        m_mapWidget->Redraw();
}

void TreePopupCommands::popup_locate()
{
    if (m_selection.selectionKind != TreeSelection::Airport
        && m_selection.selectionKind != TreeSelection::GpsWaypoint) {
        if (m_locateTrack)
            m_locateTrack();
        return;
    }
    const QString icao = m_selection.icao();
    if (!icao.isEmpty())
        emit informationRequested(icao);
    double lat = 0;
    double lon = 0;
    if (!m_selection.coordinates(&lat, &lon))
        return;
    m_map.SetMarker(lat, lon);
    m_map.View().RecentreOnPixelOf(lon, lat);
    if (m_mapWidget)
        m_mapWidget->Redraw();
}

void TreePopupCommands::popup_edit()
{
    if (m_selection.selectionKind != TreeSelection::Airport)
        return;
    const QString icao = m_selection.icao();
    if (icao.isEmpty())
        return;
    emit informationRequested(icao);
    emit editRequested();
}
