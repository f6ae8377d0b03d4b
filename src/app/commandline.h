#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QTextStream;

// What the command line asks for. Options: "-f file" opens a route file,
// "-s n" chooses the widget style, "-h", "-?", "--h", "--?" print the usage.
struct CommandLine
{
    QString routeFile;   // empty: none
    int style = -1;      // 0..4 choose a style; anything else keeps the platform's
    bool help = false;

    // Examines every argument (the program name included), echoing each on a
    // line of its own to `echo`. "-f" and "-s" take the element that follows
    // (which is still examined in its own right); as the last argument they
    // are ignored. Parsing stops at a help option. `style` starts as the
    // settings value.
    static CommandLine parse(const QStringList &arguments, int style, QTextStream &echo);
};

// The maker's two notice lines, joined by a newline.
QString makerNotice();
// The lines printed at every start.
QString bannerText();
// The usage text printed for a help option (no newline at its end).
QString usageText();
// Leading decimal digits of `text` as a number; 0 when there are none.
int leadingNumber(const QString &text);

// What "velmora --headless" is asked to write (see headless.h).
struct HeadlessOptions
{
    QString routeFile;              // "-f file": the route file (*.vrt), required
    QString outputFolder = ".";     // "-o folder": where the files go; must exist
    QSize chartSize{1600, 1200};    // "--size WxH": chart in pixels, 16 to 10000 each
    int magnification = 0;          // "--mag n": 1..15; 0 frames the route
    bool chartPdf = false;          // "--chart pdf" (default "png")
    QString importFile;             // "--import FILE": a track file to import first
    QString logbookFile;            // "--logbook OUT.csv": where the logbook goes

    // True when `arguments` (the program name first) ask for the headless
    // run: one of them is "--headless".
    static bool requested(const QStringList &arguments);
    // Reads the options after the program name; "--headless" itself is
    // passed over. An unknown option, a missing or malformed value, or
    // none of "-f", "--import" and "--logbook" gives false with `error`
    // saying which.
    static bool parse(const QStringList &arguments, HeadlessOptions &options, QString &error);
};

// The usage text of the headless run.
QString headlessUsageText();
