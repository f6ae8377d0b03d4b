#pragma once

// Great-circle arithmetic on the sphere. Positions are latitude first, then
// longitude, in decimal degrees (north and east positive).

// Great-circle distance in nautical miles (spherical law of cosines).
// Loses digits for positions less than a mile apart: use
// HaversineDistance there.
// Identical positions give 0. Antipodal positions (not at a pole) print
// "Course between antipodal points is undefined" and still return the
// distance. NaN input gives NaN.
double GreatCircleDistance(double lat1, double lon1, double lat2, double lon2);

// Great-circle distance in nautical miles by the haversine formula, which
// keeps its precision down to positions metres apart (GPS fixes a second
// apart). Identical positions give 0; NaN input gives NaN.
double HaversineDistance(double lat1, double lon1, double lat2, double lon2);

// Initial true course in degrees, 0 <= course < 360, of the great circle
// from position 1 to position 2 (north 0, east 90). Identical positions,
// and a start at a pole, give 0; NaN input gives NaN.
double GreatCircleInitialCourse(double lat1, double lon1, double lat2, double lon2);

// Latitude in degrees, at longitude lon, of the great circle through the two
// positions. Undefined when lon1 == lon2 (a meridian): the result is then
// +-90 or NaN; callers draw meridian legs as straight lines instead.
double GreatCircleLatitudeAt(double lat1, double lon1, double lat2, double lon2, double lon);

// Longitude `to` as seen from longitude `from` the short way round, in
// degrees: to - from brought into (-180, 180] (east positive). Works for
// longitudes outside -180..180 too (flat-map positions). NaN or infinite
// input gives NaN.
double LongitudeDifference(double from, double to);

// Longitude brought into (-180, 180] degrees; NaN or infinite input gives
// NaN.
double NormalizeLongitude(double lon);

// Degrees to radians and back with pi = 3.14159265358979 (the magnetic model's factors).
double DegToRad(double degrees);
double RadToDeg(double radians);
