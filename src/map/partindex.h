#pragma once

#include <algorithm>
#include <vector>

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
// globe paint, not for a flat view.
class PartIndex
{
public:
    struct Part
    {
        int start = 0;  // first double of the part (its marker, if any)
        int count = 0;  // doubles in the part
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool anywhere = false;  // holds a vertex that is not a finite number
        double cap[3] = {0, 0, 0};  // centre of the part's cap on the unit sphere
        double capRadius = 0;       // its angular radius, radians (pi: the whole sphere)
    };

    // Indexes `count` doubles at `pairs` (an odd last double is ignored);
    // the globe's data waits for PrepareGlobe.
    void Build(const double *pairs, int count);
    // Works out the caps and unit vectors once after each Build; call it
    // before ForEachPartFacing, ForEachPartFacingIn and Units.
    void PrepareGlobe();
    // True when built for exactly this array and count.
    bool IsFor(const double *pairs, int count) const { return pairs == m_pairs && count == m_count; }

    // The parts whose box meets the box [minX, maxX] x [minY, maxY] (y is
    // the negated latitude), and those that may show anywhere, in order.
    template <class Fn>
    void ForEachPartIn(double minX, double maxX, double minY, double maxY, Fn fn) const
    {
        for (const Part &p : m_parts) {
            if (p.anywhere || (p.minX <= maxX && minX <= p.maxX && p.minY <= maxY && minY <= p.maxY))
                fn(p.start, p.count);
        }
    }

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
        auto p = std::lower_bound(m_parts.begin(), m_parts.end(), begin,
                                  [](const Part &part, int at) { return part.start < at; });
        for (; p != m_parts.end() && p->start < end; ++p) {
            if (p->anywhere || Faces(*p, axis))
                fn(p->start, p->count);
        }
    }
    // MapView::UnitVector of every pair, three doubles per pair in the
    // pairs' order (pen-up markers hold zeros).
    const double *Units() const { return m_units.data(); }

private:
    static bool Faces(const Part &part, const double axis[3]);
    void SetCap(Part &part) const;

    const double *m_pairs = nullptr;
    int m_count = -1;
    std::vector<Part> m_parts;
    std::vector<double> m_units;
    bool m_globeReady = false;
};
