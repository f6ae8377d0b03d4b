#include "positionreadout.h"

#include "coordformat.h"
#include "magvar.h"
#include "rounding.h"

QString PositionReadout(double lat, double lon, double mag, bool dms)
{
    const int variation = MagneticVariation(lat, lon);
    const int m = Trunc(mag);
    const std::string text = dms ? FormatPositionDms(lat, lon, variation, m)
                                 : FormatPositionDecimal(lat, lon, variation, m);
    return QString::fromLatin1(text.data(), int(text.size()));
}
