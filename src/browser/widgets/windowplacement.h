#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// Where the program's new browser windows open: centred on the main window
// at the size the pilot last left one at ([Initze] BrowserWidth and
// BrowserHeight of the settings file), else at kDefaultBrowserSize.

// The size a browser window shows a log or the flight notification form
// at before the pilot chose another (pixels).
inline constexpr QSize kDefaultBrowserSize(1000, 800);

// The geometry of a window of `size` centred on `anchor` (the main
// window's frame; an empty rectangle centres it on `available`), made no
// larger than `available` and moved inside it.
QRect centredWindowGeometry(const QSize &size, const QRect &anchor, const QRect &available);

// The size remembered in `settingsFile`; kDefaultBrowserSize when none is
// (or a remembered width or height is under 200).
QSize rememberedBrowserSize(const QString &settingsFile);
// Remembers `size` in `settingsFile`; false when the file cannot be
// written (the size is then not remembered).
bool rememberBrowserSize(const QString &settingsFile, const QSize &size);

// The window a new browser window centres on: the active window when it is
// a visible one other than `except`, else the largest visible top-level
// window other than `except`; nullptr when there is none.
QWidget *mainWindowFor(const QWidget *except);
