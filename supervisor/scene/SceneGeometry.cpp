/*
 * Places a picture centred in a box at its own size, shrinking it proportionally only when too
 * large, and shrinks a rectangle by per-edge margins.
 */
#include "SceneGeometry.h"

#include <algorithm>
#include <cmath>

SceneRect centredFit(const SceneRect& box, SceneSize picture) noexcept
{
    double width = picture.width;
    double height = picture.height;
    if (width > box.width || height > box.height) {
        // A 200 x 100 picture in a 100 x 100 box takes the smaller ratio, 0.5, becoming 100 x 50
        // placed 25 pixels down.
        const double factor = std::min(box.width / width, box.height / height);
        width *= factor;
        height *= factor;
    }
    return {box.x + std::floor((box.width - width) / 2), box.y + std::floor((box.height - height) / 2),
            width, height};
}

SceneRect insetBy(const SceneRect& rect, double left, double top, double right, double bottom) noexcept
{
    return {rect.x + left, rect.y + top, rect.width - left - right, rect.height - top - bottom};
}
