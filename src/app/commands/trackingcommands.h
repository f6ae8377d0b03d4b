#pragma once

#include "movementfix.h"
#include "prompts.h"
#include "statusline.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class CMapWnd;
class MapWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The movement database as the main window offers it: the "Download"
// branch of the tree list, Download > Track (the source question and the
// File source), the import of a track file with progress and its report,
// and the removal of a trip. Works on the program's default database
// connection. Owned by the main window; the map object and the prompts
// outlive it.
class TrackingCommands : public QObject
{
    Q_OBJECT

public:
    // `window` parents the dialogs; `tree` holds the "Download" branch;
    // `mapWidget` is repainted after a removal. Any of them may be destroyed
    // first: the commands then skip it.
    TrackingCommands(CMapWnd &map, Prompts &prompts, QWidget *window, QTreeWidget *tree, MapWidget *mapWidget,
                     StatusLine status, QObject *parent = nullptr);

    // Replaces the "Download" branch (a new top-level item at the end) with
    // the trips of the GPS device and of Live GPS (by their earliest fix)
    // and the GPS waypoints of the map. Without
    // a database the "Track" node stays empty.
    void createDownloadTree();

    // Download > Track: asks for the source. "File" asks for a track file
    // (g7t or GPX) in "gps/" and imports it; "Device" emits
    // deviceTrackRequested(); "Cancel" does nothing.
    void dl_track();

    // Imports the track file `path` (g7t or GPX) into the movement database
    // in one transaction, with a progress dialog that can cancel for more
    // than 5,000 fixes; then rebuilds the "Download" branch and reports
    // what was stored, or why nothing was (the database's text included).
    // Returns true when the file went in.
    bool importTrackFile(const QString &path);

    // The tree popup's Remove on `item`: a trip's date item (or its
    // "trip:<id>" leaf). Asks, deletes every movement of the trip, drops
    // the trip's item as the tree holds it after the question (the branch
    // may have been rebuilt meanwhile; `item` is not used after asking)
    // and re-reads the recent movements. A failed delete is reported and
    // keeps the item; an item naming no trip does nothing.
    void popup_remove(QTreeWidgetItem *item);

    // The newest 1,000 movements of every device, newest first, as read at
    // start and after each change.
    const std::vector<MovementFix> &recentMovements() const { return m_recent; }

signals:
    // The pilot chose "Device" as the track source.
    void deviceTrackRequested();

private:
    // Copies a chosen g7t file over gps/trk.g7t (whole or not at all) and
    // returns the file to import; empty, after reporting, when the copy
    // failed.
    QString takeChosenFile(const QString &chosen);
    void report(Prompts::Kind kind, const QString &text);
    void readRecentMovements();
    // The date item of the trip under Download > Track; null when the
    // branch holds none.
    QTreeWidgetItem *tripItem(qint64 tripId) const;

    CMapWnd &m_map;
    Prompts &m_prompts;
    QPointer<QWidget> m_window;
    QPointer<QTreeWidget> m_tree;
    QPointer<MapWidget> m_mapWidget;
    StatusLine m_status;
    std::vector<MovementFix> m_recent;
};
