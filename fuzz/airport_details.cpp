// Airport detail files: any bytes read without harm for the code of their
// first line and for a code that has no line, and no display line is
// empty.

#include "airportdetails.h"
#include "airportpage.h"
#include "fuzzcheck.h"
#include "fuzzfile.h"

namespace {

void check(const AirportDetails &details)
{
    FUZZ_CHECK(!details.frequencies.contains(QString()));
    FUZZ_CHECK(!details.runways.contains(QString()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzFile::write(QStringLiteral("aptdetail.csv"), data, size);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString code = QString::fromLatin1(bytes.left(bytes.indexOf(',')));
    if (isPlainCode(code))
        check(readAirportDetails(path, code));
    const AirportDetails none = readAirportDetails(path, QStringLiteral("ZZZZ-NONE"));
    FUZZ_CHECK(none.isEmpty() || bytes.contains("ZZZZ-NONE,"));
    check(none);
    return 0;
}
