/*
 * Sorts the numbered layer sections of a settings file into available and selected lists, and
 * switches a layer by the text of its list entry. That text is the link between the two: its
 * number leads back to the section, and its file name is compared with the stored one before
 * anything is written.
 */
#include "vectorlayerlists.h"

#include "cinifile.h"

namespace {

constexpr int kLayers = 23;
constexpr int kShapefileBase = 24;

const QString kSeparator = QStringLiteral(": ");

// Undoes the offset listFamily adds: 27 gives Esri_3, while 0, 24 and 48 belong to no section and
// give an empty text.
QString sectionOf(int number)
{
    if (number >= 1 && number <= kLayers)
        return QStringLiteral("StaticVector_%1").arg(number);
    if (number > kShapefileBase && number <= kShapefileBase + kLayers)
        return QStringLiteral("Esri_%1").arg(number - kShapefileBase);
    return QString();
}

void listFamily(const CIniFile &ini, const QString &prefix, int shown, VectorLayerLists &lists)
{
    for (int n = 1; n <= kLayers; ++n) {
        const QString section = prefix.arg(n);
        const QString file = ini.GetString(section, QStringLiteral("FileName"), QString());
        if (file.isEmpty())
            continue;
        // The file name goes in last so that a %1 inside it is not replaced. The leading zero
        // makes the text sort put 02 before 10.
        const QString entry = QStringLiteral("%1: %2").arg(n + shown, 2, 10, QLatin1Char('0')).arg(file);
        if (ini.GetInt(section, QStringLiteral("Active"), 0) != 0)
            lists.selected.append(entry);
        else
            lists.available.append(entry);
    }
}

} // namespace

VectorLayerLists LoadVectorLayerLists(const QString &settingsFile)
{
    CIniFile ini(settingsFile);
    ini.Load();
    VectorLayerLists lists;
    listFamily(ini, QStringLiteral("StaticVector_%1"), 0, lists);
    listFamily(ini, QStringLiteral("Esri_%1"), kShapefileBase, lists);
    lists.available.sort();
    lists.selected.sort();
    return lists;
}

QString VectorLayerSection(const QString &entry)
{
    const int colon = entry.indexOf(kSeparator);
    if (colon <= 0)
        return QString();
    bool ok = false;
    const int number = entry.left(colon).toInt(&ok);
    return ok ? sectionOf(number) : QString();
}

LayerSwitch SetVectorLayerActive(const QString &settingsFile, const QString &entry, bool on)
{
    const QString section = VectorLayerSection(entry);
    if (section.isEmpty())
        return LayerSwitch::NoSuchLayer;
    CIniFile ini(settingsFile);
    ini.Load();
    // The cut is at the first separator, so a file name may itself contain one.
    const QString shown = entry.mid(entry.indexOf(kSeparator) + kSeparator.size());
    if (ini.GetString(section, QStringLiteral("FileName"), QString()) != shown)
        return LayerSwitch::NoSuchLayer;
    ini.SetInt(section, QStringLiteral("Active"), on ? 1 : 0);
    return ini.Save() ? LayerSwitch::Switched : LayerSwitch::NotWritten;
}
