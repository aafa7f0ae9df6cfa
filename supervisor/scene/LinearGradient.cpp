#include "LinearGradient.h"

#include <algorithm>
#include <array>

bool gradientAxisFor(const LinearGradient& gradient, const SceneRect& box, GradientAxis& axis) noexcept
{
    const ScenePoint start{box.x + gradient.startPoint.x * box.width, box.y + gradient.startPoint.y * box.height};
    const ScenePoint stop{box.x + gradient.stopPoint.x * box.width, box.y + gradient.stopPoint.y * box.height};
    const double dx = stop.x - start.x;
    const double dy = stop.y - start.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared <= 0)
        return false;

    // Where each corner falls along the axis, in units of the start-stop distance.
    const std::array<ScenePoint, 4> corners{{{box.x, box.y}, {box.right(), box.y},
                                             {box.x, box.bottom()}, {box.right(), box.bottom()}}};
    double first = 0;
    double last = 1;
    for (const ScenePoint& corner : corners) {
        const double along = ((corner.x - start.x) * dx + (corner.y - start.y) * dy) / lengthSquared;
        first = std::min(first, along);
        last = std::max(last, along);
    }
    // A little beyond the corners, so that rounding in the library never
    // reaches the point where it would start the gradient over.
    first -= 0.01;
    last += 0.01;

    const double span = last - first;
    axis.from = {start.x + first * dx, start.y + first * dy};
    axis.to = {start.x + last * dx, start.y + last * dy};
    axis.startOffset = -first / span;
    axis.stopOffset = (1 - first) / span;
    return true;
}
