#pragma once

// Course, speed and rates derived from successive GPS fixes. Positions in
// decimal degrees (latitude first), times in whole seconds on any fixed epoch.

// Course in whole degrees 0..359 from fix A to the later fix B, by a plane
// approximation (no cosine-of-latitude factor). Returns kNoCourse (999) when
// the fixes are less than 0.001 degrees apart or an input is NaN.
int CourseBetween(double latA, double lonA, double latB, double lonB);

// Speed in knots from fix A to fix B, dt seconds apart. Negative, NaN or
// above 900 knots (including dt <= 0) gives 0.
double SpeedBetween(double latA, double lonA, double latB, double lonB, double dt);

// The stateful derivatives below each keep their own previous sample for the
// life of the process (all start at zero), compare the new sample with it and
// then store the new one. dt is always t - previous t + 1 seconds.

// CourseBetween(previous fix, this fix); 0 when previous lat x lon is 0
// (no previous fix, or one on the equator or the prime meridian).
int FixCourse(double lat, double lon, long long t);

// SpeedBetween(previous fix, this fix, dt) in knots; 0 under the same rule.
double FixSpeed(double lat, double lon, long long t);

// (value - previous value) / dt, per second.
double FixRate(double value, long long t);

// Turn indicator: Trunc((previous course - course) / dt / 3 * 20). 3 degrees
// per second reads 20; negative when the course increases (right turn); no
// wrap-around at 0/360.
int FixTurn(int course, long long t);

// (value - previous value) * 60 / dt, per minute (feet per minute from feet).
double FixRatePerMinute(double value, long long t);

// Puts the memory of all five derivatives back to zero (a new track).
void ResetFixDerivatives();
