/*
 * Remembers the last click in the tree and answers questions about it. A click stores the item's
 * text, its kind and the tagged texts of its children unparsed; the airport code, position and
 * waypoint index are parsed from them only when asked for. The popup state is separate and depends
 * only on the names of the item and its parent.
 */
#include "treeselection.h"

#include <QRegularExpression>

void TreeSelection::recordClick(const QString &item, const QStringList &children, bool hasParent,
                                const QString &parent)
{
    icaoText.clear();
    // At most the first 11 children are searched. When two carry the same tag, the later one wins.
    const int looked = qMin<int>(children.size(), 11);
    for (int i = 0; i < looked; ++i) {
        const QString &child = children[i];
        if (child.contains(QLatin1String("coor:")))
            coorText = child;
        else if (child.contains(QLatin1String("icao:")))
            icaoText = child;
        else if (child.contains(QLatin1String("iiid:")))
            iiidText = child;
        else if (child.contains(QLatin1String("device:")))
            deviceText = child;
        else if (child.contains(QLatin1String("trip:")))
            tripText = child;
    }
    itemText = item;
    restart = true;
    // An item without a parent leaves selectionKind as it was, though its texts are already
    // recorded.
    if (!hasParent)
        return;
    // True for the heading itself and for the items directly below it. The tests are not
    // exclusive, so the last match decides the kind.
    const auto is = [&](const char *word) { return parent == QLatin1String(word) || item == QLatin1String(word); };
    if (is("Airport"))
        selectionKind = Airport;
    if (is("Track"))
        selectionKind = Track;
    if (is("Database"))
        selectionKind = Database;
    if (is("Asset"))
        selectionKind = Asset;
    if (is("Device")) {
        selectionKind = Device;
        deviceText = QStringLiteral("device:") + item;
    }
    // Without a kind of its own a GPS waypoint would keep the kind of the
    // click before, and Locate and Plot would act on that item.
    if (parent == QLatin1String("Waypoint"))
        selectionKind = GpsWaypoint;
}

QString TreeSelection::icao() const
{
    const int at = icaoText.indexOf(QLatin1String("icao:"));
    return at < 0 ? QString() : icaoText.mid(at + 5).trimmed();
}

// Writes *lat and *lon only on success: "coor: 52.5 4.75" gives 52.5 and 4.75, while a third
// number or a latitude of 91 returns false.
bool TreeSelection::coordinates(double *lat, double *lon) const
{
    const int at = coorText.indexOf(QLatin1String("coor:"));
    if (at < 0)
        return false;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList parts = coorText.mid(at + 5).split(space, Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    bool latOk = false;
    bool lonOk = false;
    const double a = parts[0].toDouble(&latOk);
    const double o = parts[1].toDouble(&lonOk);
    if (!latOk || !lonOk || a < -90 || a > 90 || o < -180 || o > 180)
        return false;
    *lat = a;
    *lon = o;
    return true;
}

// Skips the five characters of the tag, so "iiid:12" gives 12. No text, no number or a negative
// one gives -1.
int TreeSelection::waypointIndex() const
{
    bool ok = false;
    const int index = iiidText.mid(5).trimmed().toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

TreePopupState TreePopupState::forItem(const QString &item, const QString &parent)
{
    TreePopupState s;
    s.route = parent == QLatin1String("Airport");
    s.animate = item == QLatin1String("Asset") || parent == QLatin1String("Track")
                || parent == QLatin1String("Device") || parent == QLatin1String("Asset");
    // An item under Airport gets route and edit but not remove; one under Track gets animate, edit
    // and remove.
    s.edit = s.route || s.animate;
    s.remove = s.animate;
    return s;
}
