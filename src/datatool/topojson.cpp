#include "topojson.h"

#include "parsefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool readReferences(const QJsonValue &value, int arcCount, QVector<int> *out)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue &v : value.toArray()) {
        if (!v.isDouble())
            return false;
        const double d = v.toDouble();
        const int r = int(d);
        if (d != r || TopoJson::arcIndex(r) >= arcCount)
            return false;
        out->append(r);
    }
    return true;
}

bool readGeometry(const QJsonObject &o, int arcCount, TopoGeometry *g)
{
    g->type = o.value(QStringLiteral("type")).toString();
    const QJsonValue id = o.value(QStringLiteral("id"));
    g->id = id.isDouble() ? QString::number(id.toDouble(), 'g', 17) : id.toString();
    g->name = o.value(QStringLiteral("properties")).toObject().value(QStringLiteral("name")).toString();
    const QJsonValue arcs = o.value(QStringLiteral("arcs"));
    if (g->type == QLatin1String("LineString")) {
        QVector<int> line;
        if (!readReferences(arcs, arcCount, &line))
            return false;
        g->lines.append(line);
    } else if (g->type == QLatin1String("MultiLineString") || g->type == QLatin1String("Polygon")) {
        QVector<QVector<int>> parts;
        for (const QJsonValue &p : arcs.toArray()) {
            QVector<int> part;
            if (!readReferences(p, arcCount, &part))
                return false;
            parts.append(part);
        }
        if (g->type == QLatin1String("Polygon"))
            g->polygons.append(parts);
        else
            g->lines = parts;
    } else if (g->type == QLatin1String("MultiPolygon")) {
        for (const QJsonValue &poly : arcs.toArray()) {
            QVector<QVector<int>> rings;
            for (const QJsonValue &ring : poly.toArray()) {
                QVector<int> part;
                if (!readReferences(ring, arcCount, &part))
                    return false;
                rings.append(part);
            }
            g->polygons.append(rings);
        }
    }
    // Points and empty (null) geometries carry no arcs and are kept as they are.
    return true;
}

} // namespace

bool TopoJson::load(const QString &path, QString *error)
{
    return parseFile(path, error,
                     [this](const QByteArray &data, QString *why) { return parse(data, why); });
}

bool TopoJson::parse(const QByteArray &json, QString *error)
{
    m_arcs.clear();
    m_objects.clear();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("%1 at byte %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("type")).toString() != QLatin1String("Topology")) {
        *error = QStringLiteral("not a TopoJSON topology");
        return false;
    }

    // Without a transform positions are plain degrees; with one they are
    // quantized and delta-encoded along each arc.
    const QJsonObject transform = root.value(QStringLiteral("transform")).toObject();
    const bool quantized = !transform.isEmpty();
    const QJsonArray scale = transform.value(QStringLiteral("scale")).toArray();
    const QJsonArray translate = transform.value(QStringLiteral("translate")).toArray();
    if (quantized && (scale.size() != 2 || translate.size() != 2)) {
        *error = QStringLiteral("the transform needs a scale and a translate of two numbers each");
        return false;
    }
    const double sx = quantized ? scale.at(0).toDouble() : 1, sy = quantized ? scale.at(1).toDouble() : 1;
    const double tx = quantized ? translate.at(0).toDouble() : 0, ty = quantized ? translate.at(1).toDouble() : 0;

    const QJsonArray arcs = root.value(QStringLiteral("arcs")).toArray();
    m_arcs.reserve(arcs.size());
    for (int a = 0; a < arcs.size(); ++a) {
        const QJsonArray positions = arcs.at(a).toArray();
        GeoLine line;
        line.reserve(positions.size());
        double x = 0, y = 0;
        for (const QJsonValue &p : positions) {
            const QJsonArray xy = p.toArray();
            if (xy.size() < 2 || !xy.at(0).isDouble() || !xy.at(1).isDouble()) {
                *error = QStringLiteral("arc %1 holds a position that is not two numbers").arg(a);
                return false;
            }
            if (quantized) {
                x += xy.at(0).toDouble();
                y += xy.at(1).toDouble();
                line.append({x * sx + tx, y * sy + ty});
            } else {
                line.append({xy.at(0).toDouble(), xy.at(1).toDouble()});
            }
        }
        if (line.size() < 2) {
            *error = QStringLiteral("arc %1 has fewer than two positions").arg(a);
            return false;
        }
        m_arcs.append(line);
    }

    const QJsonObject objects = root.value(QStringLiteral("objects")).toObject();
    for (auto it = objects.constBegin(); it != objects.constEnd(); ++it) {
        const QJsonObject o = it.value().toObject();
        QJsonArray members;
        if (o.value(QStringLiteral("type")).toString() == QLatin1String("GeometryCollection"))
            members = o.value(QStringLiteral("geometries")).toArray();
        else
            members.append(o);
        QVector<TopoGeometry> geometries;
        for (int i = 0; i < members.size(); ++i) {
            TopoGeometry g;
            if (!readGeometry(members.at(i).toObject(), int(m_arcs.size()), &g)) {
                *error = QStringLiteral("geometry %1 of object \"%2\" refers to arcs that do not exist")
                             .arg(i)
                             .arg(it.key());
                return false;
            }
            geometries.append(g);
        }
        m_objects.insert(it.key(), geometries);
    }
    return true;
}

GeoLine TopoJson::join(const QVector<int> &references) const
{
    GeoLine out;
    for (int r : references) {
        const GeoLine &a = m_arcs.at(arcIndex(r));
        const int n = int(a.size());
        for (int i = 0; i < n; ++i) {
            if (i == 0 && !out.isEmpty())
                continue; // the joint: the previous arc's last position
            out.append(r >= 0 ? a.at(i) : a.at(n - 1 - i));
        }
    }
    return out;
}

QVector<GeoPolygon> TopoJson::polygons(const TopoGeometry &geometry) const
{
    QVector<GeoPolygon> out;
    for (const QVector<QVector<int>> &rings : geometry.polygons) {
        GeoPolygon p;
        for (const QVector<int> &ring : rings) {
            const GeoLine line = join(ring);
            if (line.size() >= 4)
                p.rings.append(line);
            else if (p.rings.isEmpty())
                break; // no outline: its holes mean nothing either
        }
        if (!p.rings.isEmpty())
            out.append(p);
    }
    return out;
}
