#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

// A position in decimal degrees.
struct GeoPoint
{
    double lon = 0;
    double lat = 0;
};

using GeoLine = QVector<GeoPoint>;

// A polygon as rings of positions: the first ring is the outline, the
// others are holes. Rings are closed (first position repeated last).
struct GeoPolygon
{
    QVector<GeoLine> rings;
};

// One geometry of a TopoJSON object, still as arc references: a
// reference r >= 0 is arc r, r < 0 is arc ~r traversed backwards.
struct TopoGeometry
{
    QString type;                           // "Polygon", "MultiPolygon", "LineString", ...
    QString id;                             // the geometry's "id", as text
    QString name;                           // its "name" property, or empty
    QVector<QVector<QVector<int>>> polygons; // polygon -> ring -> arc references
    QVector<QVector<int>> lines;            // line -> arc references
};

// A TopoJSON topology: shared arcs, optionally quantized (integer positions
// with each position after the first of an arc given as the difference to
// the one before, scaled and translated by the "transform"), and named
// objects made of geometries that refer to the arcs.
class TopoJson
{
public:
    // Reads and decodes the file. False with `error` when it cannot be read,
    // is not a Topology, or is damaged (bad positions, arc references out
    // of range).
    bool load(const QString &path, QString *error);
    bool parse(const QByteArray &json, QString *error);

    int arcCount() const { return int(m_arcs.size()); }
    // Arc `index` in degrees, in its stored direction.
    const GeoLine &arc(int index) const { return m_arcs.at(index); }
    static int arcIndex(int reference) { return reference < 0 ? ~reference : reference; }

    bool hasObject(const QString &name) const { return m_objects.contains(name); }
    // The geometries of object `name` (the members of a GeometryCollection,
    // or the object itself); empty when there is no such object.
    QVector<TopoGeometry> object(const QString &name) const { return m_objects.value(name); }

    // The positions of a ring or line made of these arc references: the
    // arcs joined end to start, each joint position once.
    GeoLine join(const QVector<int> &references) const;
    // The polygons of a Polygon or MultiPolygon geometry (none for others).
    QVector<GeoPolygon> polygons(const TopoGeometry &geometry) const;

private:
    QVector<GeoLine> m_arcs;
    QHash<QString, QVector<TopoGeometry>> m_objects;
};
