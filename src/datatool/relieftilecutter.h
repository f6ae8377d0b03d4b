#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Relief tiles cut from one whole-world picture in the equirectangular
// (plate carree) layout: 360 degrees across, 180 down, north up, 180 W at
// the left edge. Tiles are squares named after their north-west corner:
// "deg90/sh%c%02d%c%03d.png" for 90 degrees, "deg10/..." for 10 degrees,
// with the NEGATED latitude (south positive) first.
class ReliefTileCutter
{
public:
    // The colour of "blank.png", shown where no tile exists.
    static const QColor BlankColour;

    // Tile file name, relative to the relief folder, of the tile of
    // `sizeDeg` degrees (90, 10 or 1) whose north-west corner is at negated
    // latitude `negLat` and longitude `lon`. Empty for other sizes.
    static QString tileName(double negLat, double lon, int sizeDeg);

    // Reads the picture. False with `error` when it cannot be read or is
    // not twice as wide as high (within 1%).
    bool load(const QString &imagePath, QString *error);

    // Side in pixels of a tile of `sizeDeg` degrees: as many pixels as the
    // picture has for that span, rounded up.
    int tileSide(int sizeDeg) const;

    // Writes the 8 tiles of 90 degrees and the 648 of 10 degrees under
    // `reliefFolder` (creating deg90/ and deg10/). False with `error` when
    // a file cannot be written.
    bool cut(const QString &reliefFolder, QString *error);
    int tilesWritten() const { return m_written; }

    // A small "blank.png" of BlankColour.
    static bool writeBlank(const QString &path, QString *error);

private:
    bool cutLevel(const QString &reliefFolder, int sizeDeg, QString *error);

    QImage m_image;
    int m_written = 0;
};
