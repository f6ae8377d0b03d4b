#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A fixture file of tests/gps/data.
QString gpsFixture(const QString &name);
// Writes an executable shell script `name` into the current directory and
// returns its absolute path.
QString writeScript(const QString &name, const QByteArray &body);
// Runs the real velmora-gps in the current directory; its exit status, and
// its error output in `err` when given.
int runHelper(const QStringList &arguments, QByteArray *err = nullptr);
// The whole content of a file of the current directory (empty when none).
QByteArray fileBytes(const QString &name);
// The track file velmora-gps writes for data/two-tracks.gpx.
QByteArray twoTracksG7t();
// A stand-in for GPSBabel, written into the current directory: it notes
// each device it is asked for (after "-f") in tried.txt, fails with
// "no answer on <device>" on standard error for the devices matching the
// shell pattern `failing`, and otherwise prints the GPX file `gpx`.
QString writeStandInBabel(const QByteArray &failing, const QString &gpx);
// A stand-in for GPSBabel that writes its process id to babel.pid and
// never ends.
QString writeEndlessBabel();
// The devices the stand-in was asked for, in order.
QStringList triedDevices();
// The process has ended (gone, or a zombie nobody reaped).
bool processGone(qint64 pid);
// Writes [GPS] and [Prefs] keys into velm.ini of the current directory.
void setIni(const QString &section, const QString &key, const QString &value);

int RunGpsFileTests(int argc, char **argv);
int RunGpsTransferTests(int argc, char **argv);
int RunGpsCommandsTests(int argc, char **argv);
int RunGpsWindowTests(int argc, char **argv);
