#pragma once

#include <string>
#include <string_view>

// Coordinate field of the GPS transfer tool's text output, such as
// "S27 28.1234" or "E153 01.2345": hemisphere letter, degrees (2 digits after
// N or S, 3 after any other letter), a separator, then decimal minutes.
// Returns degrees, positive for S and E and negative for every other letter
// (so a latitude comes out south-positive). Missing or non-numeric parts
// read as 0; an empty text gives 0.
double ParseHemisphereAngle(std::string_view text);

// Map readout, decimal form: "%06.4f%c %07.4f%c (%i) - %d" with the signed
// latitude, N when lat > 0 else S, the signed longitude, E when lon > 0 else
// W, the magnetic variation and the magnification, e.g.
// "-27.4700S 153.0300E (-11) - 3". Always a '.' decimal point.
std::string FormatPositionDecimal(double lat, double lon, int variation, int magnification);

// Map readout, degrees-minutes-seconds form:
// "%02d %02d %02d %c %03d %02d %02d %c (%i) - %d" with degrees, minutes and
// truncated seconds of |lat| and |lon| and the same letters, e.g.
// "27 28 12 S 153 01 48 E (-11) - 3".
std::string FormatPositionDms(double lat, double lon, int variation, int magnification);
