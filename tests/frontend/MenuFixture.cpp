/*
 * Writes a small menu scene as JSON text from the test's MenuSetup and runs it in a real GameRun
 * with a store, advert package and input that the test controls. Options hands the run a scene
 * source that builds the text at each request, so changes to setup count from the next OpenMenu.
 * SetUp then fixes the network state and the resource folders. After that, tests move time on with
 * Frame or Tap and read the result through lookups that see active objects only.
 */
#include "MenuFixture.h"

#include "platform/io/Application.h"
#include "platform/io/LocalClock.h"
#include "platform/io/Resources.h"
#include "platform/serialize/SceneLoader.h"
#include "services/AdsHandler.h"

namespace cs::test {
namespace {

// JSON wants the bare words true and false, where std::to_string would give 1 or 0.
std::string Bool(bool b) {
    return b ? "true" : "false";
}

// children is pasted in unchecked, so the caller supplies whole JSON objects with the commas
// between them. Panel("Grid") gives an object named Grid with a RectTransform and an empty
// children list.
std::string Panel(const std::string& name, const std::string& children = "") {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform"}], "children": [)" + children + "]}";
}

// The paths given to the components must match the names nested under Canvas below, so renaming a
// panel means changing both. The labels begin as "set up", so a text that is never written fails a
// comparison.
std::string MenuScene(const MenuSetup& s) {
    return R"({"objects": [
  {"name": "Adverts", "components": [{"type": "AdsHandler"}]},
  {"name": "Levels", "components": [{"type": "LevelsInfo", "hasLevels": true, "onlyOneLvlsScene": true,
     "levelsCount": )" +
           std::to_string(s.levelsCount) + R"(, "useStars": )" + Bool(s.useStars) + R"(,
     "buttonPrefab": "ui/LevelButton", "container": "/Canvas/LevelsPanel/Grid"}]},
  {"name": "Menu", "components": [{"type": "MainMenu",
     "initPanel": "/Canvas/InitPanel", "mainPanel": "/Canvas/MainPanel", "settingsPanel": "/Canvas/SettingsPanel",
     "levelsPanel": "/Canvas/LevelsPanel", "exitPanel": "/Canvas/ExitPanel", "loadingPanel": "/Canvas/LoadingPanel",
     "tutorialPanel": "/Canvas/TutorialPanel", "requireInternet": )" +
           Bool(s.requireInternet) + R"(,
     "useEnergy": )" +
           Bool(s.useEnergy) + R"(, "notify": "/Canvas/InitPanel/Notify",
     "confirmButton": "/Canvas/InitPanel/ConfirmButton", "energyBar": "/Canvas/MainPanel/EnergyBar"}]},
  {"name": "Energy", "components": [{"type": "Energy", "label": "/Canvas/MainPanel/EnergyBar/EnergyLabel",
     "emptyNotice": "/Canvas/LevelsPanel/EnergyNotice"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [)" +
           Panel(
               "InitPanel",
               R"({"name": "Notify", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "set up"}]},)" +
                   Panel("ConfirmButton")) +
           "," +
           Panel("MainPanel",
                 Panel("EnergyBar",
                       R"({"name": "EnergyLabel", "components": [{"type": "RectTransform"},
                 {"type": "Text", "text": "set up"}]})")) +
           "," + Panel("SettingsPanel") + "," +
           Panel("LevelsPanel",
                 Panel("Grid") + "," +
                     Panel("EnergyNotice", R"({"name": "EnergyNoticeText", "components": [
                 {"type": "RectTransform"}, {"type": "Text", "text": "set up"}]})")) +
           "," + Panel("ExitPanel") + "," + Panel("LoadingPanel") + "," + Panel("TutorialPanel") +
           "]}]}";
}

}  // namespace

// Runs while the game member is being initialised, so setup, store, ads and input must stay
// declared before game in the class. The lambda keeps this and reads setup later, at load time.
RunOptions MenuFixture::Options() {
    return RunOptions{
        .store = &store,
        .ads = &ads,
        .fixedTicks = TicksFromDateTime(2026, 12, 25, 9, 0),
        .buildList = {"MainMenu", "Level1"},
        .sceneSource = [this](const std::string& name) -> std::optional<SceneBuilder> {
            if (name == "MainMenu") return PrepareSceneText(MenuScene(setup), "MainMenu.json");
            // Any other scene, such as Level1, loads empty: tests can check that it became active
            // without needing its content.
            return SceneBuilder([](Scene&) {});
        },
        .openScene = false,
        .subsystems = {&input}};
}

// The run was already built with the fixture, so this checks that it started before anything uses
// it. The network override makes every test begin offline, whatever the machine's own connection.
void MenuFixture::SetUp() {
    ASSERT_TRUE(game.started());
    Log::SetEchoToStderr(false);
    Online(false);
    // The test's own pictures first, over the game's.
    Resources::SetRoots({CURBSIDE_TEST_DATA_DIR "/menu/resources", CURBSIDE_ASSET_DIR "/resources",
                         CURBSIDE_GENERATED_DIR "/resources"});
}

void MenuFixture::Online(bool on) {
    Application::SetReachabilityOverride(on);
}

// LoadScene only asks for the scene; the change takes place in a frame. The second frame lets the
// new scene run before a test looks at it.
void MenuFixture::OpenMenu() {
    SceneManager::LoadScene("MainMenu");
    Frame();
    Frame();
}

void MenuFixture::Frame() {
    engine.Step(1.0 / 60);
}

// Runs two frames, which counts for tests that watch what happens from frame to frame. The release
// lets a later Tap of the same key register as a new press.
void MenuFixture::Tap(KeyCode key) {
    FrameWithInput(engine, input, [key] { Input::PressKey(key); });
    FrameWithInput(engine, input, [key] { Input::ReleaseKey(key); });
}

// A hidden object and a name that does not exist both give null, so a misspelt name also makes
// Shown false.
GameObject* MenuFixture::Object(const std::string& name) const {
    return FindGameObject(name);
}

std::string MenuFixture::Notice() const {
    GameObject* notify = Object("Notify");
    return notify ? notify->GetComponent<Text>()->text() : "(hidden)";
}

// Grid buttons are found by name, so Button(3) looks for "level3" and gives null while the grid is
// hidden.
Level* MenuFixture::Button(int level) const {
    GameObject* go = Object("level" + std::to_string(level));
    return go ? go->GetComponent<Level>() : nullptr;
}

}  // namespace cs::test
