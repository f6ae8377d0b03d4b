#include "gpstestsupport.h"

#include "cinifile.h"

#include <QDir>
#include <QFile>
#include <QProcess>

QString gpsFixture(const QString &name)
{
    return QStringLiteral(VELM_GPS_DATA "/") + name;
}

QString writeScript(const QString &name, const QByteArray &body)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write("#!/bin/sh\n" + body);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return QDir::current().absoluteFilePath(name);
}

int runHelper(const QStringList &arguments, QByteArray *err)
{
    QProcess p;
    p.start(QStringLiteral(VELM_GPS_HELPER), arguments);
    // A wait that fails means the program did not start or ran past 60 seconds; both give -1, as a
    // crash does below.
    if (!p.waitForFinished(60000))
        return -1;
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setIni(const QString &section, const QString &key, const QString &value)
{
    CIniFile ini(QStringLiteral("velm.ini"));
    // Loading first lets keys set by earlier calls, such as Format before Device, go into the same
    // Save.
    ini.Load();
    ini.SetString(section, key, value);
    ini.Save();
}

QByteArray twoTracksG7t()
{
    // Altitudes: 100.5 m is 329.7 ft, 3048 m exactly 10000 ft, -10 m
    // -32.8 ft; fractions drop toward zero. 2 January 2005 was a Sunday,
    // 16 December 2026 a Wednesday. A fix without a time has a blank time
    // field, which the import leaves out and counts.
    return "N  FIRST\n"
           "T  S33 52.1234 W151 12.3456 Sun Jan 02 03:04:05 2005    329\n"
           "T  S33 30.0000 W151 15.0000 Sun Jan 02 03:05:06 2005  10000\n"
           "N  SECOND\n"
           "T  N48 00.0000 E008 30.0000 Wed Dec 16 13:49:29 2026    -32\n"
           "T  N00 30.0000 E180 00.0000                               0\n";
}

QString writeStandInBabel(const QByteArray &failing, const QString &gpx)
{
    // The pattern stands unquoted in the case branch, so "*" matches each device. The device is
    // noted before that branch, so failing ones are listed too.
    return writeScript(QStringLiteral("babel.sh"),
                       "dev=''; prev=''\n"
                       "for a in \"$@\"; do [ \"$prev\" = -f ] && dev=\"$a\"; prev=\"$a\"; done\n"
                       "echo \"$dev\" >> tried.txt\n"
                       "case \"$dev\" in " + failing + ") echo \"no answer on $dev\" >&2; exit 1;; esac\n"
                       "cat '" + gpx.toLocal8Bit() + "'\n");
}

QString writeEndlessBabel()
{
    // exec keeps the shell's process id, so babel.pid names the sleeping process itself.
    return writeScript(QStringLiteral("endless.sh"), "echo $$ > babel.pid\nexec sleep 600\n");
}

QStringList triedDevices()
{
    return QString::fromLocal8Bit(fileBytes(QStringLiteral("tried.txt"))).split('\n', Qt::SkipEmptyParts);
}

bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The command name stands in parentheses and may hold a ")" itself, hence the last one. In "12
    // (sleep) Z" it is at 9 and the state letter at 11.
    const int close = text.lastIndexOf(')');
    return close >= 0 && text.mid(close + 2, 1) == "Z";
}
