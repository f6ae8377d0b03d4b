#pragma once

// The main program of a benchmark that paints through Qt.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <functional>

// Starts a Qt GUI application (offscreen unless QT_QPA_PLATFORM names a
// platform) and Google Benchmark with the command line, then returns what
// `run` returns; 1 without calling it when the command line holds an
// argument Google Benchmark does not know. Benchmarks of widgets pass
// QApplication as `App`.
template <typename App = QGuiApplication>
inline int RunGuiBenchmarks(int argc, char **argv, const std::function<int()> &run)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const int status = run();
    benchmark::Shutdown();
    return status;
}
