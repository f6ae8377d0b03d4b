#pragma once

class QPainter;
struct E6BGeometry;

// Paints the E6B computer's face for the geometry `g` (see E6BGeometry):
// the yellow rim (radius 1.2R) and white disc (R); the fixed outer scale in
// green with its index disc; the inner scale in magenta turned by
// `rotation` degrees anticlockwise, with its index disc, its hour and
// minute marks and the rate index triangle at 60; and the blue conversion
// marks around the rim, their labels kept inside the area when it is too
// narrow for them. Fonts are "Arial" of the geometry's three sizes,
// in points of the painter's device. A face of radius 0 paints only what
// lands on its centre pixel.
void PaintE6BFace(QPainter &painter, const E6BGeometry &g, int rotation);

// Paints the hairline: a red line from the centre of 1.3R pixels at
// `hairline` degrees anticlockwise from the positive x axis.
void PaintE6BHairline(QPainter &painter, const E6BGeometry &g, int hairline);
