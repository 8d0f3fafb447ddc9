#include "GarageFixture.h"

#include "platform/io/Application.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsHandler.h"

namespace cs::test {
namespace {

// Gives the JSON literals; std::to_string on a bool would write 1 or 0 instead.
std::string Bool(bool b) {
    return b ? "true" : "false";
}

// Both optional parts are pasted in as they are: extra follows the RectTransform entry, so it must
// be empty or begin with a comma, while children is a comma-separated list without one at either
// end.
std::string Rect(const std::string& name, const std::string& extra = "",
                 const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})" + extra +
           R"(], "children": [)" + children + "]}";
}

// The starting text differs from what the tests expect, so a label that the garage fails to fill
// in is noticed.
std::string Label(const std::string& name) {
    return Rect(name, R"(, {"type": "Text", "text": "set up"})");
}

std::string Cars(const GarageSetup& s) {
    std::string out;
    for (size_t i = 0; i < s.cars.size(); ++i) {
        const GarageCar& c = s.cars[i];
        if (i) out += ",";
        // Cars stand 4 units apart along x, so car 2 is at (8, 0, 10). The object names must match
        // the ones CarPaths writes.
        out += R"({"name": "Car)" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(4 * i) +
               R"(, 0, 10], "components": [{"type": "CarItemParking", "cost": )" +
               std::to_string(c.cost) + R"(, "itemID": )" + std::to_string(c.itemID) +
               R"(, "locked": )" + Bool(c.locked) + R"(, "name": ")" + c.name + R"("}]})";
    }
    return out;
}

std::string Vec(Vector3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           "]";
}

// Lists the cars in setup order, which makes a car's index in GarageParking's list the same as its
// index in setup.cars.
std::string CarPaths(const GarageSetup& s) {
    std::string out;
    for (size_t i = 0; i < s.cars.size(); ++i)
        out += (i ? ", \"/Cars/Car" : "\"/Cars/Car") + std::to_string(i) + "\"";
    return out;
}

}  // namespace

std::string GarageSceneText(const GarageSetup& s) {
    const std::string garagePath = s.withMenu ? "/Canvas/TutorialPanel" : "/Canvas";
    const std::string menu = R"(
  {"name": "Adverts", "components": [{"type": "AdsHandler"}]},
  {"name": "Menu", "components": [{"type": "MainMenu",
     "initPanel": "/Canvas/InitPanel", "mainPanel": "/Canvas/MainPanel", "settingsPanel": "/Canvas/SettingsPanel",
     "levelsPanel": "/Canvas/LevelsPanel", "exitPanel": "/Canvas/ExitPanel", "loadingPanel": "/Canvas/LoadingPanel",
     "tutorialPanel": "/Canvas/TutorialPanel", "useEnergy": false}]},)";
    const std::string garage = Rect(
        "Garage",
        R"(, {"type": "GarageParking", "cars": [)" + CarPaths(s) + R"(],
          "garagePanel": ")" +
            garagePath + R"(/Garage/GaragePanel", "controlPanel": ")" + garagePath +
            R"(/Garage/ControlPanel",
          "selectCarButton": ")" +
            garagePath + R"(/Garage/GaragePanel/SelectCarButton",
          "buyButton": ")" +
            garagePath + R"(/Garage/GaragePanel/BuyButton",
          "lockImg": ")" +
            garagePath + R"(/Garage/GaragePanel/Lock",
          "carTitle": ")" +
            garagePath + R"(/Garage/GaragePanel/CarTitle",
          "carCost": ")" +
            garagePath + R"(/Garage/GaragePanel/CarCost",
          "moneyLabel": ")" +
            garagePath + R"(/Garage/Money", "moneyNeeded": ")" + garagePath +
            R"(/Garage/GaragePanel/MoneyNeeded",)" +
            (s.askToBuy
                 ? R"( "buyPanel": ")" + garagePath + R"(/Garage/BuyPanel", "buyQuestion": ")" +
                       garagePath + R"(/Garage/BuyPanel/BuyQuestion",)"
                 : std::string()) +
            R"(
          "debug": )" +
            Bool(s.debug) + R"(, "carsData": ")" + s.carsData + R"("})",
        Rect("GaragePanel", "",
             Rect("SelectCarButton") + "," + Rect("BuyButton") + "," +
                 Rect("Lock", R"(, {"type": "Image", "sprite": "ui/white"})") + "," +
                 Label("CarTitle") + "," + Label("CarCost") + "," + Label("MoneyNeeded")) +
            "," +
            Rect("BuyPanel", "",
                 Rect("BuyYesButton") + "," + Rect("BuyNoButton") + "," + Label("BuyQuestion")) +
            "," + Rect("ControlPanel", "", Rect("TiltButton") + "," + Rect("PedalsButton")) + "," +
            Label("Money"));
    const std::string panels =
        s.withMenu ? Rect("InitPanel") + "," + Rect("MainPanel") + "," + Rect("SettingsPanel") +
                         "," + Rect("LevelsPanel") + "," + Rect("ExitPanel") + "," +
                         Rect("LoadingPanel") + "," + Rect("TutorialPanel", "", garage)
                   : garage;
    return R"({"objects": [)" + (s.withMenu ? menu : std::string()) + R"(
  {"name": "Main Camera", "position": [0, 3, 0], "rotation": [10, 0, 0],
   "components": [{"type": "GarageCamera", "viewOffset": )" +
           Vec(s.viewOffset) + R"(, "lookOffset": )" + Vec(s.lookOffset) + R"(}]},
  {"name": "Cars", "children": [)" +
           Cars(s) + R"(]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [)" +
           panels + "]}]}";
}

void GarageFixture::SetUp() {
    Log::SetEchoToStderr(false);
    Application::SetReachabilityOverride(true);  // adverts on
}

void GarageFixture::StartRun() {
    game.reset();
    game = std::make_unique<GameRun>(
        RunOptions{.width = setup.width,
                   .height = setup.height,
                   .store = store,
                   .ads = &ads,
                   .buildList = {"MainMenu", "Level1"},
                   .sceneSource = [this](const std::string& name) -> std::optional<SceneBuilder> {
                       if (name == "MainMenu")
                           return PrepareSceneText(GarageSceneText(setup), "MainMenu.json");
                       return SceneBuilder([](Scene&) {});
                   },
                   .openScene = false,
                   .subsystems = {&input}});
    ASSERT_TRUE(game->started());
}

void GarageFixture::ShowGarage() {
    SceneManager::LoadScene("MainMenu");
    Frame();
    Frame();
    if (MainMenu::Instance) {
        MainMenu::Instance->PlayButton();
        Frame();
    }
}

void GarageFixture::Purchase() {
    garage()->BuyButton();
    garage()->ConfirmBuy();
}

void GarageFixture::Frame(double seconds) {
    game->engine().Step(seconds);
}

// Searches again on each call, because a reload replaces the objects; a pointer kept from before a
// load must not be used after it.
GarageParking* GarageFixture::garage() const {
    return FindObjectOfType<GarageParking>();
}

GarageCamera* GarageFixture::camera() const {
    return FindObjectOfType<GarageCamera>();
}

// A missing object, one without a Text and a disabled Text all read as "(hidden)", so a test
// cannot tell them apart by this alone.
std::string GarageFixture::TextOf(const std::string& name) const {
    GameObject* go = FindGameObject(name);
    Text* text = go ? go->GetComponent<Text>() : nullptr;
    return text && text->enabled() ? text->text() : "(hidden)";
}

}  // namespace cs::test
