#pragma once

#include <vector>

// The parts of an array of (longitude, negated latitude) pairs in the
// vertex buffer layout (a leading part, then one part after each pen-up
// marker, the marker included) with the box each part's vertices span, so
// that a flat view can skip the parts that lie wholly outside it. Drawing
// the remaining parts one by one draws exactly what drawing the whole array
// draws: decimation and pen movements restart at every marker anyway.
class PartIndex
{
public:
    struct Part
    {
        int start = 0;  // first double of the part (its marker, if any)
        int count = 0;  // doubles in the part
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool anywhere = false;  // holds a vertex that is not a finite number
    };

    // Indexes `count` doubles at `pairs` (an odd last double is ignored).
    void Build(const double *pairs, int count);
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

private:
    const double *m_pairs = nullptr;
    int m_count = -1;
    std::vector<Part> m_parts;
};
