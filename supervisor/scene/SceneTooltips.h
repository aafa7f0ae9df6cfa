#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The hints of a window's areas, shown as tooltips while the mouse rests on
// them. The tooltip window is owned by the window, so it stays above it even
// when the window is always on top.
class SceneTooltips {
public:
    struct Tool {
        RECT area; // in the window's client pixels
        std::u16string hint;
    };

    SceneTooltips() noexcept = default;
    // Without tooltips (empty) when Windows cannot make the tooltip window.
    SceneTooltips(HWND owner, const std::vector<Tool>& tools);
    ~SceneTooltips();
    SceneTooltips(SceneTooltips&& other) noexcept;
    SceneTooltips& operator=(SceneTooltips&& other) noexcept;
    SceneTooltips(const SceneTooltips&) = delete;
    SceneTooltips& operator=(const SceneTooltips&) = delete;

    HWND handle() const noexcept { return window_; }

private:
    void destroy() noexcept;

    HWND window_ = nullptr;
};
