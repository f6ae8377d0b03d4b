#include "greatcircle.h"

#include "geodesy.h"
#include "vertexbuffer.h"

#include <cmath>
#include <utility>

namespace {
// 50 steps give at most 51 intermediate longitudes; the bound also ends the
// walk when the step is too small to move the longitude at all.
constexpr int kMaxSteps = 51;
}

void FillGreatCircle(VertexBuffer &buffer, double lat1, double lon1, double lat2, double lon2)
{
    if (lon1 > lon2) {
        std::swap(lat1, lat2);
        std::swap(lon1, lon2);
    }
    buffer.Clear();
    buffer.AddPenUp();
    buffer.AddPosition(lon1, lat1);
    if (lon1 != lon2) {
        const double step = std::fabs(lon2 - lon1) * 0.02;
        double lon = lon1;
        for (int i = 0; i < kMaxSteps && lon <= lon2; ++i, lon += step) {
            if (!buffer.AddPosition(lon, GreatCircleLatitudeAt(lat1, lon1, lat2, lon2, lon)))
                return;
        }
    }
    buffer.AddPosition(lon2, lat2);
}
