// Airport information pages: any text reads without harm, and the page the
// editor writes for what was read reads back to the same values, also as
// it is stored (one-line
// values and image paths with their line breaks turned into blanks, as
// the writer documents; a carriage return that ends a multi-line value is
// a line end on the way back).

#include "airportpage.h"
#include "fuzzcheck.h"
#include "htmlpagetext.h"

namespace {

QString blanked(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString lineEnded(QString text)
{
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// What a page with the values of `page` reads back as.
AirportPage expectedBack(const AirportPage &page)
{
    AirportPage e = page;
    for (QString AirportPage::*f : {&AirportPage::icao, &AirportPage::info, &AirportPage::country,
                                    &AirportPage::region})
        e.*f = blanked(page.*f);
    for (QString AirportPage::*f : {&AirportPage::spatial, &AirportPage::freq, &AirportPage::rwy,
                                    &AirportPage::comment, &AirportPage::fuel, &AirportPage::opr})
        e.*f = lineEnded(page.*f);
    for (QString &image : e.images)
        image = blanked(image);
    return e;
}

void checkSame(const AirportPage &a, const AirportPage &b)
{
    FUZZ_CHECK(a.icao == b.icao);
    FUZZ_CHECK(a.info == b.info);
    FUZZ_CHECK(a.country == b.country);
    FUZZ_CHECK(a.region == b.region);
    FUZZ_CHECK(a.spatial == b.spatial);
    FUZZ_CHECK(a.freq == b.freq);
    FUZZ_CHECK(a.rwy == b.rwy);
    FUZZ_CHECK(a.comment == b.comment);
    FUZZ_CHECK(a.fuel == b.fuel);
    FUZZ_CHECK(a.opr == b.opr);
    FUZZ_CHECK(a.images == b.images);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Page files are read as Latin-1, as the editor reads them.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const AirportPage page = readAirportPage(text);
    const QString written = writeAirportPage(page);
    checkSame(readAirportPage(written), expectedBack(page));
    // As stored: Latin-1, with references for what Latin-1 lacks.
    const QByteArray stored = encodeHtmlPage(written);
    checkSame(readAirportPage(decodeHtmlPage(stored)), expectedBack(page));

    const AirportPage generated =
        readAirportPage(generatedAirportPage(page.icao, page.info, page.country, page.region, QString()));
    FUZZ_CHECK(generated.icao == blanked(page.icao));
    FUZZ_CHECK(generated.info == blanked(page.info));
    FUZZ_CHECK(generated.country == blanked(page.country));
    FUZZ_CHECK(generated.region == blanked(page.region));
    return 0;
}
