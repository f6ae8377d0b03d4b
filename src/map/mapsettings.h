#pragma once

#include "mapview.h"

#include <QString>

#include <array>

// The map engine's entries of the settings file: folders of the map data,
// the relief pyramid thresholds, interaction and drawing switches, and the
// saved view.
struct MapSettings
{
    QString vectorDataPath = QStringLiteral("./vector/");  // Initze/szVectorDataPath
    QString quadDataPath = QStringLiteral("./QuadData/");  // Initze/szQuadDataPath
    QString reliefDataPath = QStringLiteral("./relief/");  // Initze/szReliefDataPath
    std::array<int, 3> spanThresholds{{1, 4, 8}};         // SpanThreshold/1000, 0100, 0025
    int zoomMode = 1;                                       // Spatial/ZoomMode: 0 click, 1 band
    bool displayDMS = true;                                 // Spatial/bDisplayDMS
    bool shadeActive = false;                               // Spatial/ShadeActive
    bool roseActive = false;                                // Spatial/RoseActive
    bool declutterLabels = true;                            // Map/DeclutterLabels (read only)
    MapViewState view;                                      // Spatial/flatWorld, ZoomState/*
};

// Reads the entries from `fileName` (relative to the working directory);
// missing entries take the defaults above, so does a missing file. A
// ZoomState with a value that is not a finite number is replaced as a whole
// by the world view; other values (mag2 of 0, mag out of step with mag2)
// are taken as they are.
MapSettings LoadMapSettings(const QString &fileName);

// Writes Spatial/flatWorld, ShadeActive, RoseActive and the ZoomState keys
// (top, bottom, left, right, convX, convY, mag, mag2 truncated to integers,
// centerLon, centerLat) into `fileName`, keeping everything else in it.
// False when the file cannot be written (it is then left as it was).
bool SaveMapSettings(const QString &fileName, const MapViewState &view, bool shadeActive,
                     bool roseActive);
