#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One drop-down list of the preferences' "General" tab and the settings key
// it edits. The chosen index is the value written.
struct PreferenceList
{
    QString label;        // text of the label before the list
    QString objectName;   // object name of the list
    QStringList items;    // entries; entry i stands for the value i
    QString section;      // section of the settings file
    QString key;          // key in that section
    int defaultValue;     // value when the key is absent
    const char *handler;  // name of the handler printed with each choice
};

// The five lists in the order they are shown: decoration style, lat/lon
// style, airspace line style, mouse wheel, drawing.
const std::array<PreferenceList, 5> &PreferenceLists();

// The entry the list shows for the value stored in `settingsFile` (its
// default when the key or the file is missing): the value itself when it is
// an index of the list, otherwise 0.
int PreferenceIndex(const PreferenceList &list, const QString &settingsFile);

// The user chose entry `index` of `list`: prints "<handler> - sel = <index>"
// and writes the index to the list's key in `settingsFile` (creating the
// file when it is missing). False when the file cannot be written.
bool WritePreference(const PreferenceList &list, int index, const QString &settingsFile);

// The owner's name shown on the "Configuration" tab: Prefs/Owner, "Owner"
// when absent.
QString OwnerName(const QString &settingsFile);
