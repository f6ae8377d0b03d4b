#pragma once

#include <array>
#include <string_view>

// Magnetic variation from the International Geomagnetic Reference Field.
//
// Two models are available:
//  - Igrf2000 (default): IGRF 2000 (8th generation) with its 2000-2005
//    secular variation, always evaluated at 1 January 2002, synthesised to
//    degree 12 (coefficients to degree 10).
//  - Igrf14: IGRF 2025 (14th generation) with its 2025-2030 secular
//    variation, synthesised to degree 13 and evaluated at a chosen date.
//    Dates are Julian day numbers from a full year (JulianDayFromCalendar or
//    QDate::toJulianDay), so there is no two-digit-year limit; the model time
//    is the whole days since 1 January 2025 divided by 365.25. Dates outside
//    2025-2030 extrapolate the secular variation linearly, as the published
//    model does not cover them.
// Neither is reentrant or thread-safe; the model is chosen once at start-up.

enum class MagneticModel { Igrf2000, Igrf14 };

// Model named by a setting text: "IGRF2000" or "IGRF14" (letter case and
// surrounding blanks ignored). Anything else gives Igrf2000.
MagneticModel ParseMagneticModel(std::string_view text);

// Selects the model used from now on by MagneticVariation and
// GeomagneticField, and the date (Julian day number) at which
// MagneticVariation evaluates Igrf14. Igrf2000 ignores julianDay.
void SelectMagneticModel(MagneticModel model, int julianDay);

// Variation in whole degrees at sea level: the declination truncated toward
// zero with its sign reversed, so positive when magnetic north lies west of
// true north (magnetic = true + variation). lat, lon in degrees, north and
// east positive. NaN or infinite input gives 0.
int MagneticVariation(double lat, double lon);

// Main field of the selected model at geodetic latitude and longitude
// (radians), height above the ellipsoid (km) and date (Julian day number;
// model time = (julianDay - model epoch day) / 365.25 years). Fills field
// with (Br, Btheta, Bphi, X north, Y east, Z down) in nT and returns the
// declination atan2(Y, X) in radians, east positive (0 when X = Y = 0).
// NaN input gives NaN.
double GeomagneticField(double latRad, double lonRad, double heightKm, int julianDay,
                        std::array<double, 6> &field);
