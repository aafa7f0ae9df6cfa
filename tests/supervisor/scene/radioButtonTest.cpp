// The startup radio buttons: when OnClick fires, what it sees, and what a
// click, a double click, a key or a setting from code leave checked.
#include "SceneFixture.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// Names the key in the cases' names.
void PrintTo(MainSceneModel::Key key, std::ostream* out)
{
    *out << (key == MainSceneModel::Key::Enter ? "Enter" : "Space");
}

namespace {

// Each test starts with Manual checked and both handlers recording. One comparison of the strings
// then checks both the order of firing and the checked states.
class StartupChoice : public SceneFixture {
protected:
    // One line per OnClick: which button, and what both showed at that moment.
    std::vector<std::string> clicks;

    StartupChoice()
    {
        manual().OnClick = [this] { record("Manual"); };
        automatic().OnClick = [this] { record("Automatic"); };
    }

    void record(const std::string& which)
    {
        // The string is built inside OnClick, so the state it shows is the one before the click
        // takes effect.
        clicks.push_back(which + " clicked while " + shown());
    }
    std::string shown()
    {
        // Manual's letter comes first: "M-" is Manual alone, "-A" Automatic alone, "--" neither.
        return std::string(manual().IsChecked() ? "M" : "-") + (automatic().IsChecked() ? "A" : "-");
    }
};

TEST_F(StartupChoice, AtStartManualIsChecked)
{
    EXPECT_EQ(shown(), "M-");
}

// Automatic's handler sees "M-", and "-A" appears only afterwards. So OnClick fires before the
// check changes, and the other button is cleared along with it.
TEST_F(StartupChoice, AClickFiresOnClickFirstAndThenChecksTheButtonAlone)
{
    click(automatic());
    EXPECT_EQ(clicks, std::vector<std::string>{"Automatic clicked while M-"});
    EXPECT_EQ(shown(), "-A");

    click(manual());
    EXPECT_EQ(clicks.back(), "Manual clicked while -A");
    EXPECT_EQ(shown(), "M-");
}

TEST_F(StartupChoice, AClickOnTheCheckedButtonFiresAgainAndKeepsItChecked)
{
    click(manual());
    click(manual());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Manual clicked while M-", "Manual clicked while M-"}));
    EXPECT_EQ(shown(), "M-");
}

// The throw escapes both click() and keyDown(), and in both cases neither button changes. The
// press still moved the focus to Automatic, which the key step relies on.
TEST_F(StartupChoice, AnExceptionFromOnClickLeavesBothButtonsAsTheyWere)
{
    automatic().OnClick = [] { throw std::runtime_error("Failed to set data"); };
    EXPECT_THROW(click(automatic()), std::runtime_error);
    EXPECT_EQ(shown(), "M-");

    ASSERT_EQ(scene.Focused(), &automatic());
    EXPECT_THROW(scene.keyDown(MainSceneModel::Key::Space), std::runtime_error);
    EXPECT_EQ(shown(), "M-");

    // Nothing of the failed click lingers: the next one works.
    automatic().OnClick = [this] { record("Automatic"); };
    click(automatic());
    EXPECT_EQ(shown(), "-A");
}

TEST_F(StartupChoice, SettingFromCodeFiresNothingAndKeepsTheGroupExclusive)
{
    automatic().setIsChecked(true);
    EXPECT_EQ(shown(), "-A");
    manual().setIsChecked(true);
    EXPECT_EQ(shown(), "M-");
    EXPECT_TRUE(clicks.empty());

    // Setting the state a button already holds must not raise host.changes.
    const int changes = host.changes;
    manual().setIsChecked(true);
    EXPECT_EQ(host.changes, changes) << "setting the state it has changes nothing";

    manual().setIsChecked(false);
    EXPECT_EQ(shown(), "--") << "code may leave the group with nothing checked";
    EXPECT_TRUE(clicks.empty());
}

TEST_F(StartupChoice, ADoubleClickOnAutomaticFiresOnce)
{
    // Only one record appears, so the double click's second press fires no further OnClick.
    doubleClick(automatic());
    EXPECT_EQ(clicks, std::vector<std::string>{"Automatic clicked while M-"});
    EXPECT_EQ(shown(), "-A");
}

TEST_F(StartupChoice, AReleaseOutsideTheButtonFiresNothing)
{
    // The press lands on Automatic and the release on Manual. Neither button fires, and Manual
    // stays checked.
    scene.mouseDown(automatic().Bounds().centre());
    scene.mouseUp(manual().Bounds().centre());
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(shown(), "M-");
}

// The fixture is the same as StartupChoice, but the key to press comes from GetParam().
class StartupChoiceByKey : public StartupChoice,
                          public ::testing::WithParamInterface<MainSceneModel::Key> {};

TEST_P(StartupChoiceByKey, TheFocusedButtonIsChosenJustAsByAClick)
{
    scene.keyDown(MainSceneModel::Key::Tab); // on/off
    scene.keyDown(MainSceneModel::Key::Tab); // "Automatic"
    ASSERT_EQ(scene.Focused(), &automatic());
    scene.keyDown(GetParam());
    EXPECT_EQ(clicks, std::vector<std::string>{"Automatic clicked while M-"});
    EXPECT_EQ(shown(), "-A");

    scene.keyDown(MainSceneModel::Key::Tab); // "Manual"
    // After the first key, Tab moves the focus on to Manual. The same key then checks it, and its
    // handler sees "-A".
    scene.keyDown(GetParam());
    EXPECT_EQ(clicks.back(), "Manual clicked while -A");
    EXPECT_EQ(shown(), "M-");
}

// Each instance is named after its key value. Only Enter and Space are listed, and the lambda
// names anything other than Enter as Space.
INSTANTIATE_TEST_SUITE_P(EnterAndSpace, StartupChoiceByKey,
                         ::testing::Values(MainSceneModel::Key::Enter, MainSceneModel::Key::Space),
                         [](const auto& info) {
                             return info.param == MainSceneModel::Key::Enter ? "Enter" : "Space";
                         });

} // namespace
