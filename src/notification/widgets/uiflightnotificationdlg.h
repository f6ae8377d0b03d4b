#pragma once

#include "flightplansettings.h"
#include "notificationform.h"
#include "routeprefill.h"

#include <QDialog>
#include <QStringList>

#include <utility>
#include <vector>

class Prompts;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The "ICAO Flight Notification" form: tabs General, Route, Other and
// Supp, the "Anti Alias" check box and the buttons "NAIPS", "Produce"
// (printSlot) and "Dismiss" (reject). Every field has the object name the
// notification's texts are known by (AircraftId, atsRoute_0, DTG, ...).
// Messages and the save dialog go through `prompts`, which must outlive
// the form.
class uiFlightNotificationDlg : public QDialog
{
    Q_OBJECT

public:
    // `name` is the object name ("uiFlightNotificationDlg" when empty).
    // The form starts 631 x 373 pixels or at its minimum size, whichever
    // is larger; "NAIPS" starts disabled (see setClientFolder).
    uiFlightNotificationDlg(Prompts &prompts, QWidget *parent = nullptr, const QString &name = QString(),
                            bool modal = false, Qt::WindowFlags flags = {});

    // The notification client's folder; "NAIPS" is enabled only when it is
    // not empty. The save dialog starts at "<folder>/details/velm.dtl".
    void setClientFolder(const QString &folder);
    // The folder of the blank pictures and of the filled-in one ("." + "/html"
    // by default).
    void setHtmlFolder(const QString &folder);
    // The six remembered fields.
    void setFlightPlanSettings(const FlightPlanSettings &values);
    FlightPlanSettings flightPlanSettings() const;
    // Departure, destination (also DEP/, DEST/ and the SARTIME place), total
    // EET and the route rows from the planned route; the number of route
    // waypoints decides which segments the details file holds.
    void applyRoutePrefill(const RoutePrefill &prefill);
    // Everything on the form as texts.
    NotificationForm values() const;

public slots:
    // "Produce": draws the form onto the blank picture and saves the
    // filled-in one, then accepts the form. A blank picture that cannot be
    // read or a picture that cannot be saved is reported and the form
    // stays open; route or other-information text that was not printed is
    // named in a warning before the form is accepted.
    void printSlot();
    // "NAIPS": asks where to save the details file (filter "*.dtl") and
    // writes it; a file that cannot be written is reported. The form stays
    // open.
    void naipsSlot();
    // Sets every caption, label, choice list, initial text and input mask.
    void languageChange();

private:
    QWidget *buildGeneral();
    QWidget *buildRoute();
    QWidget *buildOther();
    QWidget *buildSupp();
    QLineEdit *lineEdit(QWidget *parent, const char *name);
    QLineEdit *timeEdit(QWidget *parent, const char *name);
    QComboBox *comboBox(QWidget *parent, const char *name, std::vector<const char *> choices);
    QCheckBox *checkBox(QWidget *parent, const char *name, const char *text);
    QLabel *label(QWidget *parent, const char *text);
    QGroupBox *groupBox(QWidget *parent, const char *title);
    // A labelled field in `grid` at row `row`, label in column `column`,
    // the field spanning `span` columns after it.
    void addField(QGridLayout *grid, int row, int column, const char *text, QWidget *field, int span = 1);
    void warn(const QString &text);

    QString text(const char *name) const;
    QString comboText(const char *name) const;
    bool checked(const char *name) const;

    Prompts &m_prompts;
    QString m_clientFolder;
    QString m_htmlFolder = QStringLiteral("html");
    int m_waypointRows = 0;
    QTabWidget *m_tabs = nullptr;
    QPushButton *m_naips = nullptr;
    std::vector<std::pair<QObject *, const char *>> m_captions;
    std::vector<std::pair<QComboBox *, std::vector<const char *>>> m_choices;
    std::vector<QLineEdit *> m_timeEdits;
};
