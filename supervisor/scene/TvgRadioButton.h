#pragma once

#include "Argb.h"
#include "DotFade.h"
#include "SceneControl.h"

#include <functional>
#include <string>

// A radio button of a named group: checking one unchecks the others of its
// group.
//
// - A click (left button pressed and released over it) fires OnClick first and
//   only then checks the button, also when it is checked already. When OnClick
//   raises, the button stays as it was and the exception goes on.
// - The second press of a double click fires nothing.
// - Enter or Space while it has the focus choose it just as a click does.
// - Setting IsChecked from code fires no OnClick; setting the state it already
//   has changes nothing.
// - Its dot fades in when it becomes checked and out when it becomes unchecked.
class TvgRadioButton : public SceneControl {
public:
    // The dot's colour when shown; hidden, it is the same fully transparent
    // (#0090BCDC), and a fade moves only its alpha.
    static constexpr Argb shownDotColour = Argb::fromValue(0xFF90BCDC);

    TvgRadioButton(ControlOwner& owner, SceneRect bounds, std::u16string text, std::u16string groupName,
                   bool isChecked, std::u16string hint, int tabOrder)
        : SceneControl(owner, bounds, std::move(hint), tabOrder), text_(std::move(text)),
          groupName_(std::move(groupName)), isChecked_(isChecked), dotFade_(isChecked) {}

    std::function<void()> OnClick;

    const std::u16string& Text() const noexcept { return text_; }
    const std::u16string& GroupName() const noexcept { return groupName_; }
    bool IsChecked() const noexcept { return isChecked_; }
    void setIsChecked(bool isChecked);

    Argb DotColourAt(double now) const noexcept;
    bool FadingAt(double now) const noexcept { return dotFade_.runningAt(now); }

protected:
    // OnClick, then the check; an exception from OnClick skips the check.
    void clicked() override;

private:
    std::u16string text_;
    std::u16string groupName_;
    bool isChecked_;
    DotFade dotFade_;
};
