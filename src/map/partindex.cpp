#include "partindex.h"

#include "vertexbuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

void PartIndex::Build(const double *pairs, int count)
{
    m_pairs = pairs;
    m_count = count;
    m_parts.clear();
    const int end = count - count % 2;
    const double inf = std::numeric_limits<double>::infinity();
    Part part{0, 0, inf, -inf, inf, -inf, false};
    const auto close = [&](int at) {
        part.count = at - part.start;
        if (part.count > 0)
            m_parts.push_back(part);
        part = Part{at, 0, inf, -inf, inf, -inf, false};
    };
    for (int i = 0; i < end; i += 2) {
        const double x = pairs[i];
        const double y = pairs[i + 1];
        if (x == VertexBuffer::kPenUp && y == VertexBuffer::kPenUp) {
            if (i > part.start)
                close(i);
            continue;
        }
        if (!std::isfinite(x) || !std::isfinite(y)) {
            part.anywhere = true;
            continue;
        }
        part.minX = std::min(part.minX, x);
        part.maxX = std::max(part.maxX, x);
        part.minY = std::min(part.minY, y);
        part.maxY = std::max(part.maxY, y);
    }
    close(end);
}
