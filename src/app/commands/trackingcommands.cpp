#include "trackingcommands.h"

#include "cmapwnd.h"
#include "databasebranch.h"
#include "downloadtree.h"
#include "mapwidget.h"
#include "movementstore.h"
#include "prompts.h"
#include "trackimport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("Velmora");
const QString kTrackFile = QStringLiteral("gps/trk.g7t");

// Imports of more fixes than this show a progress dialog at once.
constexpr qint64 kProgressThreshold = 5000;

// How many children of a tree item are searched for "trip:".
constexpr int kChildrenSearched = 11;

// "1 fix", "2 fixes".
QString counted(int n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

TrackingCommands::TrackingCommands(CMapWnd &map, Prompts &prompts, QWidget *window, QTreeWidget *tree,
                                   MapWidget *mapWidget, StatusLine status, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_window(window)
    , m_tree(tree)
    , m_mapWidget(mapWidget)
    , m_status(status)
{
    readRecentMovements();
}

void TrackingCommands::readRecentMovements()
{
    MovementStore store;
    m_recent = store.recentFixes(1000);
    m_map.TrackMarksChanged();
}

void TrackingCommands::createDownloadTree()
{
    if (!m_tree)
        return;
    for (int i = m_tree->topLevelItemCount() - 1; i >= 0; --i) {
        if (m_tree->topLevelItem(i)->text(0) == QLatin1String("Download"))
            delete m_tree->takeTopLevelItem(i);
    }
    // The receiver's downloads and the Live GPS recordings together, by
    // their earliest fix.
    MovementStore store;
    std::vector<TripSummary> trips = store.trips(kGpsDeviceId);
    const std::vector<TripSummary> live = store.trips(kLiveGpsDeviceId);
    trips.insert(trips.end(), live.begin(), live.end());
    std::stable_sort(trips.begin(), trips.end(), [](const TripSummary &a, const TripSummary &b) {
        return a.firstDtg != b.firstDtg ? a.firstDtg < b.firstDtg : a.tripId < b.tripId;
    });
    fillDatabaseBranch(*m_tree, buildDownloadTree(trips, m_map.navData().gpsWaypoints()));
}

void TrackingCommands::dl_track()
{
    const int source = m_prompts.message(Prompts::Kind::Information, m_window, kCaption,
                                         tr("Select GPS data source\n"),
                                         {tr("&Device"), tr("&File"), tr("Cancel")}, 0, 2);
    if (source == 0) {
        emit deviceTrackRequested();
        return;
    }
    if (source != 1)
        return;
    const QString chosen =
        m_prompts.openFileName(m_window, tr("Track file"), QStringLiteral("gps/"), QStringLiteral("*.g7t *.gpx"));
    if (chosen.isEmpty())
        return;
    const QString file = takeChosenFile(chosen);
    if (!file.isEmpty())
        importTrackFile(file);
    std::printf("Done\n\n");
    std::fflush(stdout);
}

QString TrackingCommands::takeChosenFile(const QString &chosen)
{
    // A GPX file is read where it is; gps/trk.g7t itself is imported as it
    // stands.
    if (chosen.endsWith(QLatin1String(".gpx"), Qt::CaseInsensitive)
        || QFileInfo(chosen).canonicalFilePath() == QFileInfo(kTrackFile).canonicalFilePath())
        return chosen;
    QFile in(chosen);
    QSaveFile out(kTrackFile);
    QString error;
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
    } else if (!QDir().mkpath(QFileInfo(kTrackFile).path()) || !out.open(QIODevice::WriteOnly)) {
        error = out.errorString();
    } else {
        QByteArray block;
        while (error.isEmpty() && !(block = in.read(1 << 16)).isEmpty()) {
            if (out.write(block) != block.size())
                error = out.errorString();
        }
        if (error.isEmpty() && in.error() != QFileDevice::NoError)
            error = in.errorString();
        if (error.isEmpty() && !out.commit())
            error = out.errorString();
    }
    if (error.isEmpty())
        return kTrackFile;
    report(Prompts::Kind::Warning,
           tr("Cannot copy %1 to %2:\n%3\n\nNothing was imported.").arg(chosen, kTrackFile, error));
    return {};
}

bool TrackingCommands::importTrackFile(const QString &path)
{
    std::unique_ptr<QProgressDialog> dialog;
    const QString importing = tr("Importing the track fixes...");
    const auto showDialog = [this, &dialog, &importing](qint64 total) {
        if (dialog)
            return;
        dialog = std::make_unique<QProgressDialog>(importing, tr("Cancel"), 0, int(total), m_window);
        dialog->setWindowTitle(QStringLiteral("%1 - %2").arg(kCaption, tr("Track Import")));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
    };
    qint64 fixes = 0;
    const auto progress = [&](qint64 done, qint64 total) {
        fixes = total;
        if (total > kProgressThreshold)
            showDialog(total);
        if (!dialog)
            return true;
        if (dialog->labelText() != importing)
            dialog->setLabelText(importing);
        dialog->setValue(int(done));
        return !dialog->wasCanceled();
    };
    // Another program's import holds the database: the dialog says so
    // while this one waits, whatever the size of the file.
    const auto waiting = [&] {
        showDialog(fixes);
        dialog->setLabelText(tr("Waiting for another import to finish..."));
        dialog->setValue(0);
        QCoreApplication::processEvents();
        return !dialog->wasCanceled();
    };

    TrackImportResult result;
    {
        MovementStore store;
        result = ::importTrackFile(store, path, progress, waiting);
    }
    dialog.reset();
    if (result.ok) {
        readRecentMovements();
        createDownloadTree();
        QString text = tr("Downloaded track from a GPS unit.\n") + tr("\nStored: %1, %2.")
                                                                      .arg(counted(result.trips, "trip", "trips"),
                                                                           counted(result.fixes, "fix", "fixes"));
        if (result.skipped > 0)
            text += tr("\nLeft out for an invalid date or position: %1.")
                        .arg(counted(result.skipped, "fix", "fixes"));
        report(Prompts::Kind::Information, text);
        return true;
    }
    if (result.cancelled) {
        m_status.show(tr("Track import cancelled: nothing was stored"), 5000);
        return false;
    }
    report(Prompts::Kind::Warning,
           tr("The track in %1 was not imported:\n\n%2").arg(QDir::toNativeSeparators(path), result.error));
    return false;
}

void TrackingCommands::popup_remove(QTreeWidgetItem *item)
{
    if (!item)
        return;
    QString trip;
    if (item->text(0).startsWith(QLatin1String("trip:"))) {
        // The leaf itself: its date item goes with it.
        trip = item->text(0);
    } else {
        for (int i = 0; i < item->childCount() && i < kChildrenSearched; ++i) {
            if (item->child(i)->text(0).contains(QLatin1String("trip:"))) {
                trip = item->child(i)->text(0);
                break;
            }
        }
    }
    bool ok = false;
    const qint64 tripId = trip.mid(trip.indexOf(QLatin1String("trip:")) + 5).trimmed().toLongLong(&ok);
    if (trip.isEmpty() || !ok)
        return;

    // The question runs an event loop of its own: a transfer that ends
    // meanwhile rebuilds the "Download" branch and frees `item`, so the
    // trip's item is looked up again afterwards.
    const int answer = m_prompts.message(
        Prompts::Kind::Question, m_window, kCaption,
        tr("Confirm you wish to remove the movements \nfor %1 from the database").arg(trip),
        {tr("&Yes"), tr("&No")}, 0, 1);
    if (answer != 0)
        return;
    {
        MovementStore store;
        if (!store.removeTrip(tripId)) {
            report(Prompts::Kind::Warning,
                   tr("The movements for %1 could not be removed:\n\n%2").arg(trip, store.lastError()));
            return;
        }
    }
    delete tripItem(tripId);
    readRecentMovements();
    if (m_mapWidget)
        m_mapWidget->Redraw();
}

QTreeWidgetItem *TrackingCommands::tripItem(qint64 tripId) const
{
    if (!m_tree)
        return nullptr;
    const QString leaf = QStringLiteral("trip:%1").arg(tripId);
    for (QTreeWidgetItem *found : m_tree->findItems(leaf, Qt::MatchExactly | Qt::MatchRecursive)) {
        QTreeWidgetItem *dateItem = found->parent();
        QTreeWidgetItem *track = dateItem ? dateItem->parent() : nullptr;
        if (track && track->text(0) == QLatin1String("Track") && track->parent()
            && track->parent()->text(0) == QLatin1String("Download"))
            return dateItem;
    }
    return nullptr;
}

void TrackingCommands::report(Prompts::Kind kind, const QString &text)
{
    m_prompts.message(kind, m_window, kCaption, text, {tr("OK")});
}
