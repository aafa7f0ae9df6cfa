#include "SceneTooltips.h"

#include "supervisor/runtime/WindowsText.h"

#include <commctrl.h>

#include <utility>

SceneTooltips::SceneTooltips(HWND owner, const std::vector<Tool>& tools)
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    window_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_)
        return;
    UINT_PTR id = 0;
    for (const Tool& tool : tools) {
        // The first layout of the structure: every version of the common
        // controls takes it, with or without the version 6 manifest.
        TOOLINFOW info{};
        info.cbSize = TTTOOLINFOW_V1_SIZE;
        // Subclassing lets the tooltip see the window's mouse messages itself.
        info.uFlags = TTF_SUBCLASS;
        info.hwnd = owner;
        info.uId = ++id;
        info.rect = tool.area;
        // The tooltip keeps its own copy of the text.
        info.lpszText = const_cast<wchar_t*>(wide(tool.hint));
        SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

SceneTooltips::~SceneTooltips()
{
    destroy();
}

SceneTooltips::SceneTooltips(SceneTooltips&& other) noexcept : window_(std::exchange(other.window_, nullptr)) {}

SceneTooltips& SceneTooltips::operator=(SceneTooltips&& other) noexcept
{
    if (this != &other) {
        destroy();
        window_ = std::exchange(other.window_, nullptr);
    }
    return *this;
}

void SceneTooltips::destroy() noexcept
{
    // Windows destroys an owned window with its owner; by then this handle
    // is stale and must not be destroyed again.
    if (window_ && IsWindow(window_))
        DestroyWindow(window_);
    window_ = nullptr;
}
