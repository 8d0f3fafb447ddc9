#include <gtest/gtest.h>

#include "data/DataComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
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
    bool failing = false;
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
        SetAssetRoot(CURBSIDE_ASSET_DIR);
        engine.scenes().SetBuildList({"Scene"});
        engine.scenes().SetSource([this](const std::string&) {
            return PrepareSceneText(R"({"objects": [{ "template": "ui/SaveWarning",
                "name": "SaveWarning", "components": [{ "type": "SaveWarning",
                "plate": "/SaveWarning/Plate", "showSeconds": )" +
                                        std::to_string(showSeconds) + "}]}]}",
                                    "Scene.json");
        });
    }
    void TearDown() override { Prefs::Use(nullptr); }
    void Frame() { engine.Step(1.0 / 60); }
    void Open() {
        SceneManager::LoadScene("Scene");
        Frame();  // the load
        Frame();  // the scene's first frame
        ASSERT_NE(engine.scene().FindObjectOfType<SaveWarning>(), nullptr)
            << (log.Lines().empty() ? "" : log.Lines().front().text);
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

}  // namespace
}  // namespace cs
