#pragma once

#include <QRect>
#include <QString>

class MapView;
class QPainter;

struct ScaleBar
{
    QString label;  // "%gnm" with the length in nautical miles, or "overzoom"
    int length;     // pixels; 0 when overzoomed
};

// The longest power-of-ten distance from 1000 nm down to 0.001 nm whose bar
// (measured as latitude at the view's bottom-left corner) is at most half
// the view's width; "overzoom" with length 0 when even 0.001 nm is longer.
ScaleBar ComputeScaleBar(const MapView &view);

// Draws the bar in red at the bottom left of the view with its label in
// the painter's current font.
void DrawScaleBar(QPainter &painter, const MapView &view);

// The box of the label DrawScaleBar draws, in the painter's current font.
QRect ScaleBarLabelBox(const QPainter &painter, const MapView &view);
