// Speed of the log commands: both forms (fixed-width text and HTML) of
// both logs (planning and flight) for a full 28-entry route, built from
// the worksheets, then also written to their files.

#include "flightlog.h"
#include "legcomputation.h"
#include "logfiles.h"
#include "planninglog.h"
#include "route.h"
#include "routeleginputs.h"
#include "waypointtable.h"
#include "worksheet.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <iostream>

namespace {

// The worksheets of a 28-entry route along the east coast of Australia,
// with long waypoint names and a different wind on every leg.
class Fixture
{
public:
    static Fixture &instance()
    {
        static Fixture f;
        return f;
    }

    Worksheet trueSheet{kTrueEditableColumns};
    Worksheet result;
    QTemporaryDir dir;

private:
    Fixture()
    {
        QByteArray wpt = "1,_rgn,Oceania,0,0,0,0\r\n";
        for (int i = 0; i < Route::kCapacity; ++i) {
            wpt += QByteArray::number(i + 2) + ",YW" + QByteArray::number(10 + i) + ",Waypoint " + QByteArray::number(i)
                   + " Regional Airport," + QByteArray::number(i * 37) + ','
                   + QByteArray::number(-12.0 - i * 0.9, 'f', 6) + ','
                   + QByteArray::number(142.0 + (i % 2) * 1.5 + i * 0.3, 'f', 6) + ",1\r\n";
        }
        QFile f(dir.filePath("wpt.csv"));
        if (!f.open(QIODevice::WriteOnly) || f.write(wpt) != wpt.size())
            std::cerr << "cannot write the benchmark waypoint file\n";
        f.close();
        WaypointTable table;
        table.load(f.fileName());

        Route route;
        Route::Entries entries{};
        for (int k = 0; k < Route::kCapacity; ++k)
            entries[k] = k + 1;
        route.assign(Route::kCapacity, entries);
        RouteLegInputs inputs;
        inputs.setPerformance(120, 32);
        for (int k = 1; k < Route::kCapacity; ++k)
            inputs.setWind(k, (k * 1300) % 36000 + 15);
        rebuildWorksheets(route, inputs, table, trueSheet, result);
        if (result.totalsRow() != Route::kCapacity + 1)
            std::cerr << "the benchmark route does not fill 28 rows\n";
    }
};

void BM_BothLogsBothForms(benchmark::State &state)
{
    Fixture &f = Fixture::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(planningLogText(f.result).size());
        benchmark::DoNotOptimize(planningLogHtml(f.trueSheet, f.result, 1).size());
        benchmark::DoNotOptimize(flightLogText(f.trueSheet, f.result, 1).size());
        benchmark::DoNotOptimize(flightLogHtml(f.trueSheet, f.result, 1).size());
    }
}
BENCHMARK(BM_BothLogsBothForms)->Unit(benchmark::kMicrosecond);

// As the log commands do it: each form built and written whole to its
// file (a temporary file renamed over the last one).
void BM_BothLogsBothFormsWritten(benchmark::State &state)
{
    Fixture &f = Fixture::instance();
    const QString folder = f.dir.path();
    for (auto _ : state) {
        bool ok = writeLogFile(folder + "/planninglog~0.html", planningLogText(f.result)).isEmpty();
        ok &= writeLogFile(folder + "/planninglog~1.html", planningLogHtml(f.trueSheet, f.result, 1)).isEmpty();
        ok &= writeLogFile(folder + "/flightlog~1.txt", flightLogText(f.trueSheet, f.result, 1)).isEmpty();
        ok &= writeLogFile(folder + "/flightlog~1.html", flightLogHtml(f.trueSheet, f.result, 1)).isEmpty();
        if (!ok) {
            state.SkipWithError("cannot write the logs");
            break;
        }
    }
}
BENCHMARK(BM_BothLogsBothFormsWritten)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
