/*
 * Steps a real engine frame by frame to check scene loading: when a requested load takes effect,
 * which objects outlive it, and what a failed load leaves in place. The fixture hands the scene
 * manager a source that builds scenes in code, loads Menu before each test, then clears the shared
 * log so that a test sees just the calls it caused. Most tests ask for a load, step one frame, and
 * compare the log, the active scene and Ref handles with the expected result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/FirstCopy.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// Scenes made in code: "Menu" and "Level1" each hold one probe; "Broken"
// fails to prepare, as a scene file with errors does.
class SceneManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The position in this list is the build index: Menu is 0, Level1 is 1 and Broken is 2.
        engine.scenes().SetBuildList({"Menu", "Level1", "Broken"});
        engine.scenes().SetSource([this](const std::string& name) -> std::optional<SceneBuilder> {
            if (name == "Broken") {
                Log::Error("SCENE: Broken.json: /X: unknown component type 'Nope'");
                return std::nullopt;
            }
            // Copies name into the builder, because name is a reference parameter and the builder
            // may run after the source has returned.
            return SceneBuilder([this, name](Scene& s) {
                s.HoldLifecycle();
                s.CreateGameObject(name + "Root")->AddComponent<Probe>(&log, name);
                s.ReleaseLifecycle();
            });
        });
        loadedId = SceneManager::sceneLoaded()->Subscribe([this](const SceneInfo& info) {
            log.push_back("loaded " + info.name + " " + std::to_string(info.buildIndex));
        });
        // The load takes effect at once, and the frame after it lets Menu's first calls go by, so
        // the log starts empty for the test body.
        ASSERT_TRUE(engine.scenes().LoadNow("Menu", scene));
        Frame();
        log.clear();
    }
    // The handler holds a pointer to this fixture and the event is reached through a static call,
    // so the subscription must end before the fixture does.
    void TearDown() override { SceneManager::sceneLoaded()->Unsubscribe(loadedId); }
    Event<const SceneInfo&>::Id loadedId = 0;
};

TEST_F(SceneManagerTest, LoadHappensAtEndOfFrameAndEventFollowsAwake) {
    auto* menuProbe = scene.Find("MenuRoot")->GetComponent<Probe>();
    // The load is asked for in the middle of Update, yet Menu still gets its LateUpdate in that
    // frame before it is destroyed and Level1 wakes.
    menuProbe->onUpdate = [] { SceneManager::LoadScene(1); };
    Frame();
    // The suffix " 1" lets through the "loaded Level1 1" entry, whose place after OnEnable shows
    // that the event follows the new scene's first calls.
    EXPECT_THAT(Only(log, {".Update", ".LateUpdate", ".OnDestroy", ".Awake", ".OnEnable", " 1"}),
                ElementsAre("Menu.Update", "Menu.LateUpdate", "Menu.OnDestroy", "Level1.Awake",
                            "Level1.OnEnable", "loaded Level1 1"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(scene.Find("MenuRoot"), nullptr);
    ASSERT_NE(scene.Find("Level1Root"), nullptr);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoads) {
    GameObject* keeper = scene.CreateGameObject("Keeper");
    GameObject* child = scene.CreateGameObject("KeptChild", &keeper->transform());
    GameObject* moved = scene.CreateGameObject("MovedOut", &scene.Find("MenuRoot")->transform());
    keeper->AddComponent<Probe>(&log, "keeper");
    moved->DontDestroyOnLoad();
    DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, which the raw pointers could not show.
    Ref<GameObject> keeperRef(keeper), childRef(child), movedRef(moved);
    SceneManager::LoadScene("Level1");
    Frame();
    EXPECT_TRUE(keeperRef && childRef && movedRef);
    EXPECT_EQ(moved->transform().parent(), nullptr) << "a kept child is moved to the root";
    EXPECT_THAT(Only(log, {"keeper.OnDestroy", "keeper.OnDisable"}), ElementsAre());
    EXPECT_EQ(scene.Find("Keeper"), keeper);
    // The three roots are Keeper with KeptChild still under it, MovedOut, and Level1Root.
    EXPECT_EQ(scene.roots().size(), 3u);
}

// One copy at a time: the first is kept, a second made while it lives is
// refused, and once the kept one is gone the next copy is kept.
struct Single : Component {
    // Being static, this outlives each scene and each pass of the loop below, so a pass must end
    // with it empty or the next First would be refused.
    static inline Ref<Single> kept;
    KeptCopy life = KeptCopy::SurvivesLoads;
    bool isKept = false;
    void Awake() override { isKept = KeepFirstCopy(kept, *this, life); }
    void OnDestroy() override { ReleaseFirstCopy(kept, *this); }
};

TEST_F(SceneManagerTest, FirstCopyIsKeptAcrossLoadsOrWithItsScene) {
    for (KeptCopy life : {KeptCopy::SurvivesLoads, KeptCopy::GoesWithScene}) {
        SCOPED_TRACE(life == KeptCopy::SurvivesLoads ? "survives loads" : "goes with its scene");
        auto make = [&](const char* name) {
            // Awake reads life, so the lifecycle is held until the field is set. Otherwise Awake
            // would run with the default SurvivesLoads in both passes.
            scene.HoldLifecycle();
            auto* s = scene.CreateGameObject(name)->AddComponent<Single>();
            s->life = life;
            scene.ReleaseLifecycle();
            return s;
        };
        Single* first = make("First");
        Single* second = make("Second");
        EXPECT_TRUE(first->isKept);
        EXPECT_FALSE(second->isKept);
        EXPECT_EQ(Single::kept.get(), first);
        Ref<Single> firstRef(first);
        SceneManager::LoadScene("Level1");
        Frame();
        const bool survives = life == KeptCopy::SurvivesLoads;
        EXPECT_EQ(bool(firstRef), survives);
        EXPECT_EQ(bool(Single::kept), survives);
        Single* third = make("Third");
        // Third is kept just when First went with its scene, since a living kept copy still
        // refuses it.
        EXPECT_EQ(third->isKept, !survives);
        if (firstRef) Destroy(&firstRef->gameObject());
        Destroy(&third->gameObject());
        // Second may already have gone with the old scene, so it is destroyed only if it is found.
        if (Ref<GameObject> s = scene.Find("Second")) Destroy(s.get());
        Frame();
        EXPECT_FALSE(Single::kept);
    }
}

TEST_F(SceneManagerTest, BrokenSceneIsNotStartedAndCurrentOneStays) {
    QuietLog quiet;
    SceneManager::LoadScene("Broken");
    Frame();
    // Index 7 lies past the end of the three-entry build list.
    SceneManager::LoadScene(7);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_NE(scene.Find("MenuRoot"), nullptr);
    EXPECT_TRUE(quiet.sink.Contains("scene 'Broken' was not started"));
    EXPECT_TRUE(quiet.sink.Contains("no scene at build index 7"));
    // No OnDestroy at all means the old scene is not torn down for a load that cannot be carried
    // out.
    EXPECT_THAT(Only(log, {".OnDestroy"}), ElementsAre());
}

TEST_F(SceneManagerTest, BuildListAnswers) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(engine.scenes().BuildIndexOf("Level1"), 1);
    EXPECT_EQ(engine.scenes().BuildIndexOf("Elsewhere"), -1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(SceneManagerTest, LoadEndsTheOldScenesRoutines) {
    auto* probe = scene.Find("MenuRoot")->GetComponent<Probe>();
    // The routine never ends by itself, so only the load can bring the count to 0. The lambda
    // captures nothing, so the coroutine does not depend on the temporary closure.
    probe->StartCoroutine([]() -> Routine {
        for (;;) co_await NextFrame();
    }());
    EXPECT_EQ(scene.routineCount(), 1u);
    // Index 0 is Menu itself, so loading the current scene again also ends its routines.
    SceneManager::LoadScene(0);
    Frame();
    EXPECT_EQ(scene.routineCount(), 0u);
}

}  // namespace
}  // namespace cs::test
