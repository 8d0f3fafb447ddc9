#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "data/DataComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Store.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/ui/UiComponents.h"
#include "progress/ProgressComponents.h"
#include "progress/SaveWarning.h"

namespace cs {
namespace {

// A store whose saves fail while `failing` is set, as a read-only or full disk does.
class FlakyStore : public MemoryStore {
public:
    bool Save() override { return !failing; }
    bool canSave() const override { return !failing; }
    bool otherCopyRunning() const override { return otherCopy; }
    std::string TakeMovedAside() override { return std::exchange(movedTo, {}); }
    bool failing = false;
    bool otherCopy = false;
    std::string movedTo;
};

// The shipped warning, placed in an otherwise empty scene as the menu and the
// level scenes place it.
class SaveWarningTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        RegisterProgressComponents();
        RegisterDataComponents();
        Log::SetEchoToStderr(false);
        Prefs::Use(&store);
        engine.scenes().SetBuildList({"Scene"});
        engine.scenes().SetSource([this](const std::string&) {
            return PrepareSceneText(R"({"objects": [{ "template": "ui/SaveWarning",
                "name": "SaveWarning", "components": [{ "type": "SaveWarning",
                "plate": "/SaveWarning/Plate", "showSeconds": )" +
                                        std::to_string(showSeconds) + "}]}]}",
                                    "Scene.json");
        });
    }
    void Frame() { engine.Step(1.0 / 60); }
    void Open() {
        SceneManager::LoadScene("Scene");
        Frame();  // the load
        Frame();  // the scene's first frame
        ASSERT_NE(engine.scene().FindObjectOfType<SaveWarning>(), nullptr)
            << (log.Lines().empty() ? "" : log.Lines().front().text);
    }
    // The text of the label under `child` of the warning ("" when hidden).
    std::string Shown(const std::string& child) {
        Transform* t = engine.scene().FindObjectOfType<SaveWarning>()->transform().Find(child);
        if (t == nullptr || !t->gameObject().activeInHierarchy()) return "";
        Text* label = t->gameObject().GetComponentInChildren<Text>(true);
        return label != nullptr ? std::string(label->text()) : "<no label>";
    }
    bool PlateShown() {
        auto* warning = engine.scene().FindObjectOfType<SaveWarning>();
        return warning != nullptr && warning->plate && warning->plate->activeInHierarchy();
    }

    int showSeconds = 0;
    LogSink log;
    FlakyStore store;
    Engine engine;
};

TEST_F(SaveWarningTest, ThePlateShowsExactlyWhileProgressCannotBeSaved) {
    struct Step {
        bool failing;
        bool shown;
    };
    store.failing = true;  // a store that opened read-only: shown in the scene's first drawn frame
    Open();
    EXPECT_TRUE(PlateShown());
    for (Step step :
         {Step{false, false}, Step{false, false}, Step{true, true}, Step{false, false}}) {
        store.failing = step.failing;
        Frame();
        EXPECT_EQ(PlateShown(), step.shown) << "failing=" << step.failing;
    }
}

// In a level the line says so for a while, then leaves the controls free; a
// save that fails anew later brings it back.
TEST_F(SaveWarningTest, ATimedPlateStepsAsideAndComesBackWhenSavingFailsAgain) {
    showSeconds = 2;
    store.failing = true;
    Open();
    EXPECT_TRUE(PlateShown());
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(PlateShown()) << "still within its two seconds";
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_FALSE(PlateShown()) << "gone after two seconds";
    store.failing = false;
    Frame();
    store.failing = true;
    Frame();
    EXPECT_TRUE(PlateShown()) << "a new failure is said again";
}

TEST_F(SaveWarningTest, TheLineSaysWhyProgressCannotBeSaved) {
    const struct {
        bool otherCopy;
        const char* says;
    } cases[] = {{false, "Progress cannot be saved"},
                 {true, "Another copy of the game is open: progress cannot be saved"}};
    for (const auto& c : cases) {
        store.failing = true;
        store.otherCopy = c.otherCopy;
        Open();
        EXPECT_EQ(Shown("Plate"), c.says);
    }
}

// The store moved an unreadable file aside as it opened: the player hears it
// once, with where the old file is, for a while, and not again in the next scene.
TEST_F(SaveWarningTest, AFileMovedAsideIsToldOnceWithWhereItIsKept) {
    store.movedTo = "/home/player/.local/share/curbside/prefs.sqlite.corrupt-20270104-041500";
    Open();
    EXPECT_EQ(
        Shown("Notice"),
        "Saved progress could not be read and starts afresh. The old file is kept as:\n" +
            std::string("/home/player/.local/share/curbside/prefs.sqlite.corrupt-20270104-041500"));
    EXPECT_FALSE(PlateShown()) << "progress can be saved: the file is fresh";
    auto* warning = engine.scene().FindObjectOfType<SaveWarning>();
    const int frames = static_cast<int>(warning->noticeSeconds * 60);
    for (int i = 0; i < frames - 10; ++i) Frame();
    EXPECT_NE(Shown("Notice"), "");
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Shown("Notice"), "") << "gone after its seconds";
    Open();
    EXPECT_EQ(Shown("Notice"), "") << "told once";
}

}  // namespace
}  // namespace cs
