// Settings files: any bytes load without harm, the lookups stay within
// their buffers, and what was read saves to a file that reads and saves
// back to the same bytes.

#include "cinifile.h"
#include "fuzzcheck.h"
#include "fuzzfile.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CIniFile ini(FuzzFile::write(QStringLiteral("velm.ini"), data, size));
    ini.Load();
    ini.GetInt(QStringLiteral("Map"), QStringLiteral("mag"), 7);
    ini.GetDouble(QStringLiteral("Map"), QStringLiteral("CenterLat"), 1.5);
    ini.GetBool(QStringLiteral("Prefs"), QStringLiteral("ShowLabels"), true);
    char buffer[16];
    ini.GetString(buffer, sizeof buffer, QStringLiteral("Prefs"), QStringLiteral("LastUsedAd"),
                  QStringLiteral("default.ad"));
    FUZZ_CHECK(std::strlen(buffer) < sizeof buffer);

    const QString first = FuzzFile::path(QStringLiteral("first.ini"));
    ini.SetPath(first);
    FUZZ_CHECK(ini.Save());
    CIniFile again(first);
    again.Load();
    const QString second = FuzzFile::path(QStringLiteral("second.ini"));
    again.SetPath(second);
    FUZZ_CHECK(again.Save());
    FUZZ_CHECK(FuzzFile::read(first) == FuzzFile::read(second));
    return 0;
}
