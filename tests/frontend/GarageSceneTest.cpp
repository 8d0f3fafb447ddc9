// The shipped garage: the main menu scene stands the cars of the game's car
// data in its order, each as the showroom copy of the car the level places.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "data/CarsInfo.h"

namespace cs::test {
namespace {

// A file that cannot be opened gives empty text, which the parser rejects with an exception, so a
// wrong path fails the test.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // The last two arguments turn on exceptions and let the parser skip comments in the file.
    return nlohmann::json::parse(text.str(), nullptr, true, true);
}

// The first entry of parent[list] whose `key` is `value`.
const nlohmann::json* Entry(const nlohmann::json& parent, const char* list, const char* key,
                            const std::string& value) {
    // A missing list counts as no match. The pointer returned leads into parent, so parent must
    // outlive it.
    const auto it = parent.find(list);
    if (it == parent.end()) return nullptr;
    // An entry without the key compares as an empty string instead of throwing.
    for (const auto& c : *it)
        if (c.value(key, "") == value) return &c;
    return nullptr;
}

// Looks at direct children only; Find goes deeper by calling this once per path part.
const nlohmann::json* Child(const nlohmann::json& parent, const std::string& name) {
    return Entry(parent, "children", "name", name);
}

const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
    return Entry(object, "components", "type", type);
}

// An object of the scene by its path ("/GarageHall/Car0").
const nlohmann::json* Find(const nlohmann::json& scene, const std::string& path) {
    // Drops the leading slash, which would otherwise give an empty first part.
    // "/Canvas/TutorialPanel" is looked up as "Canvas" among the objects, then "TutorialPanel"
    // among its children.
    std::stringstream parts(path.substr(1));
    std::string part;
    std::getline(parts, part, '/');
    const nlohmann::json* at = Entry(scene, "objects", "name", part);
    while (at && std::getline(parts, part, '/')) at = Child(*at, part);
    // Null as soon as one part of the path is not found.
    return at;
}

TEST(GarageScene, TheMenuSceneStandsEveryCarOfTheCarDataInItsOrder) {
    const CarsInfo data;
    ASSERT_GE(data.cars().size(), 5u);
    const nlohmann::json scene = ReadJson(CURBSIDE_ASSET_DIR "/scenes/MainMenu.json");
    const nlohmann::json* panel = Find(scene, "/Canvas/TutorialPanel");
    ASSERT_TRUE(panel);
    const nlohmann::json* garage = ComponentOf(*panel, "GarageParking");
    ASSERT_TRUE(garage) << "the garage sits on the menu's garage panel";
    const auto cars = (*garage)["cars"].get<std::vector<std::string>>();
    ASSERT_EQ(cars.size(), data.cars().size());
    for (size_t i = 0; i < cars.size(); ++i) {
        const CarInfo& info = data.cars()[i];
        SCOPED_TRACE(info.name);
        const nlohmann::json* car = Find(scene, cars[i]);
        ASSERT_TRUE(car) << cars[i];
        const nlohmann::json* record = ComponentOf(*car, "CarItemParking");
        ASSERT_TRUE(record);
        EXPECT_EQ((*record)["itemID"], info.id);
        EXPECT_EQ((*record)["cost"], info.price);
        EXPECT_EQ((*record)["locked"], info.price > 0)
            << "only the starter car is the player's at first";
        const nlohmann::json* model = Child(*car, "Model");
        ASSERT_TRUE(model);
        const std::string showroom = (*model)["template"];
        EXPECT_EQ(showroom, "garage/" + info.templatePath.substr(info.templatePath.find('/') + 1));

        // The showroom copy has the body of the car the level places.
        const nlohmann::json shown =
            ReadJson(CURBSIDE_ASSET_DIR "/templates/" + showroom + ".json");
        const nlohmann::json driven =
            ReadJson(CURBSIDE_ASSET_DIR "/templates/" + info.templatePath + ".json");
        // (The driven car's body sits in its Bodywork, which tips on the springs.)
        const nlohmann::json* bodywork = Child(driven, "Bodywork");
        ASSERT_TRUE(bodywork);
        ASSERT_TRUE(Child(shown, "Body") && Child(*bodywork, "Body"));
        EXPECT_EQ(*Child(shown, "Body"), *Child(*bodywork, "Body"));
        EXPECT_FALSE(shown.contains("components")) << "no physics or engine sound in the menu";
    }
}

}  // namespace
}  // namespace cs::test
