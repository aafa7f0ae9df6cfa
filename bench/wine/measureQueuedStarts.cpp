// Throughput of queued starts: 1,000 workflows asked to start in one
// transaction, so one check lists them all, timed from that commit until the
// registry shows every one of them started. Two baselines follow in the same
// run, once the tray program has ended: a bare loop that starts the same
// stand-in 1,000 times with CreateProcessW and WaitForInputIdle, and the same
// loop recording each start with the tray program's UPDATE, a commit each, on
// 1,000 rows of its own that ask to start. The stand-ins end once they are
// idle.
//
//   measureQueuedStarts [starts]     (default 1000)
#include "bench/wine/benchClock.h"
#include "bench/wine/bareStart.h"
#include "bench/wine/bareStartRecorder.h"
#include "bench/wine/figures.h"
#include "bench/wine/helperSession.h"
#include "bench/wine/measurement.h"
#include "bench/wine/standInLogTail.h"

#include "tests/e2e/support/waitUntil.h"

#include <stdexcept>
#include <string>

namespace {

using namespace std::chrono_literals;

// Far beyond what a thousand starts take; reached only when starts are lost.
constexpr auto allowed = 15min;

void measure(int starts)
{
    const std::wstring prefix = L"queued ";
    bench::HelperSession session(starts, prefix);
    session.startHelper();
    bench::StandInLogTail log(session.log());

    const std::int64_t committed = session.registry().requestAll(L"WF_STATE_START");
    // Following the log first keeps this program's reads of the registry
    // out of the way of the tray program's writes until the last start.
    int logged = 0;
    if (!e2e::waitUntil([&] { return (logged += int(log.readNew().size())) >= starts; }, allowed, 50ms))
        throw std::runtime_error("not every queued start was carried out");
    std::int64_t done = 0;
    if (!e2e::waitUntil(
            [&] {
                done = bench::counterNow();
                return session.registry().rowsInState(L"WF_STATE_STARTED") == starts;
            },
            e2e::patience, 5ms))
        throw std::runtime_error("not every queued start was recorded");
    const double helperSeconds = bench::secondsBetween(committed, done);
    bench::progress("  the tray program: " + std::to_string(starts) + " starts in " + std::to_string(helperSeconds) + " s");

    // Running on, it would start the rows that the recorded loop asks to
    // start; gone, it leaves the baselines the machine to themselves.
    session.endHelper();

    const std::int64_t bareBegin = bench::counterNow();
    for (int n = 0; n < starts; ++n)
        bench::startBare(session.processingCommandLine(L"bare " + std::to_wstring(n), L" /start"));
    const double bareSeconds = bench::secondsBetween(bareBegin, bench::counterNow());
    bench::progress("  bare loop: " + std::to_string(starts) + " starts in " + std::to_string(bareSeconds) + " s");

    const std::wstring recordedPrefix = L"bare recorded ";
    session.registry().addRows(recordedPrefix, starts, L"WF_STATE_START");
    bench::BareStartRecorder recorder(session.registry().file());
    const std::int64_t recordedBegin = bench::counterNow();
    for (int n = 0; n < starts; ++n) {
        const std::wstring id = bench::BenchRegistry::rowId(recordedPrefix, n);
        bench::startBare(session.processingCommandLine(id, L" /start"));
        recorder.recordStarted(id);
    }
    const double recordedSeconds = bench::secondsBetween(recordedBegin, bench::counterNow());
    bench::progress("  bare loop, recorded: " + std::to_string(starts) + " starts in " +
                    std::to_string(recordedSeconds) + " s");

    bench::printFigure("queued_starts", starts);
    bench::printFigure("queued_starts_per_s", starts / helperSeconds);
    bench::printFigure("queued_bare_starts_per_s", starts / bareSeconds);
    bench::printFigure("queued_bare_recorded_starts_per_s", starts / recordedSeconds);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    return bench::runMeasurement("measureQueuedStarts", argc, argv, 1000, measure);
}
