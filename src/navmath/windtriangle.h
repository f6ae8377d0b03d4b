#pragma once

// Heading and ground speed for a true course (degrees), true airspeed (knots)
// and a wind blowing from windDir (degrees) at windSpeed (knots).
// heading comes out in 0..360 degrees, groundSpeed in knots (negative when the
// headwind exceeds the airspeed). Returns false and leaves both outputs
// untouched when the crosswind exceeds the airspeed or there is no solution
// (zero airspeed with no crosswind, NaN input).
bool WindTriangle(double course, double tas, double windDir, double windSpeed,
                  double &heading, double &groundSpeed);

// The same with a packed wind dddss: direction packedWind / 100, speed
// packedWind % 100 knots (kCalmPackedWind, 36000, is calm).
bool WindTrianglePacked(double course, double tas, int packedWind,
                        double &heading, double &groundSpeed);
