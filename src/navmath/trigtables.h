#pragma once

// Fills the sine and cosine tables for 0..359 whole degrees (factor kDegToRad).
// Call once at start-up before SinDeg / CosDeg; until then both return 0.
void InitTrigTables();

// Sine / cosine of a whole number of degrees; any int is reduced to 0..359.
double SinDeg(int degrees);
double CosDeg(int degrees);
