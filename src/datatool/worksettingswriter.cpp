#include "worksettingswriter.h"

#include "cinifile.h"
#include "countryshapefile.h"
#include "worldvectorbuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct StaticLayer
{
    QString file;
    bool polygon;
    int colour;
    int fill;
};

} // namespace

WorkSettingsWriter::WorkSettingsWriter(const QString &folder)
    : m_folder(folder)
{
}

bool WorkSettingsWriter::write(QString *error)
{
    m_added.clear();
    const QDir dir(m_folder);
    const QString path = dir.filePath(QStringLiteral("velm.ini"));
    const bool existed = QFile::exists(path);
    if (existed && !QFileInfo(path).isReadable()) {
        *error = QStringLiteral("cannot read %1: it is left as it is").arg(path);
        return false;
    }
    CIniFile ini(path);
    ini.Load();
    if (!existed)
        ini.AddHeaderComment(QStringLiteral(" Velmora settings. The disclaimer is shown at every start until Disclaimer=0 is set in [Prefs]."));

    auto add = [&](const QString &section, const QString &key, const QString &value) {
        const int s = ini.SectionIndex(section);
        if (s >= 0 && ini.KeyIndex(s, key) >= 0)
            return;
        ini.SetString(section, key, value);
        m_added.append(section + QLatin1Char('/') + key);
    };
    auto addInt = [&](const QString &section, const QString &key, int value) {
        add(section, key, QString::number(value));
    };

    addInt(QStringLiteral("Prefs"), QStringLiteral("wptMask"), WaypointMaskAll);
    addInt(QStringLiteral("Prefs"), QStringLiteral("MouseWheel"), 2);
    if (!m_aircraft.isEmpty())
        add(QStringLiteral("Prefs"), QStringLiteral("LastUsedAd"), m_aircraft);
    add(QStringLiteral("Initze"), QStringLiteral("szVectorDataPath"), QStringLiteral("./vector/"));
    add(QStringLiteral("Initze"), QStringLiteral("szReliefDataPath"), QStringLiteral("./relief/"));
    addInt(QStringLiteral("Spatial"), QStringLiteral("flatWorld"), 1);
    addInt(QStringLiteral("Spatial"), QStringLiteral("ShadeActive"), 1);

    const QList<StaticLayer> layers = {
        {WorldVectorBuilder::LandFile, true, CoastColour, LandFill},
        {WorldVectorBuilder::LakesFile, true, CoastColour, LakeFill},
        {WorldVectorBuilder::CoastFile, false, CoastColour, 0},
        {WorldVectorBuilder::BordersFile, false, BorderColour, 0},
    };
    // The 1:50m outlines up to magnification 4, the 1:10m ones beyond when
    // they were made; each set only where its file exists.
    const bool detailed = dir.exists(QStringLiteral("vector/")
                                     + WorldVectorBuilder::withSuffix(WorldVectorBuilder::LandFile,
                                                                      WorldVectorBuilder::DetailSuffix));
    const auto addLayer = [&](int n, const StaticLayer &l, const QString &suffix) {
        const QString file = WorldVectorBuilder::withSuffix(l.file, suffix);
        if (!dir.exists(QStringLiteral("vector/") + file))
            return;
        const QString section = QStringLiteral("StaticVector_%1").arg(n);
        addInt(section, QStringLiteral("magTH"), suffix.isEmpty() ? 0 : DetailFromMag);
        if (suffix.isEmpty() && detailed)
            addInt(section, QStringLiteral("magMax"), DetailFromMag - 1);
        addInt(section, QStringLiteral("Active"), 1);
        addInt(section, QStringLiteral("nWidth"), 1);
        addInt(section, QStringLiteral("crColor"), l.colour);
        addInt(section, QStringLiteral("crFill"), l.fill);
        addInt(section, QStringLiteral("IsPolygon"), l.polygon ? 1 : 0);
        add(section, QStringLiteral("FileName"), file);
    };
    for (int i = 0; i < layers.size(); ++i) {
        addLayer(i + 1, layers.at(i), QString());
        addLayer(i + 1 + int(layers.size()), layers.at(i), WorldVectorBuilder::DetailSuffix);
    }

    const QString shapefile = QStringLiteral("vector/") + CountryShapefile::BaseName;
    if (dir.exists(shapefile + QStringLiteral(".shp"))) {
        const QString section = QStringLiteral("Esri_1");
        addInt(section, QStringLiteral("magTH"), DetailFromMag);
        addInt(section, QStringLiteral("Active"), 1);
        addInt(section, QStringLiteral("nWidth"), 1);
        addInt(section, QStringLiteral("nTxtField"), CountryShapefile::NameField);
        add(section, QStringLiteral("rFontScale"), QStringLiteral("1.000000"));
        addInt(section, QStringLiteral("crColor"), BorderColour);
        addInt(section, QStringLiteral("crFill"), 0);
        addInt(section, QStringLiteral("IsPolygon"), 0);
        addInt(section, QStringLiteral("Overlay"), 0);
        add(section, QStringLiteral("FileName"), shapefile);
    }

    if (!ini.Save()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
