#pragma once

#include <QString>

// The flight notification's remembered fields, section [FlightPlan] of the
// settings file.
struct FlightPlanSettings
{
    QString aircraftId = QStringLiteral("VH-ABC");
    QString aircraftType = QStringLiteral("PA28");
    QString initCruiseSpeed = QStringLiteral("N125");
    QString initCruiseLevel = QStringLiteral("A075");
    QString pilotInCommand = QStringLiteral("ZEBBLE");
    QString contactPhoneNumber = QStringLiteral("555 123 4567");
};

// The six keys of `settingsFile`; a missing file or key gives the default
// above.
FlightPlanSettings readFlightPlanSettings(const QString &settingsFile);
// Writes the six keys into `settingsFile`, keeping everything else; false
// when the file cannot be written (it is then left as it was), with the
// reason in `error` when given.
bool writeFlightPlanSettings(const QString &settingsFile, const FlightPlanSettings &values,
                             QString *error = nullptr);

// The notification client's folder, [FlightPlan] NotificationClientPath of
// `settingsFile`, when that folder exists; otherwise an empty text (the
// client is not installed).
QString notificationClientFolder(const QString &settingsFile);

// The folder that holds the program's html pages: [Initze] szAppRootPath
// (default ".") followed by "/html", cleaned as a path.
QString notificationHtmlFolder(const QString &settingsFile);
