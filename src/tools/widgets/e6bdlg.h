#pragma once

#include <QDialog>

class E6BFaceWidget;
class QButtonGroup;

// The E6B computer: the face (E6BFaceWidget) over a row with the radio
// buttons "10" (id 0, checked) and "60" (id 1) in the group "radiogroup",
// which choose where the inner scale is held while it is dragged, and the
// "Dismiss" button that closes the dialog. Built at 638 by 440 pixels with
// a size grip.
class E6BDlg : public QDialog
{
    Q_OBJECT

public:
    E6BDlg(QWidget *parent = nullptr, const QString &name = QString(), bool modal = true);

    E6BFaceWidget *face() const { return m_face; }

private slots:
    // Prints "Radio button #<id> clicked"; id 0 sets the face's offset to
    // 0, id 1 to 80; other ids change nothing.
    void radioButtonClicked(int id);

private:
    E6BFaceWidget *m_face;
    QButtonGroup *m_radios;
};
