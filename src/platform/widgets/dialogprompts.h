#pragma once

#include "prompts.h"

// The real prompts: the toolkit's modal message boxes and file dialogs.
class DialogPrompts : public Prompts
{
public:
    int message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                const QStringList &buttons, int defaultButton = 0, int escapeButton = -1) override;
    QString openFileName(QObject *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QObject *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
};
