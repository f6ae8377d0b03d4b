#pragma once

#include <QString>
#include <QStringList>

// Writes the working folder's "velm.ini" so that a first start shows the
// imported data: the waypoint mask with every kind on, the flat map, the
// vector layers that exist in the folder with their colours, the country
// shapefile layer with its labels, and the chosen aircraft. Only keys that
// are missing are added: a settings file the pilot already has keeps every
// value he set. The disclaimer key is never written, so the disclaimer is
// shown.
//
// Layers: StaticVector_1 land (filled), StaticVector_2 lakes (filled),
// StaticVector_3 coastlines, StaticVector_4 country borders; where the
// 1:10m files exist, StaticVector_5 to _8 the same from them, drawn from
// magnification 5 on, and _1 to _4 only up to 4 (magMax). Esri_1 the
// country shapefile labelled with its NAME column from magnification 5 on.
// Relief shading starts off: with it on, filled layers are not drawn and
// tiles exist only for the widest views; the relief button turns it on.
class WorkSettingsWriter
{
public:
    // Colours as 0xRRGGBB.
    static constexpr int LandFill = 0xF2EFE4;
    static constexpr int LakeFill = 0xB8D4EA;
    static constexpr int CoastColour = 0x3A6EA5;
    static constexpr int BorderColour = 0xB04A3C;
    static constexpr int WaypointMaskAll = 0x3F;
    // The magnification from which the detailed outlines and the country
    // labels are drawn.
    static constexpr int DetailFromMag = 5;

    // `folder`: the working folder holding vector/, relief/ and aircraft/.
    explicit WorkSettingsWriter(const QString &folder);

    // The aircraft file made current, relative to the working folder
    // (e.g. "aircraft/c172s.ad"); nothing is set when empty.
    void setAircraft(const QString &relativePath) { m_aircraft = relativePath; }

    // Writes "velm.ini" whole. False with `error` when it cannot be written.
    bool write(QString *error);

    // "Section/Key" of each key added by the last write.
    QStringList added() const { return m_added; }

private:
    QString m_folder;
    QString m_aircraft;
    QStringList m_added;
};
