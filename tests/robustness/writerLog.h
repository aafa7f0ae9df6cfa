#pragma once

// The concurrent writer's own log: one line for each request it has written
// to the registry, "<request>\t<identifier>\n" in UTF-8, in the order written.
// The test holds it against the stand-in's log.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace robustness {

enum class Request { start, stop, remove };

inline constexpr std::string_view requestName(Request request)
{
    switch (request) {
    case Request::start: return "start";
    case Request::stop: return "stop";
    case Request::remove: return "remove";
    }
    return {};
}

struct LoggedRequest {
    Request request;
    std::string id;
};

// Every complete line; a line that names no request is reported as nullopt,
// so a torn log shows as a failure rather than as fewer requests.
inline std::optional<std::vector<LoggedRequest>> parseWriterLog(std::string_view bytes)
{
    std::vector<LoggedRequest> requests;
    for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
        const std::string_view line = bytes.substr(0, end);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = line.substr(0, tab);
        LoggedRequest logged{Request::start, std::string(line.substr(tab + 1))};
        if (name == requestName(Request::stop))
            logged.request = Request::stop;
        else if (name == requestName(Request::remove))
            logged.request = Request::remove;
        else if (name != requestName(Request::start))
            return std::nullopt;
        requests.push_back(std::move(logged));
    }
    return requests;
}

} // namespace robustness
