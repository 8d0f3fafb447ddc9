// A won drive is kept as the level's best and replays to the same win: the
// same frame of the run, the car on the same spot, from the end screen's
// Replay, at the game's 1/60 s frames or from uneven real frames.
#include <gtest/gtest.h>

#include <string>

#include "LevelSession.h"
#include "level/DriveReplay.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/io/Store.h"
#include "progress/LevelsInfo.h"

namespace cs::levelcheck {
namespace {

// The game's line for the run's end frame and the car's pose.
std::string EndLine(const LogSink& log) {
    std::string line;
    for (const LogSink::Line& l : log.Lines())
        if (l.text.find(" on frame ") != std::string::npos) line = l.text;
    return line;
}

// Steps until the current run has ended and a new one has begun and ended.
bool StepUntilEnded(LevelSession& session, const std::function<double(long long)>& frame,
                    int maxFrames) {
    for (long long f = 0; f < maxFrames; ++f) {
        GameActivity* run = session.run();
        if (run && run->ended()) return true;
        session.engine().Step(frame(f));
    }
    return false;
}

TEST(Replay, AStoredBestDriveReplaysToItsWin) {
    const struct {
        int level;
        const char* frames;
        std::function<double(long long)> frame;
    } cases[] = {
        {4, "1/60 s", [](long long) { return 1.0 / 60; }},
        {14, "uneven", [](long long f) { return f % 7 == 0 ? 0.09 : (f % 3 + 1) / 150.0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.frames);
        char path[64];
        std::snprintf(path, sizeof path, LEVELS_TEST_DIR "/Level%02d.txt", c.level);
        ScriptParseResult parsed = LoadInputScript(path);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        std::erase_if(parsed.events,
                      [](const ScriptEvent& e) { return e.kind == ScriptEvent::Kind::Quit; });
        InputScriptPlayer script(std::move(parsed.events));
        LevelSession session(c.level, 0, CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR, &script);
        ASSERT_TRUE(session.started());
        session.engine().time().fixedFrames = true;
        LogSink log;

        ASSERT_TRUE(StepUntilEnded(session, c.frame, 60 * 120));
        ASSERT_TRUE(session.won());
        const std::string drove = EndLine(log);
        ASSERT_NE(drove.find(" won on frame "), std::string::npos) << drove;
        DriveRecord best;
        ASSERT_TRUE(LoadBestDrive(c.level, best));
        EXPECT_EQ(best.stars, session.stars());
        EXPECT_GT(best.steps, 0);
        const std::string stored = Prefs::GetString(LevelsInfo::BestDriveKey(c.level));
        std::printf("level %d's best drive: %zu bytes, %zu changes in %d steps\n", c.level,
                    stored.size(), best.changes.size(), best.steps);
        EXPECT_LT(stored.size(), 8000u) << stored;
        const int money = Prefs::GetInt("money");

        // The end screen's Replay, once it is up.
        for (int f = 0;
             f < 600 && GameMenuParking::Instance->state != GameMenuParking::State::Complete; ++f)
            session.Step();
        ASSERT_TRUE(GameMenuParking::Instance->replayButton->activeSelf());
        log.Clear();
        GameMenuParking::Instance->OnReplay();
        session.Step();  // the level loads again at the end of the frame
        session.Step();  // and its run starts
        ASSERT_TRUE(session.run() && !session.run()->ended());
        ASSERT_TRUE(session.run()->replaying());
        ASSERT_TRUE(StepUntilEnded(session, c.frame, 60 * 120));
        EXPECT_EQ(EndLine(log), drove);
        EXPECT_TRUE(log.Contains("REPLAY: level " + std::to_string(c.level)));
        // A replay pays nothing and leaves the best drive as it was.
        EXPECT_EQ(Prefs::GetInt("money"), money);
        EXPECT_EQ(Prefs::GetString(LevelsInfo::BestDriveKey(c.level)), stored);
    }
}

}  // namespace
}  // namespace cs::levelcheck
