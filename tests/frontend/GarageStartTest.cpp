// What the garage takes from the store and the car data when it starts, and
// where its choices lead: the control choice, the level grid, level 1 and
// back to the menu.
#include "GarageFixture.h"
#include "data/CarsInfo.h"
#include "platform/io/Resources.h"
#include "progress/LevelsInfo.h"

namespace cs::test {
namespace {

class GarageStartTest : public GarageFixture {};

TEST_F(GarageStartTest, OnlyExactCarTextsOverrideTheScenesLockedState) {
    const struct {
        const char* text;
        bool sceneLocked, locked;
    } cases[] = {{"False", true, false},  {"True", false, true}, {"true", true, true},
                 {"false", false, false}, {"", true, true},      {"False ", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        memory.DeleteAll();
        setup.cars[1].locked = c.sceneLocked;
        memory.SetString("car1", c.text);
        OpenGarage();
        EXPECT_EQ(car(1)->locked, c.locked);
    }
    memory.DeleteAll();
    memory.SetInt("car1", 0);  // a key of another kind is no car text either
    OpenGarage();
    EXPECT_TRUE(car(1)->locked);
}

TEST_F(GarageStartTest, TheDebugSwitchSetsTheMoneyAtEveryStart) {
    setup.debug = true;
    memory.SetInt("money", 12);
    OpenGarage();
    EXPECT_EQ(memory.GetInt("money"), 999999);
    EXPECT_EQ(TextOf("Money"), "999999");
    memory.SetInt("money", 3);
    OpenGarage();
    EXPECT_EQ(memory.GetInt("money"), 999999);
}

TEST_F(GarageStartTest, StartsAtTheCarSelectedLast) {
    StartRun();
    CarSelector::carID = 2;
    ShowGarage();
    EXPECT_EQ(garage()->carID, 2);
    EXPECT_EQ(TextOf("CarTitle"), "SUV");
    CarSelector::carID = 7;  // more cars than the scene has: the first
    ShowGarage();
    EXPECT_EQ(garage()->carID, 0);
}

TEST_F(GarageStartTest, LoadGameStartsLevelOneWithALockedCarShown) {
    OpenGarage();
    garage()->NextCar();
    ASSERT_TRUE(car(1)->locked);
    garage()->LoadGame();
    Frame();
    EXPECT_EQ(activeScene(), "Level1");
    EXPECT_EQ(GarageParking::CarID, 1);
    EXPECT_EQ(LevelsInfo::CurrentLevel(), 1);
    EXPECT_EQ(CarSelector::carID, 0) << "only a selection moves the garage's first car";
}

TEST_F(GarageStartTest, SelectingThenChoosingControlsOpensTheLevelGrid) {
    for (bool tilt : {false, true}) {
        SCOPED_TRACE(tilt ? "tilt" : "pedals");
        GlobalData::useAcceleration = !tilt;
        OpenGarage();
        Frame();  // the advert handler sees the network
        ads.calls.clear();
        GarageParking* garage_ = garage();
        garage_->PrevCar();
        garage_->SelectCar();
        EXPECT_EQ(GarageParking::CarID, 2);
        EXPECT_EQ(CarSelector::carID, 2);
        EXPECT_FALSE(Shown("GaragePanel"));
        EXPECT_TRUE(Shown("ControlPanel"));
        tilt ? garage_->ChooseAcc() : garage_->ChoosePedals();
        EXPECT_EQ(GlobalData::useAcceleration, tilt);
        EXPECT_EQ(MainMenu::Instance->state, MainMenu::State::Levels);
        EXPECT_TRUE(Shown("LevelsPanel"));
        EXPECT_FALSE(Shown("TutorialPanel"));
        Frame();  // the advert shows at the end of the frame
        EXPECT_EQ(interstitials(), 1);
        // The garage is ready for the next visit: browsing shown, the choice hidden.
        EXPECT_TRUE(garage_->garagePanel->activeSelf());
        EXPECT_FALSE(garage_->controlPanel->activeSelf());
        CarSelector::carID = 0;
    }
}

TEST_F(GarageStartTest, MenuReloadsTheMainMenu) {
    OpenGarage();
    GarageParking* first = garage();
    first->Menu();
    Frame();
    Frame();
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(LevelsInfo::CurrentLevel(), 0);
    EXPECT_EQ(MainMenu::Instance->state, MainMenu::State::Menu) << "a fresh menu";
}

// The garage asks what the game's car data says, so an advert never promotes
// a car at a price the garage does not ask.
TEST_F(GarageStartTest, TheShippedCarDataGivesNamesPricesAndIds) {
    const CarsInfo data;
    ASSERT_GE(data.cars().size(), 5u);
    setup.cars.clear();
    for (size_t i = 0; i < data.cars().size(); ++i)
        setup.cars.push_back({1, 100 + static_cast<int>(i), true, "x"});
    setup.carsData = CarsInfo::kResource;
    OpenGarage();
    for (size_t i = 0; i < data.cars().size(); ++i) {
        SCOPED_TRACE(data.cars()[i].name);
        EXPECT_EQ(car(static_cast<int>(i))->cost, data.cars()[i].price);
        EXPECT_EQ(car(static_cast<int>(i))->itemID, data.cars()[i].id);
        EXPECT_EQ(car(static_cast<int>(i))->name, data.cars()[i].name);
    }
}

TEST_F(GarageStartTest, CarDataOfAnotherLengthIsReportedAndTheScenesRecordsStay) {
    setup.carsData = CarsInfo::kResource;  // five or more cars; the scene has three
    OpenGarage();
    EXPECT_TRUE(log.Contains("GARAGE: xml/cars lists")) << "the error names the file";
    EXPECT_EQ(car(1)->cost, 5000);
    EXPECT_EQ(car(2)->name, "SUV");
}

}  // namespace
}  // namespace cs::test
