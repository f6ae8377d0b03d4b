#include "aircraftfile.h"

#include "cinifile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kLoadingSheet = QStringLiteral("LoadingSheet");
const QString kEnvelope = QStringLiteral("CGEnvelope");

// Value i of a numbered section, cut to 255 characters; empty when missing.
QString numberedValue(const CIniFile &file, const QString &section, int i, bool *cut)
{
    QString value = file.GetString(section, QString::number(i), QString());
    if (value.size() > AircraftDefinition::kMaxValueLength) {
        value.truncate(AircraftDefinition::kMaxValueLength);
        *cut = true;
    }
    return value;
}

AircraftStation stationOf(const QString &value)
{
    const QStringList fields = value.split(QLatin1Char(','));
    AircraftStation s;
    s.name = fields.value(0).trimmed();
    s.arm = fields.value(1).trimmed();
    s.maxWeight = fields.value(2).trimmed();
    return s;
}

EnvelopeValue envelopeValueOf(const QString &value)
{
    // Consecutive commas count as one separator; leading ones are skipped.
    const QStringList fields = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    EnvelopeValue v;
    if (fields.size() >= 2) {
        v.arm = ParseLeadingDouble(fields[0]);
        v.weight = ParseLeadingDouble(fields[1]);
        v.hasPosition = true;
    }
    return v;
}

} // namespace

QVector<QPointF> AircraftDefinition::envelopePolygon() const
{
    QVector<QPointF> points;
    for (const EnvelopeValue &v : envelope) {
        if (v.hasPosition)
            points.append(QPointF(v.arm, v.weight));
    }
    return points;
}

bool AircraftDefinition::operator==(const AircraftDefinition &o) const
{
    return path == o.path && fileRead == o.fileRead && name == o.name && units == o.units
           && stations == o.stations && tooManyStations == o.tooManyStations && fuelStation == o.fuelStation
           && envelope == o.envelope && tooManyEnvelopePoints == o.tooManyEnvelopePoints
           && valueCut == o.valueCut && tas == o.tas && fuelFlow == o.fuelFlow;
}

AircraftDefinition readAircraftFile(const QString &path)
{
    AircraftDefinition ad;
    ad.path = path;
    if (path.isEmpty())
        return ad;
    CIniFile file(path);
    ad.fileRead = file.Load();

    ad.name = file.GetString(QStringLiteral("Options"), QStringLiteral("Name"), QString());
    ad.units = file.GetInt(QStringLiteral("Options"), QStringLiteral("Units"), 1);

    for (int i = 0;; ++i) {
        const QString value = numberedValue(file, kLoadingSheet, i, &ad.valueCut);
        if (value.isEmpty())
            break;
        if (i == AircraftDefinition::kMaxStations) {
            ad.tooManyStations = true;
            break;
        }
        ad.stations.append(stationOf(value));
        if (value.contains(QLatin1String("FUEL"), Qt::CaseInsensitive))
            ad.fuelStation = i;
    }

    for (int i = 0;; ++i) {
        const QString value = numberedValue(file, kEnvelope, i, &ad.valueCut);
        if (value.isEmpty())
            break;
        if (i == AircraftDefinition::kMaxEnvelopePoints) {
            ad.tooManyEnvelopePoints = true;
            break;
        }
        ad.envelope.append(envelopeValueOf(value));
    }

    ad.tas = file.GetInt(QStringLiteral("Performance"), QStringLiteral("TAS"), 999);
    ad.fuelFlow = file.GetInt(QStringLiteral("Performance"), QStringLiteral("FuelFlow"), 999);
    return ad;
}

namespace {

// Aircraft chosen in this run that their settings file could not keep, by
// the settings file's absolute path.
QHash<QString, QString> &unsavedChoices()
{
    static QHash<QString, QString> choices;
    return choices;
}

QString choiceKey(const QString &settingsFile)
{
    return QFileInfo(settingsFile).absoluteFilePath();
}

} // namespace

QString currentAircraftFile(const QString &settingsFile)
{
    const auto unsaved = unsavedChoices().constFind(choiceKey(settingsFile));
    if (unsaved != unsavedChoices().constEnd())
        return unsaved.value();
    CIniFile settings(settingsFile);
    settings.Load();
    const QString section = QStringLiteral("Prefs");
    const QString key = QStringLiteral("LastUsedAd");
    if (settings.KeyIndex(settings.SectionIndex(section), key) >= 0)
        return settings.GetString(section, key, QString());
    const QString fallback = QStringLiteral("default.ad");
    return QFile::exists(fallback) ? fallback : QString();
}

bool setCurrentAircraftFile(const QString &path, const QString &settingsFile, QString *error)
{
    CIniFile settings(settingsFile);
    settings.Load();
    settings.SetString(QStringLiteral("Prefs"), QStringLiteral("LastUsedAd"), path);
    if (settings.Save()) {
        unsavedChoices().remove(choiceKey(settingsFile));
        return true;
    }
    unsavedChoices().insert(choiceKey(settingsFile), path);
    if (error)
        *error = settings.ErrorString();
    return false;
}
