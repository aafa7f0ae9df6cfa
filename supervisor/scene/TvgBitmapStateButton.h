#pragma once

#include "SceneControl.h"

#include <functional>

// The on/off button: a button that shows one of three pictures and stays
// pressed once pressed, until pressed again.
//
// - A press of the left mouse button inverts IsPressed at once; releasing the
//   button over it then fires OnClick, which sees the new state. A press
//   released elsewhere fires nothing.
// - The second press of a double click fires OnClick at once and then inverts
//   IsPressed again; its release fires nothing.
// - Enter or Space while it has the focus fire OnClick and leave IsPressed.
// - Disabled, it takes no presses and fires no clicks.
class TvgBitmapStateButton : public SceneControl {
public:
    enum class Picture { Bitmap, BitmapHot, BitmapDown };

    TvgBitmapStateButton(ControlOwner& owner, SceneRect bounds, std::u16string hint, int tabOrder)
        : SceneControl(owner, bounds, std::move(hint), tabOrder) {}

    std::function<void()> OnClick;

    bool IsPressed() const noexcept { return isPressed_; }
    // The pressed picture while pressed, else the mouse-over picture while the
    // mouse is over the button, else the normal one.
    Picture ShownPicture() const noexcept;

protected:
    void pressed() override { invert(); }
    void secondPressed() override;
    void clicked() override;

private:
    void invert();

    bool isPressed_ = false;
};
