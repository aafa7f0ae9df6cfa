#pragma once

#include "Argb.h"
#include "SceneGeometry.h"

// The look the two radio buttons share: a strip on the left holding a black
// circle with a white outline and, inside it, the dot; the text fills the rest.
struct RadioButtonLayout {
    SceneRect circle;
    SceneRect dot;
    SceneRect text;
};

namespace radioButtonStyle {

constexpr double stripWidth = 20;
constexpr double circleSize = 15;
constexpr double dotInset = 4;
constexpr Argb circleFill = Argb::fromValue(0xFF000000);
constexpr Argb circleOutline = Argb::fromValue(0xFFFFFFFF);

} // namespace radioButtonStyle

RadioButtonLayout radioButtonLayout(const SceneRect& bounds) noexcept;
