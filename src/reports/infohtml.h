#pragma once

#include <QString>

struct WaypointRecord;

// Builds the information page of one code from the waypoint file and the
// airport detail file (see AirportDetails): the
// generated page "airport/<code>.html" (relative to the working folder)
// for a waypoint of the file, the default page "<temp>/default.html"
// otherwise. Short-lived: the waypoint table is loaded for one buildPage
// and released when it returns.
class InfoHtml
{
public:
    // `waypointFile` is read by buildPage ("wpt.csv" in the program);
    // `tempFolder` receives the default page (see infoTempFolder);
    // `detailFile` adds runways and frequencies to a generated page when it
    // exists ("aptdetail.csv" in the program).
    explicit InfoHtml(const QString &waypointFile = QStringLiteral("wpt.csv"),
                      const QString &tempFolder = infoTempFolder(),
                      const QString &detailFile = QStringLiteral("aptdetail.csv"));

    // True when a waypoint with exactly this code exists and its generated
    // page is (or already was) written; false after writing the default
    // page (code "0", a code that is not a plain code, a code not in the
    // file, a missing file).
    bool buildPage(const QString &icao);
    // Writes the generated page of `record` unless "airport/<code>.html"
    // already exists (a page is never overwritten). A missing or read-only
    // "airport" folder, or a code that is not a plain code, writes nothing.
    void buildAirportHtml(const QString &icao, const WaypointRecord &record);
    // Writes the default page "<temp>/default.html", replacing any earlier
    // one. False when it cannot be written.
    bool buildDefaultHtml();

    // The folder of the default page: TEMP when set and not empty,
    // otherwise the system's temporary folder.
    static QString infoTempFolder();
    // The default page's path in `tempFolder`.
    static QString defaultPagePath(const QString &tempFolder = infoTempFolder());

private:
    QString m_waypointFile;
    QString m_tempFolder;
    QString m_detailFile;
    QString m_region;   // name of the last "_rgn" record passed
    QString m_country;  // name of the last "_cnt" record passed
};

// The position text of a generated page: "%04.2f%c %05.2f%c <br>\n %ift (%i)"
// with |lat| and "N" (lat > 0) or "S", |lon| and "E" (lon > 0) or "W", the
// elevation in feet truncated toward zero and `variation` (whole degrees,
// west positive). Degrees are decimal, north and east positive.
QString positionText(double lat, double lon, double elevationFt, int variation);

// Whether `path` is a regular file this program can read: a folder, a
// missing or unreadable file gives false.
bool isReadablePage(const QString &path);

// The twelve places looked at for a code's page, in order: folders 0 to 3
// (0: `workFolder` + "/airport/"; 1 to 3: [Initze] szHtmlDataPath1..3 of
// `settingsFile`, default "./airport/", at most 255 characters each, used
// as a prefix) each with the extensions "", ".html", ".htm". Empty for a
// code that is not a plain code.
QStringList infoPageCandidates(const QString &icao, const QString &settingsFile, const QString &workFolder);

// The first candidate that isReadablePage, printing "trying  <path>" for
// each one looked at and "found <path>" for the one taken; empty when none.
QString findInfoPage(const QString &icao, const QString &settingsFile, const QString &workFolder);
