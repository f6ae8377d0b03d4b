#include "worldvectorbuilder.h"

#include "antimeridian.h"

#include <QDir>
#include <cmath>

const QString WorldVectorBuilder::LandFile = QStringLiteral("land.dat");
const QString WorldVectorBuilder::LakesFile = QStringLiteral("lakes.dat");
const QString WorldVectorBuilder::CoastFile = QStringLiteral("coast.dat");
const QString WorldVectorBuilder::BordersFile = QStringLiteral("borders.dat");
const QString WorldVectorBuilder::DetailSuffix = QStringLiteral("10");

QString WorldVectorBuilder::withSuffix(const QString &file, const QString &suffix)
{
    QString name = file;
    return name.insert(name.lastIndexOf(QLatin1Char('.')), suffix);
}

bool WorldVectorBuilder::isCutEdge(const GeoPoint &a, const GeoPoint &b)
{
    const double edge = 179.9999;
    if (std::fabs(a.lon) >= edge && std::fabs(b.lon) >= edge && (a.lon > 0) == (b.lon > 0))
        return true;
    return a.lat < -89.9 && b.lat < -89.9;
}

bool WorldVectorBuilder::build(const TopoJson &topology, const QString &folder, QString *error,
                               const QString &suffix)
{
    m_land = m_lakes = m_coast = m_borders = VectorFileWriter();
    for (const char *name : {"land", "countries"}) {
        if (!topology.hasObject(QString::fromLatin1(name))) {
            *error = QStringLiteral("the topology has no \"%1\" object").arg(QString::fromLatin1(name));
            return false;
        }
    }

    for (const TopoGeometry &g : topology.object(QStringLiteral("land"))) {
        for (const GeoPolygon &polygon : topology.polygons(g)) {
            for (const GeoPolygon &piece : Antimeridian::cutPolygon(polygon)) {
                for (int r = 0; r < piece.rings.size(); ++r)
                    (r == 0 ? m_land : m_lakes).addPart(piece.rings.at(r));
            }
            for (const GeoLine &ring : polygon.rings) {
                for (const GeoLine &line : Antimeridian::splitLine(ring)) {
                    GeoLine piece;
                    for (int i = 0; i < line.size(); ++i) {
                        if (i > 0 && isCutEdge(line.at(i - 1), line.at(i))) {
                            m_coast.addPart(piece);
                            piece.clear();
                        }
                        piece.append(line.at(i));
                    }
                    m_coast.addPart(piece);
                }
            }
        }
    }

    // An arc is a border when rings of two different countries use it.
    const QVector<TopoGeometry> countries = topology.object(QStringLiteral("countries"));
    QVector<int> firstUser(topology.arcCount(), -1);
    QVector<bool> shared(topology.arcCount(), false);
    for (int c = 0; c < countries.size(); ++c) {
        for (const auto &polygon : countries.at(c).polygons) {
            for (const auto &ring : polygon) {
                for (int reference : ring) {
                    const int a = TopoJson::arcIndex(reference);
                    if (firstUser[a] < 0)
                        firstUser[a] = c;
                    else if (firstUser[a] != c)
                        shared[a] = true;
                }
            }
        }
    }
    for (int a = 0; a < topology.arcCount(); ++a) {
        if (!shared[a])
            continue;
        for (const GeoLine &line : Antimeridian::splitLine(topology.arc(a)))
            m_borders.addPart(line);
    }

    const QDir dir(folder);
    const auto path = [&](const QString &file) { return dir.filePath(withSuffix(file, suffix)); };
    return m_land.save(path(LandFile), error) && m_lakes.save(path(LakesFile), error)
        && m_coast.save(path(CoastFile), error) && m_borders.save(path(BordersFile), error);
}
