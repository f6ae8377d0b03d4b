#include "mapsettings.h"

#include "cinifile.h"
#include "rounding.h"

#include <cmath>

namespace {

const QString kInitze = QStringLiteral("Initze");
const QString kSpanThreshold = QStringLiteral("SpanThreshold");
const QString kSpatial = QStringLiteral("Spatial");
const QString kZoomState = QStringLiteral("ZoomState");

bool AllFinite(const MapViewState &v)
{
    for (double d : {v.top, v.bottom, v.left, v.right, v.convX, v.convY, v.mag, v.mag2,
                     v.centerLon, v.centerLat}) {
        if (!std::isfinite(d))
            return false;
    }
    return true;
}

} // namespace

MapSettings LoadMapSettings(const QString &fileName)
{
    CIniFile ini(fileName);
    ini.Load();
    MapSettings s;
    s.vectorDataPath = ini.GetString(kInitze, QStringLiteral("szVectorDataPath"), s.vectorDataPath);
    s.quadDataPath = ini.GetString(kInitze, QStringLiteral("szQuadDataPath"), s.quadDataPath);
    s.reliefDataPath = ini.GetString(kInitze, QStringLiteral("szReliefDataPath"), s.reliefDataPath);
    s.spanThresholds[0] = ini.GetInt(kSpanThreshold, QStringLiteral("1000"), 1);
    s.spanThresholds[1] = ini.GetInt(kSpanThreshold, QStringLiteral("0100"), 4);
    s.spanThresholds[2] = ini.GetInt(kSpanThreshold, QStringLiteral("0025"), 8);

    MapViewState v;
    v.flatWorld = ini.GetBool(kSpatial, QStringLiteral("flatWorld"), false);
    s.zoomMode = ini.GetInt(kSpatial, QStringLiteral("ZoomMode"), 1);
    s.displayDMS = ini.GetBool(kSpatial, QStringLiteral("bDisplayDMS"), s.displayDMS);
    s.shadeActive = ini.GetBool(kSpatial, QStringLiteral("ShadeActive"), false);
    s.roseActive = ini.GetBool(kSpatial, QStringLiteral("RoseActive"), false);
    s.declutterLabels = ini.GetBool(QStringLiteral("Map"), QStringLiteral("DeclutterLabels"), true);

    v.top = ini.GetDouble(kZoomState, QStringLiteral("top"), 90);
    v.bottom = ini.GetDouble(kZoomState, QStringLiteral("bottom"), -90);
    v.left = ini.GetDouble(kZoomState, QStringLiteral("left"), -180);
    v.right = ini.GetDouble(kZoomState, QStringLiteral("right"), 180);
    v.convX = ini.GetDouble(kZoomState, QStringLiteral("convX"), 1);
    v.convY = ini.GetDouble(kZoomState, QStringLiteral("convY"), 1);
    v.mag = ini.GetInt(kZoomState, QStringLiteral("mag"), 1);
    v.mag2 = ini.GetInt(kZoomState, QStringLiteral("mag2"), 1);
    v.centerLon = ini.GetDouble(kZoomState, QStringLiteral("centerLon"), 0);
    v.centerLat = ini.GetDouble(kZoomState, QStringLiteral("centerLat"), 0);
    if (AllFinite(v)) {
        s.view = v;
    } else {
        s.view = MapViewState();
        s.view.flatWorld = v.flatWorld;
    }
    return s;
}

bool SaveMapSettings(const QString &fileName, const MapViewState &view, bool shadeActive,
                     bool roseActive)
{
    CIniFile ini(fileName);
    ini.Load();
    ini.SetInt(kSpatial, QStringLiteral("flatWorld"), view.flatWorld ? 1 : 0);
    ini.SetInt(kSpatial, QStringLiteral("ShadeActive"), shadeActive ? 1 : 0);
    ini.SetInt(kSpatial, QStringLiteral("RoseActive"), roseActive ? 1 : 0);
    ini.SetDouble(kZoomState, QStringLiteral("top"), view.top);
    ini.SetDouble(kZoomState, QStringLiteral("bottom"), view.bottom);
    ini.SetDouble(kZoomState, QStringLiteral("left"), view.left);
    ini.SetDouble(kZoomState, QStringLiteral("right"), view.right);
    ini.SetDouble(kZoomState, QStringLiteral("convX"), view.convX);
    ini.SetDouble(kZoomState, QStringLiteral("convY"), view.convY);
    ini.SetInt(kZoomState, QStringLiteral("mag"), Trunc(view.mag));
    ini.SetInt(kZoomState, QStringLiteral("mag2"), Trunc(view.mag2));
    ini.SetDouble(kZoomState, QStringLiteral("centerLon"), view.centerLon);
    ini.SetDouble(kZoomState, QStringLiteral("centerLat"), view.centerLat);
    return ini.Save();
}
