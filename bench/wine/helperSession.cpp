#include "bench/wine/helperSession.h"

#include "tests/e2e/support/hostPath.h"
#include "tests/e2e/support/otherWindows.h"
#include "tests/e2e/support/waitUntil.h"
#include "tests/programs/standInLog.h"

#include <stdexcept>

namespace bench {

HelperSession::HelperSession(int rows, const std::wstring& rowPrefix)
    : helperPath_(folder_.install(e2e::windowsPathOfBuildFile(PELLORIN_HELPER_EXE), L"quillmerePellorinHelper.exe")),
      processingProgram_(
          folder_.install(e2e::windowsPathOfBuildFile(PELLORIN_STAND_IN_EXE), L"quillmerePellorinProcess.exe")),
      log_(folder_.path() / L"stand-ins.log")
{
    SetEnvironmentVariableW(standin::logVariable, log_.c_str());
    SetEnvironmentVariableW(standin::lifetimeVariable, L"0");
    registry_.emplace(e2e::workflowsDbPath(), rows, rowPrefix);
}

void HelperSession::startHelper()
{
    helper_ = e2e::ChildProcess::start(e2e::quoted(helperPath_));
    // The main window's handle comes after its creation handler, whose last
    // step starts the polling thread.
    const bool polling = e2e::waitUntil([this] {
        return !e2e::topLevelWindows({.className = L"TpellorinHelperController",
                                      .caption = L"Quillmere Pellorin",
                                      .processId = helper_->id()})
                    .empty();
    });
    if (!polling)
        throw std::runtime_error("the tray program did not get going");
}

std::wstring HelperSession::processingCommandLine(const std::wstring& id, const std::wstring& switchText) const
{
    // An identifier with a blank is quoted so it stays one argument: queued 7 becomes "queued 7",
    // then the quoted program, a space, that and a switch such as " /start".
    const std::wstring quotedId = id.find(L' ') == std::wstring::npos ? id : L"\"" + id + L"\"";
    return e2e::quoted(processingProgram_) + L" " + quotedId + switchText;
}

} // namespace bench
