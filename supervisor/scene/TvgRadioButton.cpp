#include "TvgRadioButton.h"

#include <cmath>

void TvgRadioButton::setIsChecked(bool isChecked)
{
    if (isChecked == isChecked_)
        return;
    isChecked_ = isChecked;
    dotFade_.fadeTo(isChecked, owner().now());
    if (isChecked)
        owner().radioChecked(*this);
    changed();
}

Argb TvgRadioButton::DotColourAt(double now) const noexcept
{
    return fadedBy(shownDotColour, dotFade_.opacityAt(now));
}

void TvgRadioButton::clicked()
{
    // A copy, so that a handler which replaces OnClick does not destroy
    // itself while it runs.
    const auto handler = OnClick;
    if (handler)
        handler();
    setIsChecked(true);
}
