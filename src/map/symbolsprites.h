#pragma once

#include <QImage>
#include <QRgb>

#include <functional>
#include <map>
#include <tuple>

class QPainter;
class QPen;

// Small symbols drawn once into transparent images and then copied to
// every position that shows them: a waypoint symbol costs one small image
// copy instead of strokes and ellipses. Symbols are drawn without
// antialiasing, so every sprite pixel is either untouched or opaque and
// the copy gives the pixels drawing in place gives.
class SymbolSprites
{
public:
    // The widest sprite made, pixels from the centre to the edge; larger
    // symbols are drawn in place.
    static constexpr int kMaxReach = 64;

    // Whether sprites may stand in for drawing on `painter`: an image
    // without transform (printing and vector devices draw in place).
    static bool Suits(const QPainter &painter);

    // Draws at pixel (x, y) what draw(painter, cx, cy) draws about (cx, cy)
    // with the painter's current pen and no brush, within `reach` pixels of
    // it. `shape` and `size` (and the pen) name the symbol: equal names must
    // draw equal symbols. A reach above kMaxReach, a pen that is not opaque
    // or a painter that does not suit draws in place.
    void Draw(QPainter &painter, int shape, int size, int reach, int x, int y,
              const std::function<void(QPainter &, int, int)> &draw);

private:
    using Key = std::tuple<int, int, int, QRgb, int, int>;  // shape, size, reach, colour, width, style
    std::map<Key, QImage> m_sprites;
};
