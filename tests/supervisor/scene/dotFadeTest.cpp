// The radio buttons' dot fade, as a function of time.
#include "SceneFixture.h"

#include "supervisor/scene/DotFade.h"

namespace {

TEST(DotFade, FadesInLinearlyOverATenthOfASecond)
{
    // From a fade starting at 10, 10.025 is a quarter of the tenth of a second, so the opacity is
    // 0.25. Before the start it keeps the old value 0, after the end it stays at 1, and runningAt
    // holds only strictly before 10.1.
    DotFade fade(false);
    fade.fadeTo(true, 10);
    const struct {
        double at;
        double opacity;
    } cases[] = {{9, 0}, {10, 0}, {10.025, 0.25}, {10.05, 0.5}, {10.1, 1}, {60, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(fade.opacityAt(c.at), c.opacity, 1e-9) << "at " << c.at;
    EXPECT_TRUE(fade.runningAt(10.099));
    EXPECT_FALSE(fade.runningAt(10.1));
}

TEST(DotFade, TurningRoundHalfWayStartsFromWhereTheDotIs)
{
    DotFade fade(false);
    fade.fadeTo(true, 0);
    // Turning round at 0.04, where the opacity is 0.4, it falls at the same rate, 0.1 every 0.01,
    // and reaches 0 at 0.08, after 0.04 rather than a whole tenth.
    fade.fadeTo(false, 0.04);
    EXPECT_NEAR(fade.opacityAt(0.04), 0.4, 1e-9);
    EXPECT_NEAR(fade.opacityAt(0.06), 0.2, 1e-9);
    EXPECT_NEAR(fade.opacityAt(0.08), 0, 1e-9);
    EXPECT_FALSE(fade.runningAt(0.08));
}

TEST(DotFade, ASettledDotNeitherMovesNorRuns)
{
    for (const bool shown : {false, true}) {
        // A fade never told to move gives its starting opacity at any time and is never running.
        const DotFade fade(shown);
        EXPECT_EQ(fade.opacityAt(-5), shown ? 1 : 0);
        EXPECT_EQ(fade.opacityAt(1e9), shown ? 1 : 0);
        EXPECT_FALSE(fade.runningAt(0));
    }
}

using RadioDots = SceneFixture;

TEST_F(RadioDots, AtStartOnlyManualShowsItsDotAndNothingFades)
{
    // The dot colour is 0x90BCDC; alpha 0xFF shows it and 0x00 hides it.
    EXPECT_EQ(manual().DotColourAt(host.time).value(), 0xFF90BCDCu);
    EXPECT_EQ(automatic().DotColourAt(host.time).value(), 0x0090BCDCu);
    EXPECT_FALSE(scene.fadingAt(host.time));
}

TEST_F(RadioDots, CheckingOneFadesItsDotInAndTheOthersOutWithinATenthOfASecond)
{
    const double start = host.time;
    automatic().setIsChecked(true);

    EXPECT_EQ(automatic().DotColourAt(start).alpha, 0x00);
    EXPECT_EQ(manual().DotColourAt(start).alpha, 0xFF);
    // Half way, the alpha is 0.5 × 255 = 127.5, which may round either way, hence the tolerance of
    // 1.
    EXPECT_NEAR(automatic().DotColourAt(start + 0.05).alpha, 0x80, 1);
    EXPECT_NEAR(manual().DotColourAt(start + 0.05).alpha, 0x80, 1);
    EXPECT_TRUE(scene.fadingAt(start + 0.099));

    EXPECT_EQ(automatic().DotColourAt(start + 0.1).value(), 0xFF90BCDCu);
    EXPECT_EQ(manual().DotColourAt(start + 0.1).value(), 0x0090BCDCu);
    EXPECT_FALSE(scene.fadingAt(start + 0.1));
}

} // namespace
