#include "greatcircle.h"

#include "geodesy.h"
#include "vertexbuffer.h"

#include <cmath>

namespace {
// 50 steps give at most 51 intermediate longitudes; the bound also ends the
// walk when the step is too small to move the longitude at all.
constexpr int kMaxSteps = 51;

// Fills the buffer from (latWest, west) to (latEast, east), west <= east,
// along the great circle through (lat1, lon1) and (lat2, lon2); every
// longitude written is moved by `shift`.
void Trace(VertexBuffer &buffer, double lat1, double lon1, double lat2, double lon2, double west,
           double latWest, double east, double latEast, double shift)
{
    buffer.Clear();
    buffer.AddPenUp();
    buffer.AddPosition(west + shift, latWest);
    if (west != east) {
        const double step = std::fabs(east - west) * 0.02;
        double lon = west;
        for (int i = 0; i < kMaxSteps && lon <= east; ++i, lon += step) {
            if (!buffer.AddPosition(lon + shift, GreatCircleLatitudeAt(lat1, lon1, lat2, lon2, lon)))
                return;
        }
    }
    buffer.AddPosition(east + shift, latEast);
}

} // namespace

void FillGreatCircle(VertexBuffer &buffer, double lat1, double lon1, double lat2, double lon2)
{
    if (lon1 > lon2)
        Trace(buffer, lat2, lon2, lat1, lon1, lon2, lat2, lon1, lat1, 0);
    else
        Trace(buffer, lat1, lon1, lat2, lon2, lon1, lat1, lon2, lat2, 0);
}

void FillShortGreatCircle(VertexBuffer &buffer, double lat1, double lon1, double lat2,
                          double lon2, double shift)
{
    // The far end as seen from the near one; the great circle's latitude at
    // a longitude does not change by whole turns.
    const double end = lon1 + LongitudeDifference(lon1, lon2);
    if (end < lon1)
        Trace(buffer, lat1, lon1, lat2, lon2, end, lat2, lon1, lat1, shift);
    else
        Trace(buffer, lat1, lon1, lat2, lon2, lon1, lat1, end, lat2, shift);
}
