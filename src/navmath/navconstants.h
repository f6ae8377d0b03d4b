#pragma once

// Angle, distance and speed constants shared by every subsystem.
// The values are fixed: map projections, leg computation and the instruments
// all rely on the same factors, so results agree to the last bit.

// Degrees to radians (pi taken as 3.14159265359).
inline constexpr double kDegToRad = 0.017453292519944444;
// Radians to degrees, the inverse of kDegToRad.
inline constexpr double kRadToDeg = 57.29577951307855;
// Pi, pi/2 and 2 pi as used for course normalisation.
inline constexpr double kPi = 3.14159265359;
inline constexpr double kHalfPi = 1.570796326795;
inline constexpr double kTwoPi = 6.28318530718;
// Nautical miles per radian of great-circle arc (60 nm per degree).
inline constexpr double kNmPerRadian = 3437.746770784713;
// Knots per degree of arc per second (60 nm per degree x 3600 s per hour).
inline constexpr double kKnotsPerDegreePerSecond = 216000.0;
// Pi as used by the magnetic model (DegToRad / RadToDeg).
inline constexpr double kMagneticPi = 3.14159265358979;

// Packed wind dddss of a leg without wind: 360 degrees at 0 knots.
inline constexpr int kCalmPackedWind = 36000;
// Course returned when two fixes are too close to give a direction.
inline constexpr int kNoCourse = 999;
