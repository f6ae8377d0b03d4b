#pragma once

#include <QString>

// Cursor position readout for a position in degrees at magnification mag:
// latitude, longitude, the magnetic variation there in parentheses and the
// whole magnification, in degrees-minutes-seconds when `dms`, else decimal
// degrees (e.g. "-27.4700S 153.0300E (-11) - 3").
QString PositionReadout(double lat, double lon, double mag, bool dms);
