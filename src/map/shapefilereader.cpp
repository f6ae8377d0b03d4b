#include "shapefilereader.h"

#include "vertexbuffer.h"

#include <shapefil.h>

#include <algorithm>

namespace {

void AppendShape(const SHPObject &shape, std::vector<double> &pairs)
{
    const int vertices = std::max(0, shape.nVertices);
    const int parts = shape.panPartStart ? shape.nParts : 0;
    // A shape without parts (points, multipoints) is one part.
    const int partCount = std::max(1, parts);
    for (int k = 0; k < partCount; ++k) {
        const int start = parts > 0 ? std::clamp(shape.panPartStart[k], 0, vertices) : 0;
        const int end = k + 1 < parts ? std::clamp(shape.panPartStart[k + 1], start, vertices)
                                      : vertices;
        pairs.push_back(VertexBuffer::kPenUp);
        pairs.push_back(VertexBuffer::kPenUp);
        for (int v = start; v < end; ++v) {
            pairs.push_back(shape.padfX[v]);
            pairs.push_back(-shape.padfY[v]);
        }
    }
}

} // namespace

bool ReadShapefile(const QString &path, int labelField, ShapefileContents &out)
{
    out = ShapefileContents();
    const QByteArray name = path.toLatin1();
    SHPHandle shp = SHPOpen(name.constData(), "rb");
    if (!shp)
        return false;
    DBFHandle dbf = DBFOpen(name.constData(), "rb");
    out.attributesOpen = dbf != nullptr;

    int count = 0, type = 0;
    SHPGetInfo(shp, &count, &type, out.minBound.data(), out.maxBound.data());
    out.typeName = QString::fromLatin1(SHPTypeName(type));
    out.shapeCount = count;
    out.shapes.reserve(std::size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        SHPObject *shape = SHPReadObject(shp, i);
        if (!shape || (shape->nVertices > 0 && (!shape->padfX || !shape->padfY))) {
            ++out.unreadable;
            if (shape)
                SHPDestroyObject(shape);
            continue;
        }
        ShapeEntry e;
        e.type = shape->nSHPType;
        e.minX = shape->dfXMin;
        e.minY = shape->dfYMin;
        e.maxX = shape->dfXMax;
        e.maxY = shape->dfYMax;
        e.begin = out.pairs.size();
        AppendShape(*shape, out.pairs);
        e.count = int(out.pairs.size() - e.begin);
        if (dbf && labelField >= 0) {
            if (const char *text = DBFReadStringAttribute(dbf, i, labelField))
                e.label = QString::fromLatin1(text);
        }
        out.shapes.push_back(std::move(e));
        SHPDestroyObject(shape);
    }
    if (dbf)
        DBFClose(dbf);
    SHPClose(shp);
    return true;
}
