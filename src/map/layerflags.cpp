#include "layerflags.h"

#include "cinifile.h"

LayerFlags LayerFlags::load(const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    LayerFlags f;
    f.wptMask = quint16(ini.GetInt("Prefs", "wptMask", 0) | kOtherWaypointBit);
    f.gpsTrack = ini.GetBool("Prefs", "bGpsTrkActive", false);
    f.airspace = ini.GetBool("Prefs", "bAirActive", false);
    f.airPenWide = ini.GetBool("Prefs", "bAirPenWide", true);
    f.nodeRose = ini.GetBool("Prefs", "bNodeRoseActive", true);
    return f;
}

void LayerFlags::save(const QString &settingsFile) const
{
    CIniFile ini(settingsFile);
    ini.Load();
    ini.SetInt("Prefs", "wptMask", wptMask);
    ini.SetInt("Prefs", "bGpsTrkActive", gpsTrack ? 1 : 0);
    ini.SetInt("Prefs", "bAirActive", airspace ? 1 : 0);
    ini.SetInt("Prefs", "bNodeRoseActive", nodeRose ? 1 : 0);
    ini.Save();
}
