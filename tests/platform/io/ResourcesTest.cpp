#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {

// Two roots: the checked-in one first, the generated one second.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        dir.Write("assets/language.txt", "multi");
        dir.Write("assets/xml/localisation.csv", "KEY,RU,EN\n");
        dir.Write("assets/xml/localisation.xml", "<shadowed by the csv/>");
        dir.Write("assets/banner.txt", "checked in");
        dir.Write("generated/banner.txt", "generated");
        dir.Write("generated/sounds/horn.wav", std::string("RIFF\0\0\0\0WAVE", 12));
        dir.Write("secret.txt", "outside the roots");
        Resources::SetRoots({dir / "assets", dir / "generated"});
    }
    void TearDown() override { Log::SetEchoToStderr(true); }
    test::TempDir dir;
};

TEST_F(ResourcesTest, TextIsFoundByPathWithoutExtension) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
    } cases[] = {
        {"language", "multi"},         {"xml/localisation", "KEY,RU,EN\n"},  // .csv before .xml
        {"banner", "checked in"},                                            // first root wins
        {"missing", std::nullopt},     {"xml", std::nullopt},  // a folder is not a resource
        {"sounds/horn", std::nullopt},                         // not a text extension
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::LoadText(c.path), c.text) << c.path;
}

TEST_F(ResourcesTest, PicturesAndSoundsAreFoundByExtensionList) {
    EXPECT_EQ(Resources::Find("sounds/horn", {".ogg", ".wav"}), dir / "generated/sounds/horn.wav");
    EXPECT_EQ(Resources::Find("sounds/horn", {".ogg"}), std::nullopt);
    auto bytes = Resources::LoadBytes("sounds/horn", {".wav"});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 12u);  // binary, zero bytes kept
}

TEST_F(ResourcesTest, PathsLeavingTheRootsAreRefused) {
    // "../secret" and "xml/../../secret" would reach the real secret.txt if joined to a root, so
    // an empty result there means refused, not merely absent.
    for (std::string path :
         {"../secret", "xml/../../secret", "..", "/etc/passwd", "xml\\..\\..\\secret", ""}) {
        // A new sink for each path, so a line logged for an earlier path cannot satisfy this
        // check.
        LogSink log;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(log.Contains("RESOURCES: refused path '" + path + "'")) << path;
    }
    // Any ".." step is refused, even one that would come back inside.
    EXPECT_EQ(Resources::LoadText("xml/../language"), std::nullopt);
}

}  // namespace
}  // namespace cs
