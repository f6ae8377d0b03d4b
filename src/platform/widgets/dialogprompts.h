#pragma once

#include "prompts.h"

// The real prompts: the toolkit's modal message boxes, file dialogs and
// printer dialogs.
class DialogPrompts : public Prompts
{
public:
    int message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                const QStringList &buttons, int defaultButton = 0, int escapeButton = -1) override;
    QString openFileName(QObject *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QObject *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    bool pageSetup(QObject *parent, QPrinter &printer) override;
    bool printSetup(QObject *parent, QPrinter &printer) override;
    bool printPreview(QObject *parent, QPrinter &printer,
                      const std::function<void(QPrinter &)> &paint) override;
};
