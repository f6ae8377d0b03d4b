#pragma once

#include <QString>
#include <QStringList>

// The vector layers as the preferences' "Vector Data" tab lists them. Each
// layer with a file name is one entry "NN: <file name>": NN 01..23 are the
// static vector sets ("StaticVector_N"), NN 25..47 the shapefile layers
// ("Esri_<NN - 24>"). Sections numbered 24 or higher are never listed.
struct VectorLayerLists
{
    QStringList available;  // layers switched off (Active 0), sorted
    QStringList selected;   // layers switched on, sorted
};

// Reads the layers of `settingsFile`; a missing file gives two empty lists.
VectorLayerLists LoadVectorLayerLists(const QString &settingsFile);

// The section an entry's number names ("StaticVector_3" for "03: ...",
// "Esri_3" for "27: ..."); empty for text without a number of 1..23 or
// 25..47 before ": ".
QString VectorLayerSection(const QString &entry);

// What SetVectorLayerActive did.
enum class LayerSwitch {
    Switched,     // Active written
    NoSuchLayer,  // the entry names no section, or its section's file name is
                  // no longer the one shown (the file was edited meanwhile)
    NotWritten    // the settings file could not be written
};

// Switches the layer the entry shows on or off: writes its section's Active
// (1 or 0) to `settingsFile`, keeping everything else in the file. No other
// layer changes, even one with the same file name or a name that contains
// this one.
LayerSwitch SetVectorLayerActive(const QString &settingsFile, const QString &entry, bool on);
