#pragma once

#include <QLineEdit>

// A line edit that tells when it gains and loses the keyboard focus. It
// emits focusIn() after gaining it and focusOut() after losing it, always,
// whatever the reason. When the focus is lost for another reason than a
// popup or a change of active window and the text has been edited since
// the last such loss, it writes "QLineEditSubClass::focusOutEvent - focus
// lost" to standard output. Keys are handled as in a plain line edit.
class QLineEditSubClass : public QLineEdit
{
    Q_OBJECT

public:
    explicit QLineEditSubClass(QWidget *parent = nullptr, const QString &name = QString());

signals:
    void focusIn();
    void focusOut();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
