#pragma once

class VertexBuffer;

// Refills `buffer` with the great-circle segment between two positions
// (degrees, latitude first): a pen-up marker, the western end, 50 steps of
// equal longitude, the eastern end. The segment always runs west to east in
// longitude, so one that crosses 180 degrees goes the long way, through 0.
// A meridian segment (equal longitudes) is the two ends only. Stops early
// when the buffer is full.
void FillGreatCircle(VertexBuffer &buffer, double lat1, double lon1, double lat2, double lon2);

// The same segment the short way round, as a route leg runs: from the first
// position east or west, whichever is shorter, so that a segment across
// 180 degrees stays near it; its longitudes then go on past +-180 (179 E to
// 179 W is traced from 179 to 181). Every longitude is moved by `shift`
// degrees, to trace it a world (360) away in the flat view. Positions on
// the same meridian give the two ends only; NaN input gives the two ends.
void FillShortGreatCircle(VertexBuffer &buffer, double lat1, double lon1, double lat2,
                          double lon2, double shift = 0);
