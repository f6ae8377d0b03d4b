#pragma once

#include <QString>
#include <QStringList>

class QProcess;
class QUrl;

// Starts outside programs (editor, transfer helper, radar script). A program
// and its arguments are passed as they are, never through a shell, so no
// argument can change what is run.
class Runner
{
public:
    virtual ~Runner();

    // Starts the program and returns at once. False when it could not be
    // started (not found, not executable).
    virtual bool start(const QString &program, const QStringList &arguments);

    // Runs the program to its end (at most timeoutMs; -1 waits without
    // limit) and returns its exit code, or -1 when it could not be started,
    // crashed or timed out (it is then killed).
    virtual int run(const QString &program, const QStringList &arguments, int timeoutMs = -1);

    // Starts `process` (owned by the caller, its signals already connected)
    // on the program and returns at once; the process reports through its
    // own signals, a program that cannot be started through errorOccurred.
    virtual void startChild(QProcess &process, const QString &program, const QStringList &arguments);

    // Opens a document or web address with the desktop's viewer for it
    // (xdg-open). False when the opener could not be started.
    virtual bool openUrl(const QUrl &url);
};
