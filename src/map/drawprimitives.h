#pragma once

class QPainter;
class QString;

// Drawing primitives shared by the map overlays, the instruments and the
// E6B face. They act on the painter's current pen, brush and font;
// coordinates in pixels, y downward.

// Raster operations by their traditional numbers (6 is NotXor, the
// self-erasing mode of rubber bands). They take effect on RGB32 images.
enum RasterOp {
    CopyROP = 0,
    OrROP = 1,
    XorROP = 2,
    NotAndROP = 3,
    NotCopyROP = 4,
    NotOrROP = 5,
    NotXorROP = 6,
    AndROP = 7,
    NotROP = 8,
    ClearROP = 9,
    SetROP = 10,
    NopROP = 11,
    AndNotROP = 12,
    OrNotROP = 13,
    NandROP = 14,
    NorROP = 15
};

// The text with its baseline starting at (x, y).
void DrawText(QPainter &painter, const QString &text, int x, int y);
// Rectangle at (x, y) with the current pen and brush; a 1-pixel outline
// covers exactly w by h pixels (x .. x + w - 1); a width or height of 0
// draws nothing.
void DrawRect(QPainter &painter, int x, int y, int w, int h);
// Line from (x, y) to (x + RoundHalfUp(CosDeg(angle) * length),
// y - RoundHalfUp(length * SinDeg(angle))); angle in whole degrees,
// anticlockwise from east. Needs InitTrigTables.
void DrawRay(QPainter &painter, int x, int y, int length, int angle);
// Ellipse in the rectangle at (x1, y1) of size |x2 - x1| by |y2 - y1|.
void DrawEllipse(QPainter &painter, int x1, int y1, int x2, int y2);
// Sets the painter's raster operation. False, mode unchanged, for a number
// outside 0..15.
bool SetRasterOp(QPainter &painter, int op);
