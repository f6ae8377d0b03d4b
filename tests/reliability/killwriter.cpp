// Writes versions 0 and 1 of one file in turn, for ever, with the
// program's own writer, so that a test can kill it at any moment.
// Usage: velm_killwriter settings|route|page|gpswpt PATH. Prints "ready" on
// standard error once both versions were written.

#include "killfiles.h"

#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    KillFile file;
    if (argc != 3 || !killFileFromName(QString::fromLatin1(argv[1]), file)) {
        std::fprintf(stderr, "usage: velm_killwriter settings|route|page|gpswpt PATH\n");
        return 2;
    }
    const QString path = QFile::decodeName(argv[2]);
    for (bool first = true;; first = false) {
        for (int version = 0; version < 2; ++version) {
            if (!writeKillFile(file, version, path)) {
                std::fprintf(stderr, "cannot write %s\n", argv[2]);
                return 1;
            }
        }
        if (first)
            std::fprintf(stderr, "ready\n");
    }
}
