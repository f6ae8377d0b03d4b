// Shapefiles: any .shp, .shx and .dbf bytes read without harm, and every
// shape kept points into the vertex list. The input holds the three files:
// a 32-bit little-endian length and the .shp bytes, the same for the .shx,
// and the rest is the .dbf.

#include "fuzzcheck.h"
#include "fuzzfile.h"
#include "shapefilereader.h"

#include <QtEndian>

#include <algorithm>

namespace {

// Takes a length-prefixed piece off the front of [data, data + size).
QByteArray takePiece(const std::uint8_t *&data, std::size_t &size)
{
    if (size < 4) {
        size = 0;
        return {};
    }
    const std::size_t length = std::min<std::size_t>(qFromLittleEndian<quint32>(data), size - 4);
    const QByteArray piece(reinterpret_cast<const char *>(data + 4), qsizetype(length));
    data += 4 + length;
    size -= 4 + length;
    return piece;
}

void writeFile(const QString &name, const QByteArray &bytes)
{
    FuzzFile::write(name, reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    writeFile(QStringLiteral("layer.shp"), takePiece(data, size));
    writeFile(QStringLiteral("layer.shx"), takePiece(data, size));
    FuzzFile::write(QStringLiteral("layer.dbf"), data, size);

    ShapefileContents contents;
    if (!ReadShapefile(FuzzFile::path(QStringLiteral("layer")), 0, contents))
        return 0;
    FUZZ_CHECK(int(contents.shapes.size()) + contents.unreadable == std::max(0, contents.shapeCount));
    for (const ShapeEntry &shape : contents.shapes) {
        FUZZ_CHECK(shape.count >= 0 && shape.count % 2 == 0);
        FUZZ_CHECK(shape.begin + std::size_t(shape.count) <= contents.pairs.size());
    }
    return 0;
}
