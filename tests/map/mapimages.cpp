/*
 * Makes the white images that map tests paint into and counts the pixels of one exact colour in an
 * area of them.
 */
#include "mapimages.h"

QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int CountColour(const QImage &image, const QRect &area, QColor colour)
{
    int n = 0;
    // An area wholly outside the image leaves an empty rectangle, so the loops do not run and the
    // count is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}
