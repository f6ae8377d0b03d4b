// Static vector files: any bytes load as their whole pairs, and the part
// index built on them covers every finite vertex with parts that lie in
// order within the buffer; with the runs beyond a box cut, every vertex in
// the box is still passed.

#include "fuzzcheck.h"
#include "fuzzfile.h"
#include "partindex.h"
#include "staticvectorsets.h"
#include "vertexbuffer.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzFile::write(QStringLiteral("set.bin"), data, size);
    VertexBuffer buffer;
    qint64 fileSize = -1;
    FUZZ_CHECK(LoadVectorFile(path, buffer, fileSize));
    FUZZ_CHECK(fileSize == qint64(size));
    FUZZ_CHECK(buffer.Count() == int(size / 16) * 2);
    const double *values = buffer.Data();
    for (int i = 0; i < buffer.Count(); ++i) {
        const double stored = qFromLittleEndian<double>(data + 8 * i);
        FUZZ_CHECK(std::memcmp(&stored, values + i, sizeof stored) == 0);
    }

    PartIndex index;
    index.Build(values, buffer.Count());
    FUZZ_CHECK(index.IsFor(values, buffer.Count()));
    std::vector<bool> covered(std::size_t(buffer.Count()), false);
    int next = 0;
    const double big = std::numeric_limits<double>::max();
    index.ForEachPartIn({-big, big, -big, big}, nullptr, [&](const double *pairs, int count) {
        const int start = int(pairs - values);
        FUZZ_CHECK(start >= next && count > 0 && start + count <= buffer.Count());
        for (int i = start; i < start + count; ++i)
            covered[std::size_t(i)] = true;
        next = start + count;
    });
    for (int i = 0; i + 1 < buffer.Count(); i += 2) {
        const double x = values[i];
        const double y = values[i + 1];
        const bool penUp = x == VertexBuffer::kPenUp && y == VertexBuffer::kPenUp;
        if (!penUp)
            FUZZ_CHECK(covered[std::size_t(i)]);
    }

    const PartIndex::Box box{-1, 1, -1, 1};
    const auto inBox = [&](const double *pair) {
        return pair[0] >= box.minX && pair[0] <= box.maxX && pair[1] >= box.minY && pair[1] <= box.maxY;
    };
    int inside = 0;
    for (int i = 0; i + 1 < buffer.Count(); i += 2)
        inside += inBox(values + i);
    std::vector<double> scratch;
    int passedInside = 0;
    index.ForEachPartIn(box, &scratch, [&](const double *pairs, int count) {
        FUZZ_CHECK(count > 0 && count % 2 == 0);
        for (int i = 0; i < count; i += 2)
            passedInside += inBox(pairs + i);
    });
    FUZZ_CHECK(passedInside == inside);
    return 0;
}
