/*
 * Reads the receiver settings from the ini file and stores the serial port back, with the defaults
 * of GpsSettings as fallbacks.
 */
#include "gpssettings.h"

#include "cinifile.h"

#include <algorithm>

namespace {
const QString kGps = QStringLiteral("GPS");
const QString kPrefs = QStringLiteral("Prefs");
const QString kSerialPort = QStringLiteral("iSerialPort");
} // namespace

GpsSettings GpsSettings::read(const QString &iniPath)
{
    CIniFile ini(iniPath);
    ini.Load();
    GpsSettings s;
    s.program = ini.GetString(kGps, QStringLiteral("Program"), s.program).trimmed();
    // A key that is present but blank gets past the fallback given to GetString, so the default is
    // put back here.
    if (s.program.isEmpty())
        s.program = GpsSettings().program;
    s.format = ini.GetString(kGps, QStringLiteral("Format"), s.format).trimmed();
    if (s.format.isEmpty())
        s.format = GpsSettings().format;
    s.device = ini.GetString(kGps, QStringLiteral("Device"), QString()).trimmed();
    // GpsTransfer multiplies this by 1000 for its timer; the upper limit gives 86400000, which
    // still fits an int.
    s.timeoutSeconds = std::clamp(ini.GetInt(kGps, QStringLiteral("TimeoutSeconds"), s.timeoutSeconds), 1, 86400);
    s.serialPort = ini.GetInt(kPrefs, kSerialPort, 1);
    return s;
}

QString serialDevice(int port)
{
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

int otherSerialPort(int port)
{
    return port == 1 ? 2 : 1;
}

bool storeSerialPort(const QString &iniPath, int port)
{
    CIniFile ini(iniPath);
    ini.Load();
    ini.SetInt(kPrefs, kSerialPort, port);
    return ini.Save();
}
