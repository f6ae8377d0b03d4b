#include "infohtml.h"

#include "airportpage.h"
#include "cinifile.h"
#include "htmlpagetext.h"
#include "magvar.h"
#include "waypointtable.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool writeWhole(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(encodeHtmlPage(text));
    return file.commit();
}

} // namespace

InfoHtml::InfoHtml(const QString &waypointFile, const QString &tempFolder, const QString &detailFile)
    : m_waypointFile(waypointFile)
    , m_tempFolder(tempFolder)
    , m_detailFile(detailFile)
{
}

QString InfoHtml::infoTempFolder()
{
    const QString temp = qEnvironmentVariable("TEMP");
    return temp.isEmpty() ? QDir::tempPath() : temp;
}

QString InfoHtml::defaultPagePath(const QString &tempFolder)
{
    return QStringLiteral("%1/%2").arg(tempFolder, QStringLiteral("default.html"));
}

bool InfoHtml::buildPage(const QString &icao)
{
    if (icao == QLatin1String("0") || !isPlainCode(icao)) {
        buildDefaultHtml();
        return false;
    }
    WaypointTable table;
    table.load(m_waypointFile);
    m_region.clear();
    m_country.clear();
    for (int i = 0; i < table.count(); ++i) {
        const WaypointRecord &record = table.record(i);
        if (record.icao == QLatin1String("_rgn"))
            m_region = record.info;
        else if (record.icao == QLatin1String("_cnt"))
            m_country = record.info;
        else if (record.icao == icao) {
            buildAirportHtml(icao, record);
            return true;
        }
    }
    buildDefaultHtml();
    return false;
}

void InfoHtml::buildAirportHtml(const QString &icao, const WaypointRecord &record)
{
    const QString position =
        positionText(record.lat, record.lon, record.elevation, MagneticVariation(record.lat, record.lon));
    std::printf("InfoHtml::buildAirportHtml - creating airport/%s.html\n", qPrintable(icao));
    std::fflush(stdout);
    if (!isPlainCode(icao))
        return;
    const QString path = QStringLiteral("airport/%1.html").arg(icao);
    if (QFileInfo::exists(path))
        return;
    writeWhole(path, generatedAirportPage(record.icao, record.info, m_country, m_region, position,
                                          readAirportDetails(m_detailFile, icao)));
}

bool InfoHtml::buildDefaultHtml()
{
    std::printf("InfoHtml::buildAirportHtml - creating %s/default.html for 0\n", qPrintable(m_tempFolder));
    std::fflush(stdout);
    return writeWhole(defaultPagePath(m_tempFolder),
                      QStringLiteral("<html>\n<body>\n    <b>\n      Default Information\n    </b>\n    <p>\n"
                                     "      No item is currently selected or no information\n"
                                     "      is available on the selected item.\n    </p>\n    <!--\n"
                                     "    <img src=\"velm_small_logo.png\" alt=\"velm logo\" width=\"185\" "
                                     "height=\"114\" name=\"Graphic1\">\n    -->\n  </body>\n</html>\n"));
}

QString positionText(double lat, double lon, double elevationFt, int variation)
{
    char text[128];
    std::snprintf(text, sizeof text, "%04.2f%c %05.2f%c <br>\n %ift (%i)", std::fabs(lat), lat > 0 ? 'N' : 'S',
                  std::fabs(lon), lon > 0 ? 'E' : 'W', static_cast<int>(elevationFt), variation);
    return QString::fromLatin1(text);
}

bool isReadablePage(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

QStringList infoPageCandidates(const QString &icao, const QString &settingsFile, const QString &workFolder)
{
    if (!isPlainCode(icao))
        return {};
    CIniFile ini(settingsFile);
    ini.Load();
    QStringList folders{QDir(workFolder).absolutePath() + QStringLiteral("/airport/")};
    for (int i = 1; i <= 3; ++i) {
        folders << ini.GetString(QStringLiteral("Initze"), QStringLiteral("szHtmlDataPath%1").arg(i),
                                 QStringLiteral("./airport/"))
                       .left(255);
    }
    QStringList candidates;
    for (const QString &folder : folders) {
        for (const char *ext : {"", ".html", ".htm"})
            candidates << folder + icao + QLatin1String(ext);
    }
    return candidates;
}

QString findInfoPage(const QString &icao, const QString &settingsFile, const QString &workFolder)
{
    for (const QString &candidate : infoPageCandidates(icao, settingsFile, workFolder)) {
        std::printf("trying  %s\n", qPrintable(candidate));
        if (isReadablePage(candidate)) {
            std::printf("found %s\n", qPrintable(candidate));
            std::fflush(stdout);
            return candidate;
        }
    }
    std::fflush(stdout);
    return {};
}
