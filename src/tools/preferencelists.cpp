/*
 * Ties drop-down lists to integer keys of a settings file through one table, in which an entry's
 * position is the stored value. PreferenceIndex and WritePreference take a row of that table and
 * turn a key into an entry and back. Each works on its own freshly loaded CIniFile, so no value is
 * cached between calls and a change on disk shows at the next read.
 */
#include "preferencelists.h"

#include "cinifile.h"
#include "mapsettings.h"

#include <cstdio>

const std::array<PreferenceList, 5> &PreferenceLists()
{
    const QString prefs = QStringLiteral("Prefs");
    // The coordinate style absent means what the map makes of it.
    const int dmsDefault = MapSettings().displayDMS ? 1 : 0;
    // Built on the first call and shared from then on, so the lat/lon default stays the one
    // MapSettings gave at that time.
    static const std::array<PreferenceList, 5> lists{{
        {QStringLiteral("Decoration Style:"), QStringLiteral("Style"),
         {QStringLiteral("0 - Motif"), QStringLiteral("1 - CDE"), QStringLiteral("2 - Windows"),
          QStringLiteral("3 - Platinum"), QStringLiteral("4 - SGI")},
         prefs, QStringLiteral("LookAndFeel"), -1, "TabDialog::cbStyle_activated"},
        {QStringLiteral("Lat/Lon Style:"), QStringLiteral("LatLonStyle"),
         {QStringLiteral("0 - Decimal deg"), QStringLiteral("1 - DDD MM SS H")}, QStringLiteral("Spatial"),
         QStringLiteral("bDisplayDMS"), dmsDefault, "TabDialog::cbLatLonStyle_activated"},
        {QStringLiteral("Airspace Line Style:"), QStringLiteral("AirspaceLineStyle"),
         {QStringLiteral("0 - Thin"), QStringLiteral("1 - Wide")}, prefs, QStringLiteral("bAirPenWide"), 0,
         "TabDialog::cbAirspaceLineStyle_activated"},
        {QStringLiteral("MouseWheel:"), QStringLiteral("MouseWheel"),
         {QStringLiteral("0 - Disabled"), QStringLiteral("1 - Zoom"), QStringLiteral("2 - Pan & Zoom")}, prefs,
         QStringLiteral("MouseWheel"), -1, "TabDialog::cbMouseWheel_activated"},
        {QStringLiteral("Drawing:"), QStringLiteral("DrawingStyle"),
         {QStringLiteral("0 - Direct"), QStringLiteral("1 - Bufferd")}, prefs, QStringLiteral("iPaintCache"), 0,
         "TabDialog::cbDrawingStyle_activated"},
    }};
    return lists;
}

int PreferenceIndex(const PreferenceList &list, const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    const int value = ini.GetInt(list.section, list.key, list.defaultValue);
    // The default -1 of an absent key also ends here as entry 0, as does a stored 5 in a list of
    // five.
    return value >= 0 && value < list.items.size() ? value : 0;
}

bool WritePreference(const PreferenceList &list, int index, const QString &settingsFile)
{
    std::printf("%s - sel = %d\n", list.handler, index);
    std::fflush(stdout);
    CIniFile ini(settingsFile);
    // Save writes the whole object, so the rest of the file must be loaded first or it would be
    // lost.
    ini.Load();
    ini.SetInt(list.section, list.key, index);
    return ini.Save();
}

QString OwnerName(const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    return ini.GetString(QStringLiteral("Prefs"), QStringLiteral("Owner"), QStringLiteral("Owner"));
}
