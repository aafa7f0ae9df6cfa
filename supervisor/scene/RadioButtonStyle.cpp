/*
 * Places a radio button's circle, dot and text within its bounds.
 */
#include "RadioButtonStyle.h"

#include <cmath>

RadioButtonLayout radioButtonLayout(const SceneRect& bounds) noexcept
{
    using namespace radioButtonStyle;
    // Whole-pixel offsets keep the circle's outline crisp.
    const SceneRect circle{bounds.x + std::floor((stripWidth - circleSize) / 2),
                           bounds.y + std::floor((bounds.height - circleSize) / 2), circleSize, circleSize};
    const SceneRect text{bounds.x + stripWidth, bounds.y, bounds.width - stripWidth, bounds.height};
    // For bounds 19 high, the circle sits 2 in and 2 down, and an inset of 4 on each side leaves a
    // 7 by 7 dot.
    return {circle, insetBy(circle, dotInset, dotInset, dotInset, dotInset), insetBy(text, 1, 2, 1, 0)};
}
