// The best drive's record: it reads back exactly what the car read, bad text
// is refused with the field named, and a level keeps only its best drive.
#include <gtest/gtest.h>

#include "level/DriveReplay.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Store.h"
#include "progress/LevelsInfo.h"

namespace cs {
namespace {

DriveRecord Drive(int stars, int steps) {
    DriveRecord d;
    d.stars = stars;
    d.steps = steps;
    d.changes = {{1, {0, 1, AxisSource::Keys, false}},
                 {40, {-0.35f, 0.1f, AxisSource::OnScreen, true}},
                 {7, {1.f / 3, -1, AxisSource::Analogue, false}},
                 {120, {0, 0, AxisSource::None, false}}};
    return d;
}

TEST(DriveRecordTest, ReadsBackExactlyWhatWasWritten) {
    const DriveRecord d = Drive(3, 900);
    const std::string text = EncodeDrive(d);
    EXPECT_EQ(text.rfind("d1 3 900 1/0/1/k 40/-0.35/0.1/oh", 0), 0u) << text;
    DriveRecord back;
    std::string error;
    ASSERT_TRUE(DecodeDrive(text, back, error)) << error;
    EXPECT_EQ(back, d);  // the floats to the bit: a third stays a third
}

TEST(DriveRecordTest, TextThatIsNoDriveIsRefusedNamingWhatIsWrong) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "does not start with \"d1\""}, {"d2 3 10", "does not start with \"d1\""},
        {"d1 three 10", "stars"},           {"d1 3 -4", "steps"},
        {"d1 3 10 1/0/1", "change 1"},      {"d1 3 10 1/0/1/k 2/0/x/k", "change 2"},
        {"d1 3 10 -1/0/1/k", "change 1"},   {"d1 3 10 1/0/1/z", "change 1"},
        {"d1 3 10 1/0/1/kx", "change 1"},   {"d1 3 10 1/0/1/k/5", "change 1"},
    };
    for (const auto& c : cases) {
        DriveRecord d;
        std::string error;
        EXPECT_FALSE(DecodeDrive(c.text, d, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

// The replayer gives each step the input recorded for it, whatever the car
// read, and the recorder writes only the changes.
TEST(DriveRecordTest, RecorderAndReplayerAgreeStepForStep) {
    const DriverInput inputs[] = {{0, 1, AxisSource::Keys, false},
                                  {0, 1, AxisSource::Keys, false},
                                  {0.5f, 1, AxisSource::Keys, false},
                                  {0.5f, -1, AxisSource::Keys, true},
                                  {0.5f, -1, AxisSource::Keys, true}};
    DriveRecorder recorder;
    for (DriverInput in : inputs) recorder.OnDriverStep(in);
    const DriveRecord d = recorder.Finish(2);
    EXPECT_EQ(d.steps, 5);
    EXPECT_EQ(d.changes.size(), 3u);
    DriveReplayer replayer(d);
    for (const DriverInput& want : inputs) {
        DriverInput in{-1, 0, AxisSource::None, false};  // the player's, ignored
        replayer.OnDriverStep(in);
        EXPECT_EQ(in, want);
    }
    EXPECT_TRUE(replayer.finished());
}

TEST(DriveRecordTest, ALevelKeepsItsBestDriveMostStarsThenFastest) {
    MemoryStore store;
    Prefs::Use(&store);
    const struct {
        int stars, steps;
        bool kept;
    } offers[] = {
        {2, 900, true},    // the first
        {2, 950, false},   // as many stars, slower
        {1, 300, false},   // faster, fewer stars
        {2, 800, true},    // as many stars, faster
        {3, 2000, true},   // more stars, however slow
        {3, 2000, false},  // no better
    };
    for (const auto& o : offers) {
        SCOPED_TRACE(testing::Message() << o.stars << " stars in " << o.steps << " steps");
        EXPECT_EQ(OfferBestDrive(7, Drive(o.stars, o.steps)), o.kept);
    }
    DriveRecord best;
    ASSERT_TRUE(LoadBestDrive(7, best));
    EXPECT_EQ(best, Drive(3, 2000));
    EXPECT_FALSE(LoadBestDrive(8, best));  // another level's own key
    store.SetString(LevelsInfo::BestDriveKey(8), "d1 3 x");
    EXPECT_FALSE(LoadBestDrive(8, best));  // unreadable: as none, and replaced by a drive
    EXPECT_TRUE(OfferBestDrive(8, Drive(1, 10)));
}

}  // namespace
}  // namespace cs
