#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;

// The trip kit's form: "Current Window", "Trip Kit" and, in a raised
// frame, the kit's five documents and "Print background fill", above OK
// and Cancel. OK accepts, Cancel rejects. Widgets are public, named as
// their object names, for the dialog built on the form.
class uiTripKitDlg : public QDialog
{
    Q_OBJECT

public:
    // `name` is the object name ("uiTripKitDlg" when empty).
    explicit uiTripKitDlg(QWidget *parent = nullptr, const QString &name = QString(), bool modal = false,
                          Qt::WindowFlags flags = {});

    QCheckBox *cbMapwin;
    QCheckBox *cbTripKit;
    QFrame *frame3;
    QCheckBox *cbRouteFull;
    QCheckBox *cbRouteLegs;
    QCheckBox *cbFlightLog;
    QCheckBox *cbPlanningLog;
    QCheckBox *cbMassBalance;
    QCheckBox *cbPrintBackground;
    QPushButton *buttonOk;
    QPushButton *buttonCancel;

public slots:
    // Caption "Trip Kit" and the texts of the boxes and buttons.
    virtual void languageChange();
    // Runs when "Trip Kit" is toggled; the form itself does nothing.
    virtual void tripkit_toggle();
};
