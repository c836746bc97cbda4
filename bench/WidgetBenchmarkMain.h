#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace varkelo {

// main() of a benchmark of widgets: offscreen unless QT_QPA_PLATFORM says
// otherwise, and `beforeExit` run while the application still exists, for
// widgets that must not outlive it.
inline int runWidgetBenchmarks(int argc, char** argv, void (*beforeExit)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}

}  // namespace varkelo
