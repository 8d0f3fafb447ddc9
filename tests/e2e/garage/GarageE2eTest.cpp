// The real game, headless, clicking through the garage by object name from a
// store with a given amount of money; and the garage in a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../E2eSupport.h"
#include "platform/io/SqliteStore.h"

namespace cs::e2e {
namespace {
namespace fs = std::filesystem;

// Builds the message the game prints when a script clicks an object that isn't there. Lines count
// from 1, so the number must follow any change in the order of a script's lines.
std::string Missing(int line, const std::string& name) {
    return "line " + std::to_string(line) + ": click " + name + ": no active object";
}

// Returns a fresh data directory whose store holds only the money. The store is a local object, so
// it is gone before the game opens the same directory.
std::string StoreWithMoney(const std::string& name, int money) {
    const std::string dir = MakeTempDir(name);
    SqliteStore store(dir);
    store.SetInt("money", money);
    store.Save();
    return dir;
}

// The script sits in the data directory itself, so one directory holds all that a run needs, and
// the store can be read there afterwards.
RunResult RunGame(const std::string& dir, const std::string& script) {
    WriteFile(dir + "/script.txt", script);
    return RunCurbside(
        {"--headless", "--offline", "--input-script", dir + "/script.txt", "--data-dir", dir});
}

// Shows the saloon (5 000), buys it (Yes to the question), selects it, takes
// the pedals, starts level 1 and drives off.
const char* const kBuySaloonAndDrive =
    "0.5 click PlayButton\n"
    "1.0 click NextCarButton\n"
    "1.5 click BuyButton\n"
    "1.7 click BuyYesButton\n"
    "2.0 click SelectCarButton\n"
    "2.5 click PedalsButton\n"
    "3.0 click level1\n"
    "3.5 key down UpArrow\n"
    "5.0 key up UpArrow\n"
    "5.5 quit\n";

// The purchase leaves 5001 - 5000 = 1 coin. The store is opened only after the game has exited, so
// the checks read what was really saved.
TEST(GarageE2e, OneCoinMoreThanThePriceBuysTheSaloonWhichLevelOnePlaces) {
    const std::string dir = StoreWithMoney("buy", 5001);
    const RunResult r = RunGame(dir, kBuySaloonAndDrive);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Each failed click prints a message containing this text, so its absence shows that every
    // click in the script found its object.
    EXPECT_FALSE(Has(r.output, ": click ")) << r.output;
    EXPECT_TRUE(Has(r.output, "LEVEL: level 1 with car 1 'Saloon'")) << r.output;
    SqliteStore store(dir);
    EXPECT_EQ(store.GetInt("money", -1), 1);
    // The value tells whether a car is still locked: "False" for the one just bought, "True" for
    // those not yet owned.
    EXPECT_EQ(store.GetString("car1"), "False");
    EXPECT_EQ(store.GetString("car0"), "False") << "every car's key is rewritten";
    for (const char* key : {"car2", "car3", "car4"}) EXPECT_EQ(store.GetString(key), "True") << key;
}

TEST(GarageE2e, WithExactlyThePriceTheBuyButtonIsHiddenAndNothingIsBought) {
    const std::string dir = StoreWithMoney("exact", 5000);
    const RunResult r = RunGame(dir, kBuySaloonAndDrive);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(Has(r.output, Missing(3, "BuyButton"))) << r.output;
    EXPECT_TRUE(Has(r.output, Missing(4, "BuyYesButton"))) << "no question without Buy\n"
                                                           << r.output;
    EXPECT_TRUE(Has(r.output, Missing(5, "SelectCarButton"))) << "a locked car cannot be selected\n"
                                                              << r.output;
    SqliteStore store(dir);
    EXPECT_EQ(store.GetInt("money", -1), 5000);
    EXPECT_FALSE(store.HasKey("car1"));
}

// Buy asks first: No, or Escape, leaves the money and the car as they were.
TEST(GarageE2e, NoOrEscapeToThePurchaseQuestionBuysNothing) {
    for (const char* answer :
         {"1.7 click BuyNoButton\n", "1.7 key down Escape\n1.8 key up Escape\n"}) {
        SCOPED_TRACE(answer);
        const std::string dir = StoreWithMoney("no", 6000);
        const RunResult r =
            RunGame(dir, std::string("0.5 click PlayButton\n1.0 click NextCarButton\n"
                                     "1.5 click BuyButton\n") +
                             answer + "2.0 click BuyButton\n2.5 quit\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_FALSE(Has(r.output, ": click ")) << "Buy is offered again\n" << r.output;
        SqliteStore store(dir);
        EXPECT_EQ(store.GetInt("money", -1), 6000);
        EXPECT_FALSE(store.HasKey("car1"));
    }
}

TEST(GarageE2e, TheControlChoiceDecidesWhichControlsTheLevelShows) {
    const struct {
        const char* button;
        bool tilt;
    } cases[] = {{"TiltButton", true}, {"PedalsButton", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // No money is needed, because the level is driven with car 0, which can be selected
        // without buying it.
        const std::string dir = StoreWithMoney(c.button, 0);
        const RunResult r = RunGame(
            dir, std::string("0.5 click PlayButton\n1.0 click SelectCarButton\n1.5 click ") +
                     c.button +
                     "\n2.0 click level1\n3.0 click TiltPanel\n3.2 click SteerLeft\n"
                     "3.5 quit\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_TRUE(Has(r.output, "LEVEL: level 1 with car 0 'Hatchback'")) << r.output;
        EXPECT_EQ(Has(r.output, Missing(5, "TiltPanel")), !c.tilt) << r.output;
        EXPECT_EQ(Has(r.output, Missing(6, "SteerLeft")), c.tilt) << r.output;
    }
}

// The garage in a window at 1280x720, with this much money, after the
// script; kept for the README when CURBSIDE_SHOTS_DIR is set.
Picture GarageShot(const XvfbDisplay& display, const std::string& name, int money,
                   const std::string& script) {
    const std::string dir = StoreWithMoney("shot_" + name, money);
    WriteFile(dir + "/script.txt", script + "5 quit\n");
    const std::string png = dir + "/" + name + ".png";
    const RunResult r =
        RunCurbside({"--windowed", "--offline", "--size", "1280x720", "--data-dir", dir,
                     "--input-script", dir + "/script.txt", "--screenshot", png, "--at", "3.0"},
                    {{"DISPLAY", display.name()}});
    Picture pic = LoadPicture(png);
    EXPECT_TRUE(pic.ok()) << r.output;
    if (const char* keep = std::getenv("CURBSIDE_SHOTS_DIR"))
        fs::copy_file(png, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
    return pic;
}

TEST(GarageE2e, TheGarageIsDrawnWithTheCarItsPriceAndTheBuyButton) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    int red, green, blue;

    // The garage opens on the car the player owns, the yellow hatchback, in
    // the middle of the view and filling it, not small at the back of the hall.
    const Picture opening = GarageShot(display, "garage-open", 0, "0.5 click PlayButton\n");
    ASSERT_TRUE(opening.ok());
    EXPECT_GT(opening.DistinctColours(), 40);
    EXPECT_GT(opening.ShareNear(500, 220, 780, 460, 246, 169, 19, 40), 0.3);

    const Picture pic =
        GarageShot(display, "garage", 6000, "0.5 click PlayButton\n1.0 click NextCarButton\n");
    ASSERT_TRUE(pic.ok());
    pic.At(640 + 170, 720 - 28 - 22 - 42, red, green,
           blue);  // Buy, green: 6 000 buys the 5 000 saloon
    EXPECT_GT(green, red + 40);
    // The saloon is red and stands in the middle of the picture once the camera has come to it.
    EXPECT_GT(pic.ShareNear(500, 220, 780, 460, 227, 35, 44, 60), 0.3);

    // Short of the price: no Buy, and the line beside the price says how much is missing.
    const Picture shortOf = GarageShot(display, "garage-short", 4750,
                                       "0.5 click PlayButton\n1.0 click NextCarButton\n");
    ASSERT_TRUE(shortOf.ok());
    shortOf.At(640 + 170, 720 - 28 - 22 - 42, red, green, blue);
    EXPECT_LT(green, red + 20) << "no green Buy button";
    EXPECT_GT(shortOf.ShareNear(640, 615, 910, 645, 255, 179, 166, 40), 0.05)
        << "the coins needed, in pink";

    // Buy asks first, Yes in green and No in grey over the dimmed garage.
    const Picture question =
        GarageShot(display, "garage-buy", 6000,
                   "0.5 click PlayButton\n1.0 click NextCarButton\n2.0 click BuyButton\n");
    ASSERT_TRUE(question.ok());
    question.At(415, 450, red, green, blue);  // Yes, beside its text
    EXPECT_GT(green, red + 40);
    question.At(780, 440, red, green, blue);  // No
    EXPECT_LT(std::abs(red - blue), 30);
    EXPECT_GT(question.ShareNear(360, 300, 920, 340, 255, 255, 255, 30), 0.08) << "the question";
}

}  // namespace
}  // namespace cs::e2e
