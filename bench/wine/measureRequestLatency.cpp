// Request-to-launch latency: from the commit of a WF_STATE_START write by
// another program (this one) to the first instruction of the processing
// program that the tray program starts for it, as the stand-in logs it with
// the performance counter. The baseline, measured in the same run and
// interleaved with it, starts the same stand-in with a bare CreateProcessW and
// WaitForInputIdle: from just before CreateProcessW to the same logged moment.
//
//   measureRequestLatency [requests]     (default 200)
//
// Requests land at random moments of the tray program's 100 ms polling cycle,
// as other programs' requests do, and each one waits until the previous one
// is recorded, so none queues behind another.
#include "bench/wine/benchClock.h"
#include "bench/wine/bareStart.h"
#include "bench/wine/figures.h"
#include "bench/wine/helperSession.h"
#include "bench/wine/measurement.h"
#include "bench/wine/standInLogTail.h"

#include "tests/e2e/support/waitUntil.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Nearest-rank percentile of the samples, in milliseconds.
double percentile(std::vector<double> samples, double share)
{
    std::sort(samples.begin(), samples.end());
    const auto rank = std::size_t(std::ceil(share * double(samples.size())));
    return samples[std::max<std::size_t>(rank, 1) - 1];
}

// Waits until the stand-in logs its start for `id`; that start's counter.
std::int64_t loggedStart(bench::StandInLogTail& log, const std::wstring& id)
{
    std::int64_t counter = 0;
    const bool logged = e2e::waitUntil(
        [&] {
            for (const standin::Record& record : log.readNew())
                if (record.arguments.size() == 3 && record.arguments[1] == id)
                    counter = record.performanceCounter;
            return counter != 0;
        },
        e2e::patience, 1ms);
    if (!logged)
        throw std::runtime_error("no start logged for a request");
    return counter;
}

void measure(int requests)
{
    const std::wstring prefix = L"latency ";
    bench::HelperSession session(requests, prefix);
    session.startHelper();
    bench::StandInLogTail log(session.log());
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phase(0, 99);

    std::vector<double> helperMs;
    std::vector<double> bareMs;
    for (int n = 0; n < requests; ++n) {
        const std::wstring id = bench::BenchRegistry::rowId(prefix, n);
        Sleep(DWORD(phase(random)));
        const std::int64_t committed = session.registry().request(id, L"WF_STATE_START");
        helperMs.push_back(1000 * bench::secondsBetween(committed, loggedStart(log, id)));
        // Recorded: the tray program is back to waiting for requests.
        if (!e2e::waitUntil([&] { return session.registry().rowsInState(L"WF_STATE_START") == 0; }))
            throw std::runtime_error("a start was not recorded");

        const std::wstring bareId = L"bare " + std::to_wstring(n);
        const std::int64_t before = bench::counterNow();
        bench::startBare(session.processingCommandLine(bareId, L" /start"));
        bareMs.push_back(1000 * bench::secondsBetween(before, loggedStart(log, bareId)));
        if ((n + 1) % 50 == 0)
            bench::progress("  " + std::to_string(n + 1) + " of " + std::to_string(requests) + " requests");
    }
    bench::printFigure("latency_requests", requests);
    bench::printFigure("latency_p50_ms", percentile(helperMs, 0.50));
    bench::printFigure("latency_p99_ms", percentile(helperMs, 0.99));
    bench::printFigure("latency_bare_p50_ms", percentile(bareMs, 0.50));
    bench::printFigure("latency_bare_p99_ms", percentile(bareMs, 0.99));
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    return bench::runMeasurement("measureRequestLatency", argc, argv, 200, measure);
}
