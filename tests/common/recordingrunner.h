#pragma once

#include "runner.h"

#include <QList>
#include <QPair>

// Records the programs it is asked to start instead of starting them.
class RecordingRunner : public Runner
{
public:
    using Call = QPair<QString, QStringList>;

    bool start(const QString &program, const QStringList &arguments) override;
    int run(const QString &program, const QStringList &arguments, int timeoutMs = -1) override;

    QList<Call> calls;
    int exitCode = 0;
};
