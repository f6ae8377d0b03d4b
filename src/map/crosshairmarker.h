#pragma once

class MapView;
class QPainter;

// Crosshair pointing out a located position (degrees): four magenta lines
// from 15 pixels around its pixel out to the edges of the painter's window,
// leaving the position itself free. Drawn even when the position is outside
// the view (the projection clamps, the painter clips).
void DrawCrosshairMarker(QPainter &painter, const MapView &view, double lat, double lon);
