/*
 * Reads and writes the notification's settings through CIniFile, loading the file anew on each
 * call, so no state is kept in between. One table, kKeys, ties key names to struct fields and
 * drives both reading and writing of the remembered fields.
 */
#include "flightplansettings.h"

#include "cinifile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("FlightPlan");

struct Key
{
    const char *name;
    QString FlightPlanSettings::*field;
};

// A field without a row here is neither read nor saved.
const Key kKeys[] = {
    {"AircraftId", &FlightPlanSettings::aircraftId},
    {"AircraftType", &FlightPlanSettings::aircraftType},
    {"InitCruiseSpeed", &FlightPlanSettings::initCruiseSpeed},
    {"InitCruiseLevel", &FlightPlanSettings::initCruiseLevel},
    {"PilotInCommand", &FlightPlanSettings::pilotInCommand},
    {"ContactPhoneNumber", &FlightPlanSettings::contactPhoneNumber},
};

} // namespace

FlightPlanSettings readFlightPlanSettings(const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    // The struct starts with its defaults, and each field's current value is passed as the
    // fallback for its own key.
    FlightPlanSettings values;
    for (const Key &key : kKeys)
        values.*key.field = ini.GetString(kSection, QLatin1String(key.name), values.*key.field);
    return values;
}

bool writeFlightPlanSettings(const QString &settingsFile, const FlightPlanSettings &values, QString *error)
{
    CIniFile ini(settingsFile);
    // Loaded first so that Save() writes the other entries back along with the six keys.
    ini.Load();
    for (const Key &key : kKeys)
        ini.SetString(kSection, QLatin1String(key.name), values.*key.field);
    if (ini.Save())
        return true;
    if (error)
        *error = ini.ErrorString();
    return false;
}

QString notificationClientFolder(const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    const QString folder = ini.GetString(kSection, QStringLiteral("NotificationClientPath"), QString());
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString notificationHtmlFolder(const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    const QString root = ini.GetString(QStringLiteral("Initze"), QStringLiteral("szAppRootPath"), QStringLiteral("."));
    // The default root "." gives "./html", which is cleaned to "html".
    return QDir::cleanPath(root + QStringLiteral("/html"));
}
