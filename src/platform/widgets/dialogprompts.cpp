#include "dialogprompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVector>

namespace {

QWidget *asWidget(QObject *parent)
{
    return qobject_cast<QWidget *>(parent);
}

QMessageBox::Icon iconFor(Prompts::Kind kind)
{
    switch (kind) {
    case Prompts::Kind::Warning:
        return QMessageBox::Warning;
    case Prompts::Kind::Critical:
        return QMessageBox::Critical;
    case Prompts::Kind::Question:
        return QMessageBox::Question;
    case Prompts::Kind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

int DialogPrompts::message(Kind kind, QObject *parent, const QString &caption, const QString &text,
                           const QStringList &buttons, int defaultButton, int escapeButton)
{
    QMessageBox box(iconFor(kind), caption, text, QMessageBox::NoButton, asWidget(parent));
    QVector<QAbstractButton *> added;
    for (const QString &label : buttons)
        added.append(box.addButton(label, QMessageBox::ActionRole));
    if (defaultButton >= 0 && defaultButton < added.size())
        box.setDefaultButton(static_cast<QPushButton *>(added.at(defaultButton)));
    if (escapeButton >= 0 && escapeButton < added.size())
        box.setEscapeButton(added.at(escapeButton));
    box.exec();
    return added.indexOf(box.clickedButton());
}

QString DialogPrompts::openFileName(QObject *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return QFileDialog::getOpenFileName(asWidget(parent), caption, dir, filter);
}

QString DialogPrompts::saveFileName(QObject *parent, const QString &caption, const QString &dir,
                                    const QString &filter)
{
    return QFileDialog::getSaveFileName(asWidget(parent), caption, dir, filter);
}

bool DialogPrompts::pageSetup(QObject *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, asWidget(parent));
    return dialog.exec() == QDialog::Accepted;
}

bool DialogPrompts::printSetup(QObject *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, asWidget(parent));
    return dialog.exec() == QDialog::Accepted;
}

bool DialogPrompts::printPreview(QObject *parent, QPrinter &printer,
                                 const std::function<void(QPrinter &)> &paint)
{
    QPrintPreviewDialog dialog(&printer, asWidget(parent));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter *pages) { paint(*pages); });
    return dialog.exec() == QDialog::Accepted;
}
