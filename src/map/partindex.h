#pragma once

#include <algorithm>
#include <vector>

class MapView;

// The parts of an array of (longitude, negated latitude) pairs in the
// vertex buffer layout (a leading part, then one part after each pen-up
// marker, the marker included) with the box each part's vertices span, so
// that a flat view can skip the parts that lie wholly outside it, and the
// cap of the sphere each part covers, so that the globe skips the parts
// wholly on its far side. Drawing the remaining parts one by one draws
// exactly what drawing the whole array draws: decimation and pen movements
// restart at every marker anyway. For the globe it also keeps every
// vertex's MapView::UnitVector, so that drawing needs no trigonometry;
// the caps and unit vectors are worked out by PrepareGlobe, at the first
// globe paint, not for a flat view. A flat view that shows a small piece
// of a long part leaves out the runs of it that lie wholly beyond one side
// of the view (see ForEachPartIn).
class PartIndex
{
public:
    // A box of (longitude, negated latitude), degrees.
    struct Box
    {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
    };

    struct Part
    {
        int start = 0;  // first double of the part (its marker, if any)
        int count = 0;  // doubles in the part
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool anywhere = false;  // holds a vertex that is not a finite number
        double cap[3] = {0, 0, 0};  // centre of the part's cap on the unit sphere
        double capRadius = 0;       // its angular radius, radians (pi: the whole sphere)
        int firstVertex = 0;        // first double after the part's markers
        int firstChunk = 0;         // its runs of kRunPairs vertices in the run boxes
        int chunkCount = 0;         // 0 for a part that may show anywhere
    };

    // Vertices per run: a run's box also holds the first vertex of the next
    // run, so it spans every edge that starts in the run.
    static constexpr int kRunPairs = 16;

    // Indexes `count` doubles at `pairs` (an odd last double is ignored);
    // the globe's data waits for PrepareGlobe.
    void Build(const double *pairs, int count);
    // Works out the caps and unit vectors once after each Build; call it
    // before ForEachPartFacing, ForEachPartFacingIn and Units.
    void PrepareGlobe();
    // True when built for exactly this array and count.
    bool IsFor(const double *pairs, int count) const { return pairs == m_pairs && count == m_count; }

    // The parts whose box meets `box`, and those that may show anywhere, in
    // order, as fn(pairs, count). With `scratch`, each run of vertices that
    // lies wholly beyond one side of the box is drawn as the straight line
    // between its ends (a copy of the part in `scratch`): that line stays
    // beyond the same side, so what a polyline or a polygon's fill shows
    // inside the box is unchanged. Without it every part is passed whole;
    // pass none where vertices are decimated, which counts every vertex.
    template <class Fn>
    void ForEachPartIn(const Box &box, std::vector<double> *scratch, Fn fn) const
    {
        ForEachPartInRange(0, m_count, box, scratch, fn);
    }
    // The same for the parts that start in the doubles [begin, end).
    template <class Fn>
    void ForEachPartInRange(int begin, int end, const Box &box, std::vector<double> *scratch,
                            Fn fn) const
    {
        for (auto p = FirstPartAt(begin); p != m_parts.end() && p->start < end; ++p) {
            if (!p->anywhere && !Meets(*p, box))
                continue;
            if (!scratch) {
                fn(m_pairs + p->start, p->count);
                continue;
            }
            int count = 0;
            const double *pairs = Trimmed(*p, box, *scratch, count);
            fn(pairs, count);
        }
    }

    // Doubles in the parts whose box meets `box` (those that may show
    // anywhere included).
    long long CountIn(const Box &box) const
    {
        long long n = 0;
        for (const Part &p : m_parts)
            n += (p.anywhere || Meets(p, box)) ? p.count : 0;
        return n;
    }
    // Doubles indexed.
    int Count() const { return std::max(m_count, 0); }

    // The box of the flat `view` widened by `pixels` on every side.
    static Box ViewBox(const MapView &view, double pixels);

    // The parts that may show on a globe seen along `axis` (MapView::ViewAxis):
    // all but those whose every vertex lies on the far side, in order.
    template <class Fn>
    void ForEachPartFacing(const double axis[3], Fn fn) const
    {
        ForEachPartFacingIn(0, m_count, axis, fn);
    }
    // The same for the parts that start in the doubles [begin, end).
    template <class Fn>
    void ForEachPartFacingIn(int begin, int end, const double axis[3], Fn fn) const
    {
        for (auto p = FirstPartAt(begin); p != m_parts.end() && p->start < end; ++p) {
            if (p->anywhere || Faces(*p, axis))
                fn(p->start, p->count);
        }
    }
    // MapView::UnitVector of every pair, three doubles per pair in the
    // pairs' order (pen-up markers hold zeros).
    const double *Units() const { return m_units.data(); }

private:
    std::vector<Part>::const_iterator FirstPartAt(int begin) const
    {
        return std::lower_bound(m_parts.begin(), m_parts.end(), begin,
                                [](const Part &part, int at) { return part.start < at; });
    }
    static bool Meets(const Part &p, const Box &box)
    {
        return p.minX <= box.maxX && box.minX <= p.maxX && p.minY <= box.maxY && box.minY <= p.maxY;
    }
    // Sides of a box: 0 west, 1 east, 2 north (low y), 3 south.
    static bool IsBeyond(const Box &run, const Box &box, int side)
    {
        switch (side) {
        case 0: return run.maxX < box.minX;
        case 1: return box.maxX < run.minX;
        case 2: return run.maxY < box.minY;
        default: return box.maxY < run.minY;
        }
    }
    // The first side the run lies wholly beyond, or -1.
    static int SideBeyond(const Box &run, const Box &box)
    {
        for (int side = 0; side < 4; ++side) {
            if (IsBeyond(run, box, side))
                return side;
        }
        return -1;
    }
    // The part's doubles with the runs beyond the box cut to their ends:
    // the part itself when no run is beyond, else the copy in `scratch`.
    const double *Trimmed(const Part &part, const Box &box, std::vector<double> &scratch,
                          int &count) const;
    void BuildRuns();
    static bool Faces(const Part &part, const double axis[3]);
    void SetCap(Part &part) const;

    const double *m_pairs = nullptr;
    int m_count = -1;
    std::vector<Part> m_parts;
    std::vector<Box> m_runs;
    std::vector<double> m_units;
    bool m_globeReady = false;
};
