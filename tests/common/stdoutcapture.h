#pragma once

#include <QByteArray>
#include <QTemporaryFile>

// Collects what is written to standard output (the file descriptor, so
// printf and std::cout alike) while it lives.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture &) = delete;
    StdoutCapture &operator=(const StdoutCapture &) = delete;

    // Restores standard output and returns what was written until now;
    // later calls return the same text.
    QByteArray finish();

private:
    QTemporaryFile m_file;
    int m_saved = -1;
    QByteArray m_text;
};
