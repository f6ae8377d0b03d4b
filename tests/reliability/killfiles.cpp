/*
 * Produces test files whose content depends only on the kind of file and the version, so writing
 * the same version again should give the same bytes and a reader can tell which version it holds.
 * A name is first turned into a KillFile, and writeKillFile then passes version and path to the
 * matching helper. Version 0 is short and version 1 much longer, which makes a cut or mixed file
 * easy to recognise. The helpers build their data in memory and return the result of the final
 * save.
 */
#include "killfiles.h"

#include "airportpage.h"
#include "cinifile.h"
#include "gpsfiles.h"
#include "gpswaypointcsv.h"
#include "route.h"
#include "routefile.h"

namespace {

bool writeSettings(int version, const QString &path)
{
    CIniFile ini(path);
    // At 50 keys a section this gives 200 entries for version 0 and 2000 for version 1.
    const int sections = version == 0 ? 4 : 40;
    for (int s = 0; s < sections; ++s) {
        const QString section = QStringLiteral("Section_%1").arg(s);
        for (int k = 0; k < 50; ++k)
            ini.SetString(section, QStringLiteral("Key%1").arg(k), QStringLiteral("value %1.%2 v%3").arg(s).arg(k).arg(version));
    }
    return ini.Save();
}

bool writeRoute(int version, const QString &path)
{
    Route route;
    Route::Entries entries{};
    const int count = version == 0 ? 5 : Route::kCapacity;
    // Version 0 holds 1 to 5, version 1 starts at 101 and fills the route to its capacity, so the
    // two share no leading entries.
    for (int k = 0; k < count; ++k)
        entries[k] = 100 * version + k + 1;
    route.assign(count, entries);
    // The callback derives a number from the index alone, for example 17 for index 1, which keeps
    // repeated saves identical.
    return RouteFile::save(path, route, [](int index) { return index * 10 + 7; });
}

bool writePage(int version, const QString &path)
{
    AirportPage page;
    page.icao = version == 0 ? QStringLiteral("LSZH") : QStringLiteral("EGLL");
    // The umlaut, and the <&> in the comment lines below, put characters through the writer that
    // need encoding or escaping.
    page.info = version == 0 ? QStringLiteral("Z\u00fcrich") : QStringLiteral("London Heathrow");
    page.country = QStringLiteral("Country %1").arg(version);
    page.freq = QStringLiteral("TWR 118.1\nGND 121.9");
    for (int i = 0; i < (version == 0 ? 20 : 2000); ++i)
        page.comment += QStringLiteral("Comment line %1 of version %2 <&>\n").arg(i).arg(version);
    page.images << QStringLiteral("airport/%1.png").arg(page.icao);
    return saveAirportPage(path, page);
}

// gps-wpt.csv as a waypoint download writes it: the transfer's waypoint
// lines converted, then written whole (what convertGpsWaypoints does after
// reading its file).
bool writeGpsWaypoints(int version, const QString &path)
{
    QByteArray wpt;
    // The counter is padded to five digits, WPT00000 onwards, so the lines keep one length and
    // their columns stay aligned.
    for (int i = 0; i < (version == 0 ? 3 : 3000); ++i)
        wpt += QStringLiteral("W  WPT%1        S33 52.1234 E151 12.3456                          v%2\n")
                   .arg(i, 5, 10, QLatin1Char('0'))
                   .arg(version)
                   .toLatin1();
    return writeWholeFile(path, gpsWaypointCsv(wpt));
}

} // namespace

// The match is exact and case-sensitive. On false, file is left untouched, so a caller must not
// use it then.
bool killFileFromName(const QString &name, KillFile &file)
{
    if (name == QLatin1String("settings"))
        file = KillFile::Settings;
    else if (name == QLatin1String("route"))
        file = KillFile::Route;
    else if (name == QLatin1String("page"))
        file = KillFile::Page;
    else if (name == QLatin1String("gpswpt"))
        file = KillFile::GpsWaypoints;
    else
        return false;
    return true;
}

bool writeKillFile(KillFile file, int version, const QString &path)
{
    switch (file) {
    case KillFile::Settings: return writeSettings(version, path);
    case KillFile::Route: return writeRoute(version, path);
    case KillFile::Page: return writePage(version, path);
    case KillFile::GpsWaypoints: return writeGpsWaypoints(version, path);
    }
    // Reached only for a value outside the enumeration; it is reported like a failed write.
    return false;
}
