/*
 * Overlays the defaults with valid settings from the ini file: a blank LiveHost leaves localhost,
 * and a LivePort of 0 or 70000 leaves 2947.
 */
#include "livegpssettings.h"

#include "cinifile.h"

namespace {
const QString kGps = QStringLiteral("GPS");
} // namespace

LiveGpsSettings LiveGpsSettings::read(const QString &iniPath)
{
    CIniFile ini(iniPath);
    ini.Load();
    LiveGpsSettings s;
    const QString host = ini.GetString(kGps, QStringLiteral("LiveHost"), s.host).trimmed();
    if (!host.isEmpty())
        s.host = host;
    const int port = ini.GetInt(kGps, QStringLiteral("LivePort"), s.port);
    if (port >= 1 && port <= 65535)
        s.port = port;
    return s;
}
