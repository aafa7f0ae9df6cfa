// A program that holds nothing but an instance limiter, for the limiter's
// tests: they start copies of it and watch what each one's limiter did.
//
//   instanceProbe.exe REPORT MAXINSTANCES ENABLED(0|1) [keepWindow]
//
// Once its window exists it writes REPORT (key=value lines, UTF-8) in one
// move, so a reader never sees half of it, then runs its message loop until
// the window is closed or the limiter's quit request ends it. A failure
// while the window is loaded is written as "error=<class>: <message>" and
// ends the program with exit code 1, as the tray program's entry does.
// With "keepWindow" the program ends without destroying its window, so only
// the limiter's module finalization is left to take it out of the count.

#include "supervisor/instance/instanceMappingName.h"
#include "supervisor/instance/instanceRecord.h"
#include "supervisor/instance/jixInstanceControl.h"
#include "supervisor/runtime/Application.h"
#include "supervisor/runtime/Form.h"
#include "supervisor/runtime/ProgramPath.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct Settings {
    std::wstring reportPath;
    std::uint32_t maxInstances = 1;
    bool enabled = true;
    bool keepWindow = false;
};

Settings settings;

// What the limiter's event saw while it handed over.
struct HandOverSeen {
    bool happened = false;
    std::uint32_t lastInstanceHandle = 0;
    bool ownWindowVisible = true;
    bool showMainForm = true;
    bool recordedWindowIconic = false;
};

HandOverSeen handOverSeen;

class ProbeForm : public Form {
public:
    explicit ProbeForm(Application& application)
        : Form(application, {u"PellorinInstanceProbe", u"Pellorin instance probe", 120, 80}),
          limiter(application)
    {
        limiter.MaxInstances = settings.maxInstances;
        limiter.Enabled = settings.enabled;
        limiter.OnMaxInstancesReached = [&application](TjixInstanceControl&, std::uint32_t lastInstanceHandle) {
            const HWND recorded = reinterpret_cast<HWND>(windowHandleFromValue(lastInstanceHandle));
            handOverSeen = {true, lastInstanceHandle, IsWindowVisible(application.Handle()) != FALSE,
                            application.ShowMainForm, IsIconic(recorded) != FALSE};
        };
    }

    TjixInstanceControl limiter;

protected:
    void Loaded() override { limiter.Loaded(); }
};

std::string utf8(const std::u16string& text)
{
    const std::u8string converted = std::filesystem::path(text).u8string();
    return std::string(converted.begin(), converted.end());
}

const char* stateName(TjixInstanceControl::State state)
{
    switch (state) {
    case TjixInstanceControl::State::idle:
        return "idle";
    case TjixInstanceControl::State::firstCopy:
        return "firstCopy";
    case TjixInstanceControl::State::counted:
        return "counted";
    case TjixInstanceControl::State::refused:
        return "refused";
    case TjixInstanceControl::State::notCounted:
        return "notCounted";
    }
    return "?";
}

std::uint64_t value(HWND window)
{
    return reinterpret_cast<std::uintptr_t>(window);
}

void writeReport(const std::string& text)
{
    const std::wstring partial = settings.reportPath + L".partial";
    {
        std::ofstream out(std::filesystem::path(partial), std::ios::binary);
        out << text;
    }
    MoveFileExW(partial.c_str(), settings.reportPath.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string report(const ProbeForm& form, const Application& application)
{
    std::string text;
    text += "state=" + std::string(stateName(form.limiter.state())) + "\n";
    text += "mappingName=" + utf8(instanceMappingName(programPath())) + "\n";
    text += "applicationWindow=" + std::to_string(value(application.Handle())) + "\n";
    text += "mainWindow=" + std::to_string(value(form.Handle())) + "\n";
    text += "showMainForm=" + std::to_string(application.ShowMainForm) + "\n";
    if (handOverSeen.happened) {
        text += "lastInstanceHandle=" + std::to_string(handOverSeen.lastInstanceHandle) + "\n";
        text += "ownWindowVisibleAtHandOver=" + std::to_string(handOverSeen.ownWindowVisible) + "\n";
        text += "showMainFormAtHandOver=" + std::to_string(handOverSeen.showMainForm) + "\n";
        text += "recordedWindowIconicAtHandOver=" + std::to_string(handOverSeen.recordedWindowIconic) + "\n";
    }
    return text;
}

bool readSettings()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return false;
    const bool understood = count == 4 || (count == 5 && std::wcscmp(arguments[4], L"keepWindow") == 0);
    if (understood) {
        settings.reportPath = arguments[1];
        settings.maxInstances = static_cast<std::uint32_t>(std::wcstoul(arguments[2], nullptr, 10));
        settings.enabled = std::wcscmp(arguments[3], L"0") != 0;
        settings.keepWindow = count == 5;
    }
    LocalFree(arguments);
    return understood;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    if (!readSettings())
        return 2;
    Application application;
    application.ShowMainForm = false;
    std::unique_ptr<ProbeForm> form;
    try {
        application.CreateForm(form);
    } catch (...) {
        const ExceptionDescription failure = describeCurrentException();
        writeReport("error=" + utf8(failure.className) + ": " + utf8(failure.message) + "\n");
        return 1;
    }
    writeReport(report(*form, application));
    application.Run();
    if (settings.keepWindow)
        form.release();
    else
        form.reset();
    return 0;
}
