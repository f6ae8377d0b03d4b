#pragma once

class VertexBuffer;

// Refills `buffer` with the great-circle segment between two positions
// (degrees, latitude first): a pen-up marker, the western end, 50 steps of
// equal longitude, the eastern end. The segment always runs west to east in
// longitude, so one that crosses 180 degrees goes the long way, through 0.
// A meridian segment (equal longitudes) is the two ends only. Stops early
// when the buffer is full.
void FillGreatCircle(VertexBuffer &buffer, double lat1, double lon1, double lat2, double lon2);
