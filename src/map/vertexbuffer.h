#pragma once

#include <vector>

// A flat array of doubles taken in pairs (x, y): x is the longitude and y the
// NEGATED latitude (y grows southward), both in degrees. The pair
// (kPenUp, kPenUp) lifts the pen: the next vertex starts a new polyline.
class VertexBuffer
{
public:
    static constexpr double kPenUp = 9999.0;

    // An empty buffer that holds at most `capacity` doubles.
    explicit VertexBuffer(int capacity = 0);

    // Forgets the contents; the capacity stays.
    void Clear() { m_data.clear(); }
    // Appends the pair (x, y) as stored. False (nothing appended) when the
    // buffer is full.
    bool AddPair(double x, double y);
    // Appends a pen-up marker; false when full.
    bool AddPenUp() { return AddPair(kPenUp, kPenUp); }
    // Appends a position in degrees, stored as (lon, -lat); false when full.
    bool AddPosition(double lon, double lat) { return AddPair(lon, -lat); }

    const double *Data() const { return m_data.data(); }
    // Number of doubles held (twice the number of pairs).
    int Count() const { return int(m_data.size()); }
    int Capacity() const { return m_capacity; }

private:
    std::vector<double> m_data;
    int m_capacity;
};
