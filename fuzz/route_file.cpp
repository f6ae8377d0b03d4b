// Route files: any bytes load without harm; a route that loads saves to
// the same leading bytes and reads back to the same entries.

#include "fuzzcheck.h"
#include "fuzzfile.h"
#include "prompts.h"
#include "route.h"
#include "routefile.h"

namespace {

// Answers every prompt with its first button.
class QuietPrompts : public Prompts
{
public:
    int message(Kind, QObject *, const QString &, const QString &, const QStringList &, int, int) override
    {
        return 0;
    }
    QString openFileName(QObject *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QObject *, const QString &, const QString &, const QString &) override { return {}; }
    bool pageSetup(QObject *, QPrinter &) override { return false; }
    bool printSetup(QObject *, QPrinter &) override { return false; }
    bool printPreview(QObject *, QPrinter &, const std::function<void(QPrinter &)> &) override { return false; }
};

// Identifiers are the waypoint indices themselves; negative ones match no
// waypoint.
int indexOfId(int id)
{
    return id >= 0 ? id : -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzFile::write(QStringLiteral("route.vrt"), data, size);
    QuietPrompts prompts;
    Route route;
    const RouteFile::LoadResult loaded = RouteFile::load(path, route, indexOfId, prompts, nullptr);
    FUZZ_CHECK(route.count() >= 0 && route.count() <= Route::kCapacity);
    if (!loaded.ok)
        return 0;
    FUZZ_CHECK(route.isSaved());
    const int count = route.count();
    FUZZ_CHECK(size >= std::size_t(4 + 4 * count));

    const QString copy = FuzzFile::path(QStringLiteral("copy.vrt"));
    FUZZ_CHECK(RouteFile::save(copy, route, [](int index) { return index; }));
    const QByteArray saved = FuzzFile::read(copy);
    FUZZ_CHECK(saved.size() == 4 + 4 * count);
    if (loaded.unknownIds.isEmpty())
        FUZZ_CHECK(saved == QByteArray(reinterpret_cast<const char *>(data), saved.size()));

    Route again;
    FUZZ_CHECK(RouteFile::load(copy, again, indexOfId, prompts, nullptr).ok);
    FUZZ_CHECK(again.count() == count);
    for (int k = 0; k < count; ++k)
        FUZZ_CHECK(again.entry(k) == route.entry(k));
    return 0;
}
