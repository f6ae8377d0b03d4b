#include "partindex.h"

#include "mapview.h"
#include "vertexbuffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

void PartIndex::Build(const double *pairs, int count)
{
    m_pairs = pairs;
    m_count = count;
    m_parts.clear();
    const int end = count - count % 2;
    m_units.clear();
    m_globeReady = false;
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
    BuildRuns();
}

void PartIndex::BuildRuns()
{
    m_runs.clear();
    const double inf = std::numeric_limits<double>::infinity();
    const int step = 2 * kRunPairs;
    for (Part &part : m_parts) {
        const int end = part.start + part.count;
        int first = part.start;
        while (first < end && m_pairs[first] == VertexBuffer::kPenUp && m_pairs[first + 1] == VertexBuffer::kPenUp)
            first += 2;
        part.firstVertex = first;
        part.firstChunk = int(m_runs.size());
        if (part.anywhere)
            continue;
        for (int a = first; a < end; a += step) {
            Box run{inf, -inf, inf, -inf};
            const int last = std::min(a + step, end - 2);
            for (int i = a; i <= last; i += 2) {
                run.minX = std::min(run.minX, m_pairs[i]);
                run.maxX = std::max(run.maxX, m_pairs[i]);
                run.minY = std::min(run.minY, m_pairs[i + 1]);
                run.maxY = std::max(run.maxY, m_pairs[i + 1]);
            }
            m_runs.push_back(run);
        }
        part.chunkCount = int(m_runs.size()) - part.firstChunk;
    }
}

const double *PartIndex::Trimmed(const Part &part, const Box &box, std::vector<double> &scratch,
                                 int &count) const
{
    const Box *runs = m_runs.data() + part.firstChunk;
    const Box *runsEnd = runs + part.chunkCount;
    count = part.count;
    if (std::none_of(runs, runsEnd, [&](const Box &run) { return SideBeyond(run, box) >= 0; }))
        return m_pairs + part.start;
    const int end = part.start + part.count;
    const int step = 2 * kRunPairs;
    scratch.assign(m_pairs + part.start, m_pairs + part.firstVertex);
    int lastKept = -1;
    const auto keep = [&](int at) {
        scratch.push_back(m_pairs[at]);
        scratch.push_back(m_pairs[at + 1]);
        lastKept = at;
    };
    // Consecutive runs beyond the same side are one path on that side: only
    // the first one's first vertex is kept, and the line from it goes on to
    // the next vertex kept.
    int side = -1;
    int a = part.firstVertex;
    for (const Box *run = runs; run != runsEnd; ++run, a += step) {
        if (side >= 0 && IsBeyond(*run, box, side))
            continue;
        side = SideBeyond(*run, box);
        if (side >= 0)
            keep(a);
        else
            scratch.insert(scratch.end(), m_pairs + a, m_pairs + std::min(a + step, end));
    }
    // A part that ends beyond a side still ends at its last vertex.
    if (side >= 0 && lastKept < end - 2)
        keep(end - 2);
    count = int(scratch.size());
    return scratch.data();
}

PartIndex::Box PartIndex::ViewBox(const MapView &view, double pixels)
{
    const double mx = pixels * (view.Right() - view.Left()) / view.Width();
    const double my = pixels * (view.Top() - view.Bottom()) / view.Height();
    return {view.Left() - mx, view.Right() + mx, -view.Top() - my, -view.Bottom() + my};
}

void PartIndex::PrepareGlobe()
{
    if (m_globeReady)
        return;
    const int end = std::max(0, m_count - m_count % 2);
    m_units.assign(std::size_t(end / 2 * 3), 0.0);
    for (int i = 0; i < end; i += 2) {
        if (!(m_pairs[i] == VertexBuffer::kPenUp && m_pairs[i + 1] == VertexBuffer::kPenUp))
            MapView::UnitVector(m_pairs[i], -m_pairs[i + 1], &m_units[std::size_t(i / 2 * 3)]);
    }
    for (Part &part : m_parts)
        SetCap(part);
    m_globeReady = true;
}

// The cap: the normalised sum of the part's unit vectors as its centre,
// the widest angle from there to a vertex as its radius.
void PartIndex::SetCap(Part &part) const
{
    double sum[3] = {0, 0, 0};
    const int end = part.start + part.count;
    for (int i = part.start; i < end; i += 2) {
        if (m_pairs[i] == VertexBuffer::kPenUp && m_pairs[i + 1] == VertexBuffer::kPenUp)
            continue;
        const double *v = &m_units[std::size_t(i / 2 * 3)];
        for (int k = 0; k < 3; ++k)
            sum[k] += v[k];
    }
    const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
    part.capRadius = kPi;
    if (!(length > 1e-9))
        return;
    for (int k = 0; k < 3; ++k)
        part.cap[k] = sum[k] / length;
    double nearest = 1;
    for (int i = part.start; i < end; i += 2) {
        if (m_pairs[i] == VertexBuffer::kPenUp && m_pairs[i + 1] == VertexBuffer::kPenUp)
            continue;
        const double *v = &m_units[std::size_t(i / 2 * 3)];
        nearest = std::min(nearest, part.cap[0] * v[0] + part.cap[1] * v[1] + part.cap[2] * v[2]);
    }
    part.capRadius = std::acos(std::clamp(nearest, -1.0, 1.0));
}

bool PartIndex::Faces(const Part &part, const double axis[3])
{
    // Every point of the cap is hidden when the angle from the view axis to
    // the cap's centre exceeds a right angle by more than the radius; the
    // small margin covers rounding in the vertices' own test.
    const double towards = axis[0] * part.cap[0] + axis[1] * part.cap[1] + axis[2] * part.cap[2];
    const double angle = std::acos(std::clamp(towards, -1.0, 1.0));
    return angle <= kPi / 2 + part.capRadius + 1e-6;
}
