#pragma once

// Conversion of x toward zero to an int. NaN gives 0; values beyond the int
// range (including infinities) saturate to INT_MIN / INT_MAX.
int Trunc(double x);

// Half-up rounding: Trunc(x + 0.5). So 2.5 gives 3 and -1.2 gives 0.
int RoundHalfUp(double x);

// Fractional part x - trunc(x), with the sign of x. NaN and infinities give NaN.
double Frac(double x);

// x * x.
double Square(double x);

// Euclidean distance between (x1, y1) and (x2, y2) in the plane.
double PlanarDistance(double x1, double y1, double x2, double y2);
