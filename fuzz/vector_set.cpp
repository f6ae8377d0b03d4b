// Static vector files: any bytes load as their whole pairs, and the part
// index built on them covers every finite vertex with parts that lie in
// order within the buffer.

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
    index.ForEachPartIn(-big, big, -big, big, [&](int start, int count) {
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
    return 0;
}
