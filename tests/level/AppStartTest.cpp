// Making the application singleton: banner flag, volumes, screen sleep.
#include <gtest/gtest.h>

#include "../platform/io/TempDir.h"
#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Resources.h"
#include "platform/vehicle/VehicleAudio.h"
#include "screen2d/MApplication.h"

namespace cs::test {
namespace {

// Creates the application singleton under different banner files and checks what its construction
// sets up: the banner flag, the effect and music volumes, and the sleep timeout. Each case
// prepares the resource root, the stored volumes and the timeout first, drops the previous
// instance, and only then calls instance(), since all of this is read or applied during
// construction. The volumes are static, so TearDown puts them back to 1 for later tests.
class AppStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Prefs::Use(&store);
    }
    void TearDown() override {
        MApplication::ResetForTests();
        MSoundParking::setVolume(1);
        MMusic::setVolume(1);
    }
    MemoryStore store;
};

TEST_F(AppStartTest, ConstructionReadsTheBannerFlagAndTheProfile) {
    struct Case {
        const char* file;  // nullptr: no banner resource
        const char* text;
        bool hasBanner;
        int errors;            // "Banner file not found"
        const char* bad = "";  // the line that says what is wrong with the text
    } cases[] = {
        {nullptr, "", false, 1},
        {"banner.txt", " True \n", true, 0},
        {"banner.txt", "FALSE", false, 0},
        {"banner.txt", "yes\n", false, 0,
         "BANNER: the banner file holds 'yes\\x0a', neither true nor false; no banner"},
        {"banner.png", "true", false, 1},  // not a text resource
    };
    for (const Case& c : cases) {
        // A new directory per case is the only resource root, so no banner file from an earlier
        // case can be found.
        TempDir dir;
        if (c.file) dir.Write(c.file, c.text);
        Resources::SetRoots({dir.path()});
        store.SetFloat("soundVolume", 0.25f);
        store.SetFloat("musicVolume", 0.5f);
        // Starts from an ordinary timeout so that the later check proves construction changed it
        // to kNeverSleep.
        Application::setSleepTimeout(30);
        // Without this, instance() would return the object made for the previous case and read
        // nothing anew.
        MApplication::ResetForTests();
        // Has to exist before the singleton is made, because the counted lines are logged during
        // construction.
        LogSink log;

        MApplication& app = MApplication::instance();
        EXPECT_EQ(app.hasBanner, c.hasBanner) << c.text;
        EXPECT_EQ(log.Count("Banner file not found"), c.errors) << c.text;
        if (*c.bad) {
            EXPECT_EQ(log.Count(c.bad), 1) << c.text;
        }
        EXPECT_FLOAT_EQ(MSoundParking::volume(), 0.25f);
        EXPECT_FLOAT_EQ(VehicleAudio::volumeScale, 0.25f) << "the car's sounds follow the effects";
        EXPECT_FLOAT_EQ(MMusic::volume(), 0.5f);
        EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
        EXPECT_FALSE(app.pause);
        EXPECT_FLOAT_EQ(app.scaleFactor, 1.f);
        EXPECT_EQ(&MApplication::instance(), &app) << "made once";
    }
}

}  // namespace
}  // namespace cs::test
