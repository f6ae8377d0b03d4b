#include "qlineeditsubclass.h"

#include <QFocusEvent>

#include <cstdio>

QLineEditSubClass::QLineEditSubClass(QWidget *parent, const QString &name)
    : QLineEdit(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
}

void QLineEditSubClass::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit focusIn();
}

void QLineEditSubClass::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && isModified()) {
        std::printf("QLineEditSubClass::focusOutEvent - focus lost\n");
        std::fflush(stdout);
        setModified(false);
    }
    QLineEdit::focusOutEvent(event);
    emit focusOut();
}
