#include "TvgBitmapStateButton.h"

TvgBitmapStateButton::Picture TvgBitmapStateButton::ShownPicture() const noexcept
{
    if (isPressed_)
        return Picture::BitmapDown;
    return IsHot() ? Picture::BitmapHot : Picture::Bitmap;
}

void TvgBitmapStateButton::secondPressed()
{
    clicked();
    invert();
}

void TvgBitmapStateButton::clicked()
{
    // A copy, so that a handler which replaces OnClick does not destroy
    // itself while it runs.
    const auto handler = OnClick;
    if (handler)
        handler();
}

void TvgBitmapStateButton::invert()
{
    isPressed_ = !isPressed_;
    changed();
}
