// The level grid: one button per level built from the shipped template into
// the container, in level order; locked and unlocked looks, the numbers, the
// stars; clicks that start a level (spending one energy) or do nothing.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/core/GameObject.h"
#include "platform/io/Application.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/ui/Image.h"
#include "progress/LevelsInfo.h"

namespace cs::test {
namespace {

using State = MainMenu::State;

// Opens the menu at its level grid and reads the buttons back as short Look records, so a test can
// state a whole row of levels in one table.
class LevelGridTest : public MenuFixture {
protected:
    // Stored statuses, stars, energy and setup must be in place before this call, since the menu
    // and the buttons start inside it.
    void OpenGrid() {
        // Stamps the last launch as now, so the menu does not open after what looks like a long
        // absence.
        store.SetString("lastTimeLaunch", std::to_string(Application::LocalNowTicks()));
        OpenMenu();
        menu()->LevelsButton();
        Frame();  // the buttons start when their panel first shows
    }
    // What a button shows: its number (empty when hidden), its look, its stars
    // as 'F'illed, 'E'mpty or '-' hidden.
    struct Look {
        std::string number;
        bool unlockedLook;
        std::string stars;
    };
    // Reads what is drawn, not the button's unlocked flag, so that ExpectLooks can check the two
    // against each other. The button must exist.
    Look LookOf(int id) {
        Level* b = Button(id);
        Look look;
        GameObject* number = b->gameObject().transform().Find("Number")
                                 ? &b->gameObject().transform().Find("Number")->gameObject()
                                 : nullptr;
        // A missing number object and an inactive one both count as hidden.
        look.number = number && number->activeSelf() ? number->GetComponent<Text>()->text() : "";
        // Compares with the button's own unlockImage, so the test does not depend on which sprite
        // the template uses.
        look.unlockedLook = b->GetComponent<Image>()->sprite() == b->unlockImage;
        // Hidden is decided before the sprite is looked at. A visible star with neither sprite
        // becomes '?', which no expected string contains, so it fails instead of passing for
        // empty.
        for (const Ref<Image>& star : b->stars) {
            if (!star->gameObject().activeSelf())
                look.stars += '-';
            else
                look.stars +=
                    star->sprite() == b->fill ? 'F' : (star->sprite() == b->empty ? 'E' : '?');
        }
        return look;
    }
    // Entry i describes level i + 1. Levels beyond the end of the list are not checked, so two
    // entries cover just levels 1 and 2.
    void ExpectLooks(const std::vector<Look>& expected) {
        for (size_t i = 0; i < expected.size(); ++i) {
            const int id = static_cast<int>(i) + 1;
            SCOPED_TRACE("level " + std::to_string(id));
            // Leaves this helper before LookOf can dereference a null button; the calling test
            // itself runs on.
            ASSERT_TRUE(Button(id));
            const Look look = LookOf(id);
            EXPECT_EQ(Button(id)->unlocked, expected[i].unlockedLook);
            EXPECT_EQ(look.number, expected[i].number);
            EXPECT_EQ(look.unlockedLook, expected[i].unlockedLook);
            EXPECT_EQ(look.stars, expected[i].stars);
        }
    }
};

TEST_F(LevelGridTest, OneButtonPerLevelInLevelOrderUnderTheContainer) {
    OpenGrid();
    Transform* grid = engine.scene().Find("Canvas")->transform().Find("LevelsPanel/Grid");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->childCount(), 5);
    // Child index i must hold level i + 1, both in the object's name and in levelID.
    for (int i = 0; i < 5; ++i) {
        GameObject& child = grid->GetChild(i)->gameObject();
        EXPECT_EQ(child.name(), "level" + std::to_string(i + 1));
        EXPECT_EQ(child.GetComponent<Level>()->levelID, i + 1);
        // Placing the copy under the container must not leave it with another local scale.
        EXPECT_EQ(child.transform().localScale(), Vector3(1, 1, 1));
    }
}

// The game ships thirty levels: every one gets its button, in order, and only
// the stored statuses open any beyond the first.
TEST_F(LevelGridTest, ThirtyLevelsGiveThirtyButtonsLockedUnlessOpened) {
    setup.levelsCount = 30;
    store.SetString("levelStatus2", "true");
    store.SetString("levelStatus30", "true");
    store.SetInt("levelProgress30", 1);
    OpenGrid();
    Transform* grid = engine.scene().Find("Canvas")->transform().Find("LevelsPanel/Grid");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->childCount(), 30);
    for (int id = 1; id <= 30; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        EXPECT_EQ(grid->GetChild(id - 1)->gameObject().name(), "level" + std::to_string(id));
        // Level 1 has no stored status and is open all the same; 2 and 30 are open through theirs.
        const bool open = id == 1 || id == 2 || id == 30;
        const Look look = LookOf(id);
        EXPECT_EQ(Button(id)->unlocked, open);
        EXPECT_EQ(look.unlockedLook, open);
        EXPECT_EQ(look.number, open ? std::to_string(id) : "");
        // One stored star gives "FEE", an open level without progress "EEE", and a locked one
        // shows no stars at all.
        EXPECT_EQ(look.stars, id == 30 ? "FEE" : (open ? "EEE" : "---"));
    }
}

TEST_F(LevelGridTest, AFreshInstallOpensLevelOneOnly) {
    OpenGrid();
    ExpectLooks({{"1", true, "EEE"},
                 {"", false, "---"},
                 {"", false, "---"},
                 {"", false, "---"},
                 {"", false, "---"}});
}

TEST_F(LevelGridTest, AStoredStatusOpensItsLevelAlone) {
    // Level 2 stays locked although 3 is open: a status counts for its own level and does not open
    // the ones before it.
    store.SetString("levelStatus3", "true");
    store.SetInt("levelProgress3", 2);
    store.SetInt("levelProgress2", 3);  // stars of a locked level stay hidden
    OpenGrid();
    ExpectLooks({{"1", true, "EEE"},
                 {"", false, "---"},
                 {"3", true, "FFE"},
                 {"", false, "---"},
                 {"", false, "---"}});
}

TEST_F(LevelGridTest, StoredStarsOutsideZeroToThreeShowAsFullOrEmpty) {
    // There are three stars to fill, so 7 shows as "FFF" and the -2 below as "EEE".
    store.SetInt("levelProgress1", 7);
    store.SetString("levelStatus2", "true");
    store.SetInt("levelProgress2", -2);
    OpenGrid();
    ExpectLooks({{"1", true, "FFF"}, {"2", true, "EEE"}});
}

TEST_F(LevelGridTest, StarsAreHiddenWhenNotUsed) {
    // Unused stars are hidden, not empty: level 1 reads "---" in spite of its three stored stars.
    setup.useStars = false;
    store.SetString("levelStatus2", "true");
    store.SetInt("levelProgress1", 3);
    OpenGrid();
    ExpectLooks({{"1", true, "---"}, {"2", true, "---"}, {"", false, "---"}});
}

TEST_F(LevelGridTest, ALockedButtonDoesNothing) {
    store.SetInt("energy", 10);
    OpenGrid();
    // Calls the handler directly, so the refusal must come from the button's own code. The frame
    // after it gives a wrongly requested scene load time to show.
    Button(2)->OnClick();
    Frame();
    EXPECT_EQ(menu()->state, State::Levels);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(store.GetInt("energy", -1), 10);
}

TEST_F(LevelGridTest, AnOpenButtonSpendsOneEnergyAndLoadsItsLevel) {
    store.SetInt("energy", 10);
    store.SetString("levelStatus4", "true");
    OpenGrid();
    // The loading panel, the spent energy and its stored value are checked before the next frame,
    // so all must be in effect when OnClick returns. The scene itself changes in the frame after.
    Button(4)->OnClick();
    EXPECT_EQ(menu()->state, State::Loading);
    EXPECT_TRUE(Shown("LoadingPanel"));
    EXPECT_FALSE(Shown("LevelsPanel"));
    EXPECT_EQ(Energy::Instance->count(), 9);
    EXPECT_EQ(store.GetInt("energy", -1), 9);
    Frame();
    EXPECT_EQ(activeScene(), "Level1") << "one scene serves every level";
    // The scene is the same for all levels, so the chosen number has to travel through LevelsInfo.
    EXPECT_EQ(LevelsInfo::CurrentLevel(), 4);
    EXPECT_EQ(LevelsInfo::GetCurrentLevel(), 4);
}

TEST_F(LevelGridTest, NoEnergyLeftNoStart) {
    store.SetInt("energy", 1);
    OpenGrid();
    // The last energy goes after the grid is open, so the click must look at the count as it is
    // now, not as it was at the start.
    Energy::Instance->ChangeEnergy(-1);
    Button(1)->OnClick();
    Frame();
    EXPECT_EQ(menu()->state, State::Levels);
    EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(LevelGridTest, WithoutEnergyInUseAStartIsFree) {
    setup.useEnergy = false;
    // Zero energy would block the start if energy were in use, as the test above shows.
    store.SetInt("energy", 0);
    OpenGrid();
    Button(1)->OnClick();
    Frame();
    EXPECT_EQ(activeScene(), "Level1");
    // A wrongly spent energy would read -1, and so would a missing key, so either one fails here.
    EXPECT_EQ(store.GetInt("energy", -1), 0);
}

TEST_F(LevelGridTest, AHandPlacedGridBuildsNothing) {
    // Replaces the fixture's scene with a bare one that has no MainMenu. That is why the test
    // calls OpenMenu and not OpenGrid, which would press a button on the menu.
    engine.scenes().SetSource([](const std::string& name) -> std::optional<SceneBuilder> {
        if (name != "MainMenu") return SceneBuilder([](Scene&) {});
        return PrepareSceneText(
            R"({"objects": [{"name": "Levels", "components": [{"type": "LevelsInfo",
            "levelsCount": 5, "customLevelsGrid": true, "buttonPrefab": "ui/LevelButton", "container": "/Grid"}]},
            {"name": "Grid", "components": [{"type": "RectTransform"}]}]})",
            "MainMenu.json");
    });
    OpenMenu();
    // The scene does give a template and a container, so the customLevelsGrid flag is what keeps
    // the grid empty.
    EXPECT_EQ(engine.scene().Find("Grid")->transform().childCount(), 0);
}

TEST_F(LevelGridTest, AGridWithoutItsTemplateIsReportedAndBuildsNothing) {
    // The same bare scene without the flag and without buttonPrefab, so building is wanted but has
    // nothing to copy.
    engine.scenes().SetSource([](const std::string& name) -> std::optional<SceneBuilder> {
        if (name != "MainMenu") return SceneBuilder([](Scene&) {});
        return PrepareSceneText(
            R"({"objects": [{"name": "Levels", "components": [{"type": "LevelsInfo",
            "levelsCount": 5, "container": "/Grid"}]},
            {"name": "Grid", "components": [{"type": "RectTransform"}]}]})",
            "MainMenu.json");
    });
    OpenMenu();
    EXPECT_EQ(engine.scene().Find("Grid")->transform().childCount(), 0);
    // An empty grid alone could have other causes; the message, which names the object, ties it to
    // the absent template.
    EXPECT_TRUE(log.Contains("LEVELS: 'Levels': the level grid needs a buttonPrefab"));
}

}  // namespace
}  // namespace cs::test
