#pragma once

#include "topojson.h"

#include <QString>

// The country layer as an ESRI polygon shapefile (countries.shp, .shx,
// .dbf, plus .prj and .cpg), for the map's shapefile layers. Attribute
// columns: 0 "NAME" (Latin-1, the label text), 1 "ISO_N3" (the numeric
// country code). A country whose parts lie far apart (an overseas
// territory, a shape cut at 180 degrees) gets one record per group of
// parts, largest group first, so each group's label sits on it: parts whose
// bounding box lies within 2 degrees of a group's box join that group. The
// map labels a shape at the centre of its bounding box and skips a label
// equal to the last one drawn, so the groups of one country, written one
// after the other, show one label: on the first group in view.
class CountryShapefile
{
public:
    static const QString BaseName; // "countries"
    static constexpr int NameField = 0;

    // Writes the files of `topology`'s "countries" object as `basePath`
    // (the path without extension). Each file is written under a temporary
    // name and takes its real name only when all are complete. False with
    // `error` when the object is missing or a file cannot be written.
    bool write(const TopoJson &topology, const QString &basePath, QString *error);

    int records() const { return m_records; }

private:
    int m_records = 0;
};
