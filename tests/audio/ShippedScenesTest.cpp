// Every sound the shipped scenes and templates play follows one of the two
// volumes: each AudioSource sits beside a sound-effect or a music channel,
// except the car's, whose VehicleAudio follows the sound-effect volume.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cs::test {
namespace {

bool HasType(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object.value("components", nlohmann::json::array()))
        if (c.value("type", "") == type) return true;
    return false;
}

void Check(const nlohmann::json& object, const std::string& path, std::vector<std::string>& loose) {
    const std::string here = path + "/" + object.value("name", "?");
    if (HasType(object, "AudioSource") && !HasType(object, "MSoundParking") &&
        !HasType(object, "MMusic") && !HasType(object, "VehicleAudio"))
        loose.push_back(here);
    for (const auto& child : object.value("children", nlohmann::json::array()))
        Check(child, here, loose);
}

TEST(ShippedScenesTest, EverySoundSourceFollowsAVolume) {
    std::vector<std::string> loose;
    int files = 0;
    for (const char* folder : {"/scenes", "/templates"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 CURBSIDE_ASSET_DIR + std::string(folder))) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
            ++files;
            if (doc.contains("objects"))
                for (const auto& o : doc["objects"])
                    Check(o, entry.path().filename().string(), loose);
            else if (doc.is_object())
                Check(doc, entry.path().filename().string(), loose);
        }
    }
    EXPECT_GT(files, 3);
    EXPECT_TRUE(loose.empty()) << "plays without a channel: " << ::testing::PrintToString(loose);
}

}  // namespace
}  // namespace cs::test
