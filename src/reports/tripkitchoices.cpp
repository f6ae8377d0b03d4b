#include "tripkitchoices.h"

#include "cinifile.h"

#include <array>
#include <utility>

namespace {

const QString kSection = QStringLiteral("TripKit");

// The stored boxes and their keys, in the order the dialog shows them.
std::array<std::pair<const char *, bool TripKitChoices::*>, 7> storedBoxes()
{
    return {{{"bTripKit", &TripKitChoices::tripKit},
             {"bRouteFull", &TripKitChoices::routeFull},
             {"bRouteLegs", &TripKitChoices::routeLegs},
             {"bFlightLog", &TripKitChoices::flightLog},
             {"bPlanningLog", &TripKitChoices::planningLog},
             {"bMassBalance", &TripKitChoices::massBalance},
             {"bPrintBackground", &TripKitChoices::printBackground}}};
}

} // namespace

TripKitChoices TripKitChoices::load(const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    TripKitChoices c;
    for (const auto &[key, box] : storedBoxes())
        c.*box = ini.GetInt(kSection, QString::fromLatin1(key), 0) != 0;
    return c;
}

bool TripKitChoices::save(const QString &settingsFile, QString *error) const
{
    CIniFile ini(settingsFile);
    ini.Load();
    for (const auto &[key, box] : storedBoxes())
        ini.SetInt(kSection, QString::fromLatin1(key), this->*box ? 1 : 0);
    if (ini.Save())
        return true;
    if (error)
        *error = ini.ErrorString();
    return false;
}
