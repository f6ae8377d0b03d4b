#pragma once

#include <QString>

// Where Live GPS finds gpsd: section [GPS] of velm.ini.
struct LiveGpsSettings
{
    QString host = QStringLiteral("localhost");   // LiveHost: gpsd's host name or address
    int port = 2947;                              // LivePort: gpsd's TCP port, 1..65535

    // Reads the settings file `iniPath`; a missing or empty LiveHost and a
    // LivePort out of range keep the defaults above.
    static LiveGpsSettings read(const QString &iniPath);
};
