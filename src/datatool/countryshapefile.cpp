#include "countryshapefile.h"

#include "antimeridian.h"
#include "latin1text.h"

#include <QFile>
#include <QSaveFile>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <shapefil.h>

const QString CountryShapefile::BaseName = QStringLiteral("countries");

namespace {

struct Box
{
    double minLon = 1e9, minLat = 1e9, maxLon = -1e9, maxLat = -1e9;

    void add(const GeoPoint &p)
    {
        minLon = std::min(minLon, p.lon);
        maxLon = std::max(maxLon, p.lon);
        minLat = std::min(minLat, p.lat);
        maxLat = std::max(maxLat, p.lat);
    }
    void add(const Box &b)
    {
        minLon = std::min(minLon, b.minLon);
        maxLon = std::max(maxLon, b.maxLon);
        minLat = std::min(minLat, b.minLat);
        maxLat = std::max(maxLat, b.maxLat);
    }
    bool holds(const Box &b, double margin) const
    {
        return b.minLon >= minLon - margin && b.maxLon <= maxLon + margin && b.minLat >= minLat - margin
            && b.maxLat <= maxLat + margin;
    }
};

double ringArea(const GeoLine &ring)
{
    double twice = 0;
    for (int i = 1; i < ring.size(); ++i)
        twice += ring.at(i - 1).lon * ring.at(i).lat - ring.at(i).lon * ring.at(i - 1).lat;
    return std::fabs(twice) / 2;
}

struct Group
{
    Box box;
    QVector<const GeoPolygon *> polygons;
};

// Polygons grouped by nearness, largest polygon first.
QVector<Group> groupPolygons(const QVector<GeoPolygon> &polygons)
{
    QVector<const GeoPolygon *> bySize;
    for (const GeoPolygon &p : polygons)
        bySize.append(&p);
    std::stable_sort(bySize.begin(), bySize.end(), [](const GeoPolygon *a, const GeoPolygon *b) {
        return ringArea(a->rings.first()) > ringArea(b->rings.first());
    });
    const double margin = 2;
    QVector<Group> groups;
    for (const GeoPolygon *p : bySize) {
        Box box;
        for (const GeoPoint &pt : p->rings.first())
            box.add(pt);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const Group &g) { return g.box.holds(box, margin); });
        if (it == groups.end()) {
            groups.append(Group{box, {p}});
        } else {
            it->box.add(box);
            it->polygons.append(p);
        }
    }
    return groups;
}

bool writeText(const QString &path, const QByteArray &text, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

bool CountryShapefile::write(const TopoJson &topology, const QString &basePath, QString *error)
{
    m_records = 0;
    if (!topology.hasObject(QStringLiteral("countries"))) {
        *error = QStringLiteral("the topology has no \"countries\" object");
        return false;
    }
    const QString partial = basePath + QStringLiteral("_partial");
    const QByteArray partialName = QFile::encodeName(partial);
    const QStringList extensions = {QStringLiteral(".shp"), QStringLiteral(".shx"), QStringLiteral(".dbf"),
                                    QStringLiteral(".cpg")};
    auto removePartial = [&]() {
        for (const QString &ext : extensions)
            QFile::remove(partial + ext);
    };

    SHPHandle shp = SHPCreate(partialName.constData(), SHPT_POLYGON);
    DBFHandle dbf = DBFCreateEx(partialName.constData(), "ISO-8859-1");
    if (!shp || !dbf || DBFAddField(dbf, "NAME", FTString, 64, 0) != 0
        || DBFAddField(dbf, "ISO_N3", FTString, 8, 0) != 1) {
        if (shp)
            SHPClose(shp);
        if (dbf)
            DBFClose(dbf);
        removePartial();
        *error = QStringLiteral("cannot create the shapefile %1").arg(basePath);
        return false;
    }

    bool ok = true;
    for (const TopoGeometry &country : topology.object(QStringLiteral("countries"))) {
        QVector<GeoPolygon> polygons;
        for (const GeoPolygon &polygon : topology.polygons(country))
            polygons += Antimeridian::cutPolygon(polygon);
        const QByteArray name = Latin1Text::bytes(Latin1Text::field(country.name, 60));
        const QByteArray code = Latin1Text::bytes(Latin1Text::field(country.id, 8));
        for (const Group &group : groupPolygons(polygons)) {
            QVector<int> starts;
            QVector<double> xs, ys;
            for (const GeoPolygon *p : group.polygons) {
                for (const GeoLine &ring : p->rings) {
                    starts.append(int(xs.size()));
                    for (const GeoPoint &pt : ring) {
                        xs.append(pt.lon);
                        ys.append(pt.lat);
                    }
                }
            }
            SHPObject *shape = SHPCreateObject(SHPT_POLYGON, -1, int(starts.size()), starts.constData(), nullptr,
                                               int(xs.size()), xs.constData(), ys.constData(), nullptr, nullptr);
            if (!shape) {
                ok = false;
                break;
            }
            SHPRewindObject(shp, shape); // outlines clockwise, holes anticlockwise
            const int record = SHPWriteObject(shp, -1, shape);
            SHPDestroyObject(shape);
            if (record < 0 || !DBFWriteStringAttribute(dbf, record, 0, name.constData())
                || !DBFWriteStringAttribute(dbf, record, 1, code.constData())) {
                ok = false;
                break;
            }
            ++m_records;
        }
        if (!ok)
            break;
    }
    SHPClose(shp);
    DBFClose(dbf);
    if (!ok) {
        removePartial();
        *error = QStringLiteral("cannot write the shapefile %1").arg(basePath);
        return false;
    }

    // WGS 84 longitude and latitude in degrees, for GIS programs.
    const QByteArray prj = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                           "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    if (!writeText(basePath + QStringLiteral(".prj"), prj, error)) {
        removePartial();
        return false;
    }
    for (const QString &ext : extensions) {
        if (!QFile::exists(partial + ext))
            continue;
        if (std::rename(QFile::encodeName(partial + ext).constData(), QFile::encodeName(basePath + ext).constData()) != 0) {
            removePartial();
            *error = QStringLiteral("cannot replace %1%2").arg(basePath, ext);
            return false;
        }
    }
    return true;
}
