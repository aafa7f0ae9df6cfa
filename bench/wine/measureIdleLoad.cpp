// The tray program at rest: its processor time over 60 seconds in which no
// workflow asks for anything, as a share of one core, with 100 and with
// 10,000 rows in the registry, and its peak working set at the end. Two
// baselines run beside it on the same registry over the same 60 seconds: a
// bare poller with the same three queries every 100 ms (barePoller.cpp), and
// a bare tray program that adds a hidden window, a tray icon and GDI+ and
// runs the same queries from a 100 ms timer (bareTrayProgram.cpp).
//
//   measureIdleLoad [seconds]     (default 60)
#include "bench/wine/benchClock.h"
#include "bench/wine/figures.h"
#include "bench/wine/helperSession.h"
#include "bench/wine/measurement.h"
#include "bench/wine/processUsage.h"

#include "tests/e2e/support/childProcess.h"
#include "tests/e2e/support/hostPath.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;

e2e::ChildProcess startBaseline(const char* program, bench::HelperSession& session)
{
    return e2e::ChildProcess::start(e2e::quoted(e2e::windowsPathOfBuildFile(program)) + L" " +
                                    e2e::quoted(session.registry().file()));
}

double mebibytes(std::size_t bytes)
{
    return double(bytes) / (1024 * 1024);
}

void measure(int rows, int seconds)
{
    bench::HelperSession session(rows, L"idle ");
    session.startHelper();
    const e2e::ChildProcess poller = startBaseline(PELLORIN_BARE_POLLER_EXE, session);
    const e2e::ChildProcess trayProgram = startBaseline(PELLORIN_BARE_TRAY_PROGRAM_EXE, session);
    // All past their start-up: what follows is the steady state.
    Sleep(2000);

    const DWORD helperId = session.helper().id();
    const auto helperBefore = bench::processorTime(helperId);
    const auto pollerBefore = bench::processorTime(poller.id());
    const auto trayProgramBefore = bench::processorTime(trayProgram.id());
    const std::int64_t begin = bench::counterNow();
    Sleep(DWORD(seconds) * 1000);
    const auto helperAfter = bench::processorTime(helperId);
    const auto pollerAfter = bench::processorTime(poller.id());
    const auto trayProgramAfter = bench::processorTime(trayProgram.id());
    const double wall = bench::secondsBetween(begin, bench::counterNow());
    if (!session.helper().running() || !poller.running() || !trayProgram.running())
        throw std::runtime_error("a measured program ended during the measurement");

    const auto share = [wall](std::chrono::nanoseconds used) {
        return 100 * std::chrono::duration<double>(used).count() / wall;
    };
    const std::string size = std::to_string(rows);
    bench::printFigure(("idle_cpu_percent_" + size).c_str(), share(helperAfter - helperBefore));
    bench::printFigure(("idle_bare_cpu_percent_" + size).c_str(), share(pollerAfter - pollerBefore));
    bench::printFigure(("idle_bare_tray_cpu_percent_" + size).c_str(), share(trayProgramAfter - trayProgramBefore));
    bench::printFigure(("peak_working_set_mib_" + size).c_str(),
                       mebibytes(bench::peakWorkingSet(session.helper().handle())));
    bench::printFigure(("peak_bare_working_set_mib_" + size).c_str(),
                       mebibytes(bench::peakWorkingSet(poller.handle())));
    bench::printFigure(("peak_bare_tray_working_set_mib_" + size).c_str(),
                       mebibytes(bench::peakWorkingSet(trayProgram.handle())));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    return bench::runMeasurement("measureIdleLoad", argc, argv, 60, [](int seconds) {
        for (const int rows : {100, 10'000}) {
            bench::progress("  " + std::to_string(rows) + " rows, " + std::to_string(seconds) + " s");
            measure(rows, seconds);
        }
    });
}
