#pragma once

// Positions and sizes in the scene's own pixels: 96 per inch, origin at the
// top-left corner of the client area. The window scales them to the display.

struct ScenePoint {
    double x = 0;
    double y = 0;
};

struct SceneSize {
    double width = 0;
    double height = 0;
};

struct SceneRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const noexcept { return x + width; }
    double bottom() const noexcept { return y + height; }
    ScenePoint centre() const noexcept { return {x + width / 2, y + height / 2}; }
    // Right and bottom edges are outside, as when Windows hit-tests pixels, so
    // two boxes that touch never both claim a point.
    bool contains(ScenePoint point) const noexcept
    {
        return point.x >= x && point.x < right() && point.y >= y && point.y < bottom();
    }
};

// Where a picture goes in a box: at its own size, centred; a picture larger
// than the box is scaled down, keeping its proportions, until it fits. The
// offsets are whole pixels so that the picture stays sharp.
SceneRect centredFit(const SceneRect& box, SceneSize picture) noexcept;

SceneRect insetBy(const SceneRect& rect, double left, double top, double right, double bottom) noexcept;
