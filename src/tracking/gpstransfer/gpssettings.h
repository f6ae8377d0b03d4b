#pragma once

#include <QString>

// The [GPS] section of velm.ini and the serial port of [Prefs], read when a
// transfer starts.
struct GpsSettings
{
    QString program = QStringLiteral("gpsbabel");   // Program: the GPSBabel executable
    QString format = QStringLiteral("garmin");      // Format: GPSBabel's input format
    // Device: empty selects the serial port of iSerialPort; "usb:" or a path
    // (a GPX file with Format "gpx") is used as it stands.
    QString device;
    int timeoutSeconds = 120;                       // TimeoutSeconds, held within 1..86400
    int serialPort = 1;                             // [Prefs] iSerialPort

    // Reads the settings file `iniPath`; missing keys keep the defaults
    // above, and so does an empty Program or Format.
    static GpsSettings read(const QString &iniPath);
};

// The device of serial port `port` (1 is the first): "/dev/ttyS<port-1>".
QString serialDevice(int port);

// The port tried after `port` failed: 2 after 1, else 1.
int otherSerialPort(int port);

// Writes [Prefs] iSerialPort = `port` to `iniPath`. False when the file
// cannot be written.
bool storeSerialPort(const QString &iniPath, int port);
