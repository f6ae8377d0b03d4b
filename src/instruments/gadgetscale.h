#pragma once

// The scale of an instrument: every instrument is designed on a 150 by 150
// unit square with its centre at (75, 75); drawn for a radius of r pixels the
// square is 2r pixels wide (less one when the area is odd) and a design
// coordinate u lands on pixel Trunc(u * s), s = r / 75.
struct GadgetScale
{
    // The scale for `radius` pixels; a negative radius counts as 0 (nothing
    // drawn but the pixel 0).
    explicit GadgetScale(int radius);
    // The scale of a drawing area of width by height pixels: its radius is
    // min(width, height) div 2, so the instrument sits at the top-left.
    static GadgetScale forArea(int width, int height);

    // Pixel of the design coordinate or length `u`: Trunc(u * s).
    int px(double u) const;
    // Point size of a font of `units` design units: Trunc(units * s), at
    // least 1 so that a tiny instrument still has a valid font.
    int fontSize(double units) const;

    int radius;  // pixels
    double s;    // pixels per design unit
};
