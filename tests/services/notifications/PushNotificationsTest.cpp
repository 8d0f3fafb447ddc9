// The lines of the resource "notification".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "services/PushNotifications.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

class PushNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        fs::create_directories(dir);
        // The temporary directory is the only root, so a test that writes no file there finds no
        // "notification" resource.
        Resources::SetRoots({dir.string()});
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps "\r\n" and "\n" byte for byte on every platform. The temporary stream
    // closes at the end of the statement, so the text is on disk before a component reads it.
    void WriteResource(const std::string& text) {
        std::ofstream(dir / "notification.txt", std::ios::binary) << text;
    }
    // The preset entry shows whether loading replaces the list or adds to it. Each call makes a
    // new component, so one case's lines can't leak into the next.
    std::vector<std::string> StartWithStaleList() {
        auto* p = engine.scene().CreateGameObject("Texts")->AddComponent<PushNotifications>();
        p->list = {"stale"};
        engine.Step(1.0 / 60);
        return p->list;
    }

    // The process id keeps test runs going on at the same time out of each other's directory.
    fs::path dir =
        fs::temp_directory_path() / ("curbside-notification-" + std::to_string(::getpid()));
    Engine engine;
    LogSink log;
};

TEST_F(PushNotificationsTest, SplitsAtEveryLineFeedKeepingCarriageReturnsAndTheLastPiece) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // N line feeds give N + 1 pieces: "a\r\nb\n" has two and gives "a\r", "b" and "", while empty
    // text gives one empty piece.
    const Case cases[] = {
        {"one", {"one"}}, {"a\nb", {"a", "b"}},   {"a\r\nb\n", {"a\r", "b", ""}},
        {"", {""}},       {"\n\n", {"", "", ""}}, {"Ünï\ncode 🚗", {"Ünï", "code 🚗"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        WriteResource(c.text);
        EXPECT_EQ(StartWithStaleList(), c.lines);
    }
}

TEST_F(PushNotificationsTest, MissingResourceLeavesAnEmptyListAndAnErrorLine) {
    // No file is written first, and even the stale entry must be gone.
    EXPECT_TRUE(StartWithStaleList().empty());
    EXPECT_TRUE(log.Contains("NOTIFICATIONS: text resource \"notification\" not found"));
}

}  // namespace
}  // namespace cs
