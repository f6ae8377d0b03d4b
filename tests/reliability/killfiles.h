#pragma once

#include <QString>

// The files the kill tests write while the writer is killed, each with the
// program's own writer, in two versions of different lengths.
enum class KillFile { Settings, Route, Page, GpsWaypoints };

// "settings", "route", "page" or "gpswpt"; false for any other name.
bool killFileFromName(const QString &name, KillFile &file);

// Writes version `version` (0 or 1) of `file` to `path`; false when the
// writer failed.
bool writeKillFile(KillFile file, int version, const QString &path);
