#pragma once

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
