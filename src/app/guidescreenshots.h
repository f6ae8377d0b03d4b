#pragma once

#include <QString>
#include <QStringList>

// Pictures of the program for the user guide, drawn by the program itself
// offscreen from the working folder it runs in: the main window with a
// short route, the map, the worksheets, the mass and balance tab, the
// instrument panel, the trip kit dialog, a printed chart and a flight log.
// The route is YSSY - YSCB - YMML when those airports are in wpt.csv
// (otherwise the pictures show no route). velm.ini is left exactly as it
// was. Needs a QApplication. Writes PNG files into `imageFolder` (which
// must exist) and returns their names; a picture that cannot be written is
// named in `failures`.
QStringList makeGuideScreenshots(const QString &imageFolder, QStringList *failures);
