// Where pictures go in their boxes, and how the background gradient is laid
// over the whole client area.
#include "supervisor/scene/LinearGradient.h"
#include "supervisor/scene/SceneGeometry.h"
#include "tests/support/productConstants.h"

#include <gtest/gtest.h>

namespace {

TEST(CentredFit, APictureKeepsItsSizeWhenItFitsAndShrinksWhenItDoesNot)
{
    const SceneRect box{46, 141, 81, 42};
    const struct {
        SceneSize picture;
        SceneRect expected;
    } cases[] = {
        // Centred on whole pixels, never stretched.
        {{76, 30}, {48, 147, 76, 30}},
        {{81, 42}, {46, 141, 81, 42}},
        // Too wide: scaled down to the box's width, proportions kept.
        {{162, 42}, {46, 151, 81, 21}},
        // Too tall.
        {{40, 84}, {76, 141, 20, 42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width << " x " << c.picture.height);
        const SceneRect placed = centredFit(box, c.picture);
        EXPECT_DOUBLE_EQ(placed.x, c.expected.x);
        EXPECT_DOUBLE_EQ(placed.y, c.expected.y);
        EXPECT_DOUBLE_EQ(placed.width, c.expected.width);
        EXPECT_DOUBLE_EQ(placed.height, c.expected.height);
    }
}

// Where a point falls along the axis: 0 at `from`, 1 at `to`.
double along(const GradientAxis& axis, ScenePoint point)
{
    const double dx = axis.to.x - axis.from.x;
    const double dy = axis.to.y - axis.from.y;
    return ((point.x - axis.from.x) * dx + (point.y - axis.from.y) * dy) / (dx * dx + dy * dy);
}

TEST(GradientAxis, CoversEveryCornerAndPutsTheColoursWhereTheGradientSays)
{
    // The window's background: from near the top right to near the bottom left.
    const LinearGradient gradient{{}, {}, {1, 0.080}, {0, 0.920}};
    constexpr double width = product::sceneWidth;
    constexpr double height = product::sceneHeight;
    const SceneRect box{0, 0, width, height};
    GradientAxis axis;
    ASSERT_TRUE(gradientAxisFor(gradient, box, axis));

    for (const ScenePoint corner : {ScenePoint{0, 0}, ScenePoint{width, 0}, ScenePoint{0, height}, ScenePoint{width, height}}) {
        const double t = along(axis, corner);
        EXPECT_GT(t, 0) << corner.x << ", " << corner.y;
        EXPECT_LT(t, 1) << corner.x << ", " << corner.y;
    }
    EXPECT_NEAR(along(axis, {width, 0.080 * height}), axis.startOffset, 1e-9);
    EXPECT_NEAR(along(axis, {0, 0.920 * height}), axis.stopOffset, 1e-9);
    // The top-right corner lies before the start point: flat start colour.
    EXPECT_LT(along(axis, {width, 0}), axis.startOffset);
    EXPECT_GT(along(axis, {0, height}), axis.stopOffset);
}

TEST(GradientAxis, AGradientWithoutDirectionHasNoAxis)
{
    const LinearGradient gradient{{}, {}, {0.5, 0.5}, {0.5, 0.5}};
    GradientAxis axis;
    EXPECT_FALSE(gradientAxisFor(gradient, {0, 0, product::sceneWidth, product::sceneHeight}, axis));
}

} // namespace
