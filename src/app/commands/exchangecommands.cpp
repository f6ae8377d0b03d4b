/*
 * Moves a route between the map object and an exchange file, together with the dialogs around it.
 * Export converts the route, asks for a name and writes. Import asks about unsaved changes, reads
 * the chosen file, applies it to the route and the waypoint table, and only then stores the added
 * waypoints on disk. A failed read or write ends the command with a warning box, a short status
 * message and false, so the caller can tell whether anything was transferred.
 */
#include "exchangecommands.h"

#include "cmapwnd.h"
#include "exchangefile.h"
#include "mapwidget.h"
#include "prompts.h"
#include "routeexchange.h"
#include "userwaypointfile.h"

#include <QFileInfo>
#include <QWidget>

#include <cstdio>
#include <utility>

namespace {

const QString kCaption = QStringLiteral("Velmora");
const QString kFilter = QStringLiteral("*.gpx *.fpl");

} // namespace

ExchangeCommands::ExchangeCommands(CMapWnd &map, Prompts &prompts, QWidget *window, MapWidget *mapWidget,
                                   StatusLine status, std::function<bool()> mayDiscardRoute,
                                   const QString &userWaypointFile, QObject *parent)
    : QObject(parent)
    , m_map(map)
    , m_prompts(prompts)
    , m_window(window)
    , m_mapWidget(mapWidget)
    , m_status(status)
    , m_mayDiscardRoute(std::move(mayDiscardRoute))
    , m_userWaypointFile(userWaypointFile)
{
}

void ExchangeCommands::warn(const QString &text)
{
    m_prompts.message(Prompts::Kind::Warning, m_window, kCaption, text, {tr("OK")});
}

void ExchangeCommands::redrawMap()
{
    // The pointer is a QPointer, which turns null once the widget has been destroyed.
    if (m_mapWidget)
        m_mapWidget->Redraw();
}

bool ExchangeCommands::exportRoute(const QString &routeName)
{
    // Converted before the file dialog opens, so the user is not asked for a name when there is
    // nothing to write.
    const ExchangeRoute route = RouteExchange::fromRoute(m_map.route(), m_map.navData().waypoints(), routeName);
    if (route.points.isEmpty()) {
        m_prompts.message(Prompts::Kind::Information, m_window, kCaption,
                          tr("The route has no waypoints: there is nothing to export."), {tr("OK")});
        return false;
    }
    const QString name = m_prompts.saveFileName(m_window, tr("Export Route"), QStringLiteral("."), kFilter);
    if (name.isEmpty()) {
        m_status.show(tr("Export aborted"), 2000);
        return false;
    }
    // Case is ignored, so "Trip.GPX" stays as typed, while "trip.v2" has neither ending and
    // becomes "trip.v2.gpx".
    const bool named = name.endsWith(QLatin1String(".gpx"), Qt::CaseInsensitive)
                       || name.endsWith(QLatin1String(".fpl"), Qt::CaseInsensitive);
    const QString file = named ? name : name + QStringLiteral(".gpx");
    // The name about to be written differs from the one picked in the dialog, so an existing file
    // needs its own question. The answer is the button's index: 0 is Replace, anything else
    // aborts.
    if (file != name && QFileInfo::exists(file)) {
        const int answer = m_prompts.message(Prompts::Kind::Question, m_window, kCaption,
                                             tr("%1 already exists.\nDo you want to replace it?").arg(file),
                                             {tr("Replace"), tr("Cancel")}, 1, 1);
        if (answer != 0) {
            m_status.show(tr("Export aborted"), 2000);
            return false;
        }
    }
    // The format is taken from `file`, not `name`, so that an appended ending counts. An empty
    // string back means success.
    const QString error = ExchangeFile::write(file, route, ExchangeFile::formatOfName(file));
    if (!error.isEmpty()) {
        warn(tr("The route could not be exported to %1:\n%2").arg(file, error));
        m_status.show(tr("Export aborted"), 2000);
        return false;
    }
    m_status.show(tr("Route exported to %1").arg(file), 2000);
    std::printf("Route exported to %s\n", qPrintable(file));
    std::fflush(stdout);
    return true;
}

bool ExchangeCommands::importRoute()
{
    // Calling an empty std::function throws, hence the first test. A refusal returns without a
    // status message.
    if (m_mayDiscardRoute && !m_mayDiscardRoute())
        return false;
    const QString name = m_prompts.openFileName(m_window, tr("Import Route"), QStringLiteral("."), kFilter);
    if (name.isEmpty()) {
        m_status.show(tr("Import aborted"), 2000);
        return false;
    }
    // The file is read into a separate result, so a damaged one is turned away before the route or
    // the table is touched.
    const ExchangeReadResult read = ExchangeFile::read(name);
    if (!read.ok) {
        warn(tr("The route could not be imported from %1:\n%2\n\nThe route is unchanged.").arg(name, read.error));
        m_status.show(tr("Import aborted"), 2000);
        return false;
    }
    // A reference to the live table: importInto adds to it, and the new records are fetched from
    // it by index further down.
    WaypointTable &table = m_map.navData().waypoints();
    const RouteExchange::ImportResult result = RouteExchange::importInto(read.route, m_map.route(), table);
    if (!result.ok) {
        warn(tr("The route could not be imported from %1:\n%2\n\nThe route is unchanged.").arg(name, result.error));
        m_status.show(tr("Import aborted"), 2000);
        return false;
    }
    QString report = tr("Route imported from %1.").arg(name);
    if (!result.matched.isEmpty())
        report += tr("\n\nFound in the waypoint database:\n%1").arg(result.matched.join(QStringLiteral(", ")));
    if (!result.added.isEmpty()) {
        report += tr("\n\nAdded as user waypoints:\n%1").arg(result.addedIdentifiers.join(QStringLiteral(", ")));
        QList<WaypointRecord> added;
        // Keeps the order of result.added, which the pairing of ids with table indexes below
        // relies on.
        for (int index : result.added)
            added << table.record(index);
        QList<int> ids;
        // The k-th id belongs to the k-th added record: with table indexes 812 and 813 and ids 40
        // and 41, record 812 gets 40. The loop runs over the ids, so if fewer come back, the
        // remaining records keep the id they have.
        const QString error = UserWaypointFile::append(m_userWaypointFile, added, &ids);
        // The file hands out the ids, so that no other program's user
        // waypoints share them.
        for (int k = 0; k < ids.size(); ++k)
            table.setId(result.added.at(k), ids.at(k));
        // A failed append does not undo the import: the route and the table keep the new
        // waypoints, and the report gains a warning.
        if (!error.isEmpty())
            report += tr("\n\nThey could not be kept in %1 (%2): they are lost when Velmora closes.")
                          .arg(m_userWaypointFile, error);
    }
    // Done before the report is shown, so the map already frames the new route while the user
    // reads it.
    m_map.zoomToRoute();
    redrawMap();
    m_prompts.message(Prompts::Kind::Information, m_window, kCaption, report, {tr("OK")});
    m_status.show(tr("Route imported from %1").arg(name), 2000);
    std::printf("Route imported from %s\n", qPrintable(name));
    std::fflush(stdout);
    return true;
}
