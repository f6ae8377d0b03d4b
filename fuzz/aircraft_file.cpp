// Aircraft files: any bytes read without harm into a definition that keeps
// within its limits.

#include "aircraftfile.h"
#include "fuzzcheck.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzFile::write(QStringLiteral("fuzz.ad"), data, size);
    const AircraftDefinition ad = readAircraftFile(path);
    FUZZ_CHECK(ad.stations.size() <= AircraftDefinition::kMaxStations);
    FUZZ_CHECK(ad.envelope.size() <= AircraftDefinition::kMaxEnvelopePoints);
    FUZZ_CHECK(ad.fuelStation >= -1 && ad.fuelStation < ad.stations.size());
    for (const AircraftStation &s : ad.stations) {
        FUZZ_CHECK(s.name.size() <= AircraftDefinition::kMaxValueLength);
        FUZZ_CHECK(s.arm.size() <= AircraftDefinition::kMaxValueLength);
        FUZZ_CHECK(s.maxWeight.size() <= AircraftDefinition::kMaxValueLength);
    }
    FUZZ_CHECK(ad.envelopePolygon().size() <= ad.envelope.size());
    FUZZ_CHECK(readAircraftFile(path) == ad);
    return 0;
}
