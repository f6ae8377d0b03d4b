#include "tripkit.h"

#include <QCheckBox>

TripKit::TripKit(const QString &settingsFile, QWidget *parent, const QString &name, bool modal,
                 Qt::WindowFlags flags)
    : uiTripKitDlg(parent, name, modal, flags)
    , m_settingsFile(settingsFile)
{
    const TripKitChoices c = TripKitChoices::load(m_settingsFile);
    cbTripKit->setChecked(c.tripKit);
    cbRouteFull->setChecked(c.routeFull);
    cbRouteLegs->setChecked(c.routeLegs);
    cbFlightLog->setChecked(c.flightLog);
    cbPlanningLog->setChecked(c.planningLog);
    cbMassBalance->setChecked(c.massBalance);
    cbPrintBackground->setChecked(c.printBackground);
    tripkit_toggle();
}

TripKitChoices TripKit::choices() const
{
    TripKitChoices c;
    c.currentWindow = cbMapwin->isChecked();
    c.tripKit = cbTripKit->isChecked();
    c.routeFull = cbRouteFull->isChecked();
    c.routeLegs = cbRouteLegs->isChecked();
    c.flightLog = cbFlightLog->isChecked();
    c.planningLog = cbPlanningLog->isChecked();
    c.massBalance = cbMassBalance->isChecked();
    c.printBackground = cbPrintBackground->isChecked();
    return c;
}

void TripKit::done(int result)
{
    m_saveError.clear();
    choices().save(m_settingsFile, &m_saveError);
    uiTripKitDlg::done(result);
}

void TripKit::tripkit_toggle()
{
    const bool on = cbTripKit->isChecked();
    for (QCheckBox *b : {cbRouteFull, cbRouteLegs, cbFlightLog, cbPlanningLog, cbMassBalance})
        b->setEnabled(on);
}
