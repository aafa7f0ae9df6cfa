// The concurrent writer: another program of the product that keeps asking the
// tray program, through the registry, to start, stop and remove workflows at
// random, as long as the tray program runs its checks beside it.
//
//   requestWriter <workflows.db> <log> <workflows> <requests> <seed>
//
// It keeps <workflows> workflows of its own, each with an identifier used by
// no other (every other one holds a blank, to be quoted on the command line).
// It writes the next request for a workflow only once it sees the outcome of
// the previous one in the registry: the state the tray program records, or
// the row gone after a removal; a removed workflow is replaced by a new one.
// Each request is appended to <log> (writerLog.h) right after it is written.
// Exit code 0 once <requests> requests have all been seen carried out; 1 when
// one has not been carried out within a minute; 2 on wrong arguments.
#include "tests/e2e/support/workflowsDb.h"
#include "tests/robustness/writerLog.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using robustness::Request;

// Far beyond what one request takes; reached only when one is lost.
constexpr std::chrono::seconds outcomePatience{60};

struct CloseFile {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

struct Workflow {
    std::int64_t row = 0;
    std::string id;
    std::optional<Request> pending;
    Clock::time_point requestedAt;
};

struct Arguments {
    std::wstring registry;
    std::wstring log;
    int workflows = 0;
    int requests = 0;
    unsigned seed = 0;
};

std::optional<Arguments> parseArguments(int argc, wchar_t** argv)
{
    if (argc != 6)
        return std::nullopt;
    try {
        Arguments arguments{argv[1], argv[2], std::stoi(argv[3]), std::stoi(argv[4]),
                            static_cast<unsigned>(std::stoul(argv[5]))};
        if (arguments.workflows < 1 || arguments.requests < 0)
            return std::nullopt;
        return arguments;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const wchar_t* requestedState(Request request)
{
    switch (request) {
    case Request::start: return L"WF_STATE_START";
    case Request::stop: return L"WF_STATE_STOP";
    case Request::remove: return L"WF_STATE_DELETED";
    }
    return L"";
}

// What the tray program records once it has carried the request out; a
// removal leaves no row.
bool outcomeVisible(Request request, const std::optional<e2e::DbText>& state)
{
    switch (request) {
    case Request::start: return state && *state == L"WF_STATE_STARTED";
    case Request::stop: return state && *state == L"WF_STATE_STOPPED";
    case Request::remove: return !state;
    }
    return false;
}

class Writer {
public:
    Writer(const Arguments& arguments, std::FILE* log)
        : db_(e2e::WorkflowsDb::open(arguments.registry)), log_(log), random_(arguments.seed),
          seedTag_(std::to_string(arguments.seed))
    {
        for (int n = 0; n < arguments.workflows; ++n)
            workflows_.push_back(newWorkflow());
    }

    // Runs until `requests` have been written and carried out; false when one
    // was not carried out in time.
    bool run(int requests)
    {
        int written = 0;
        std::uniform_int_distribution<int> pause(1, 20);
        while (written < requests || anyPending()) {
            if (!collectOutcomes())
                return false;
            for (Workflow& workflow : workflows_) {
                if (written < requests && !workflow.pending && coin_(random_)) {
                    request(workflow);
                    ++written;
                }
            }
            // Requests land at every point of the tray program's cycle.
            Sleep(DWORD(pause(random_)));
        }
        return true;
    }

private:
    Workflow newWorkflow()
    {
        // Every other identifier holds a blank, to be quoted on the command line.
        const int number = made_++;
        std::string id = "writer" + std::string(number % 2 ? " " : "-") + seedTag_ + "-" + std::to_string(number);
        const std::int64_t row = db_.insert({.configID = std::wstring(id.begin(), id.end()),
                                             .isActive = L"FALSE",
                                             .state = L"WF_STATE_NEW"});
        return {row, std::move(id), std::nullopt, {}};
    }

    bool anyPending() const
    {
        for (const Workflow& workflow : workflows_)
            if (workflow.pending)
                return true;
        return false;
    }

    bool collectOutcomes()
    {
        std::map<std::int64_t, e2e::DbText> states;
        for (const e2e::WorkflowRow& row : db_.rows())
            states[row.id] = row.state;
        for (Workflow& workflow : workflows_) {
            if (!workflow.pending)
                continue;
            const auto found = states.find(workflow.row);
            const std::optional<e2e::DbText> state =
                found == states.end() ? std::nullopt : std::optional<e2e::DbText>(found->second);
            if (outcomeVisible(*workflow.pending, state)) {
                if (*workflow.pending == Request::remove)
                    workflow = newWorkflow();
                workflow.pending.reset();
            } else if (Clock::now() - workflow.requestedAt > outcomePatience) {
                std::fprintf(stderr, "requestWriter: %s of \"%s\" not carried out within %lld s\n",
                             std::string(robustness::requestName(*workflow.pending)).c_str(), workflow.id.c_str(),
                             static_cast<long long>(outcomePatience.count()));
                return false;
            }
        }
        return true;
    }

    void request(Workflow& workflow)
    {
        // Starts are the common case; removals make new workflows come and go.
        std::discrete_distribution<int> kind{45, 35, 20};
        const auto request = static_cast<Request>(kind(random_));
        db_.setState(workflow.row, requestedState(request));
        workflow.pending = request;
        workflow.requestedAt = Clock::now();
        const std::string line = std::string(robustness::requestName(request)) + "\t" + workflow.id + "\n";
        std::fputs(line.c_str(), log_);
        std::fflush(log_);
    }

    e2e::WorkflowsDb db_;
    std::FILE* log_;
    std::mt19937 random_;
    std::bernoulli_distribution coin_{0.5};
    std::string seedTag_;
    std::vector<Workflow> workflows_;
    int made_ = 0;
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::optional<Arguments> arguments = parseArguments(argc, argv);
    if (!arguments) {
        std::fputs("usage: requestWriter <workflows.db> <log> <workflows> <requests> <seed>\n", stderr);
        return 2;
    }
    const File log(_wfopen(arguments->log.c_str(), L"wb"));
    if (!log) {
        std::fputs("requestWriter: cannot open the log\n", stderr);
        return 2;
    }
    try {
        Writer writer(*arguments, log.get());
        return writer.run(arguments->requests) ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "requestWriter: %s\n", error.what());
        return 1;
    }
}
