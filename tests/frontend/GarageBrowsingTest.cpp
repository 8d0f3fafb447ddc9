// Stepping through the garage's cars, and what the car display shows.
#include "GarageFixture.h"

namespace cs::test {
namespace {

// Every test here loads the scene anew through OpenGarage, so changes to setup or the store take
// effect only if made before that call.
class GarageBrowsingTest : public GarageFixture {};

TEST_F(GarageBrowsingTest, NextAndPrevWrapAroundBothWays) {
    OpenGarage();
    GarageParking& g = *garage();
    struct Step {
        void (GarageParking::*move)();
        int from, to;
    };
    // The default setup has three cars, so the last index is 2: NextCar from 2 must give 0, and
    // PrevCar from 0 must give 2.
    const Step steps[] = {{&GarageParking::NextCar, 0, 1},
                          {&GarageParking::NextCar, 2, 0},
                          {&GarageParking::PrevCar, 0, 2},
                          {&GarageParking::PrevCar, 2, 1},
                          {&GarageParking::PrevCar, -3, 2}};  // "0 or less" counts as the first car
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.from) + " -> " + std::to_string(s.to));
        // Each row sets its own start, so a wrong result in one row does not carry over into the
        // next.
        g.carID = s.from;
        (g.*s.move)();
        EXPECT_EQ(g.carID, s.to);
        EXPECT_EQ(TextOf("CarTitle"), setup.cars[static_cast<size_t>(s.to)].name)
            << "the display follows";
    }
    // CarID is the static choice, apart from the instance's carID. SetUp left it at 0, so a move
    // that wrote to it would show up here.
    EXPECT_EQ(GarageParking::CarID, 0) << "browsing alone does not choose the car a level places";
}

TEST_F(GarageBrowsingTest, TheDisplayShowsLockPriceAndTheButtonsThatFit) {
    store->SetInt("money", 6000);
    // This becomes index 3. It must be added before OpenGarage, because the scene text is built
    // from setup when the scene loads.
    setup.cars.push_back({9000, 3, true, "Van"});
    OpenGarage();
    struct Row {
        int car;
        bool select, lock, buy;
        const char* cost;
    };
    const Row rows[] = {{0, true, false, false, "(hidden)"},  // bought
                        {1, false, true, true, "5000"},       // locked, affordable
                        {3, false, true, false, "9000"}};     // locked, too dear
    for (const Row& r : rows) {
        SCOPED_TRACE(r.car);
        // Starting one below and stepping forward makes the garage redraw for the wanted car. Car
        // 0 therefore starts from -1.
        garage()->carID = r.car - 1;
        garage()->NextCar();
        EXPECT_EQ(Shown("SelectCarButton"), r.select);
        // The lock is judged by its Image and not by Shown: the object itself must stay findable,
        // or this would dereference null.
        EXPECT_EQ(FindGameObject("Lock")->GetComponent<Image>()->enabled(), r.lock);
        EXPECT_EQ(Shown("BuyButton"), r.buy);
        EXPECT_EQ(TextOf("CarCost"), r.cost);
        EXPECT_EQ(TextOf("CarTitle"), setup.cars[static_cast<size_t>(r.car)].name);
    }
    EXPECT_EQ(TextOf("Money"), "6000");
}

TEST_F(GarageBrowsingTest, TheCameraTurnsTowardTheCarShownWithoutMoving) {
    OpenGarage();
    GarageCamera* cam = camera();
    ASSERT_TRUE(cam && cam->enabled()) << "opening the garage switches the camera on";
    ASSERT_NE(cam->target(), nullptr);
    const Vector3 eye = cam->transform().position();
    garage()->carID = 2;  // at (8, 0, 10)
    const Vector3 car = garage()->currentCar().position;
    // The start is measured after the opening frames, so the check holds wherever they left the
    // target.
    Vector3 before = cam->target()->transform().position();
    Frame(0.05);  // covers 5 x 0.05 = a quarter of the way
    Vector3 after = cam->target()->transform().position();
    EXPECT_NEAR(glm::length(after - glm::mix(before, car, 0.25f)), 0.f, 1e-3f);
    // At about 1/12 of the rest per frame, 120 frames shrink a gap of 6 units to roughly 0.0002.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_LT(glm::length(cam->target()->transform().position() - car), 0.01f);
    EXPECT_LT(glm::length(glm::normalize(car - eye) - cam->transform().forward()), 0.01f);
    EXPECT_EQ(cam->transform().position(), eye);
}

// With a viewpoint the camera glides beside the car shown at the rate it turns,
// so every car stands as near and as central as the first.
TEST_F(GarageBrowsingTest, WithAViewpointTheCameraGlidesBesideTheCarShown) {
    setup.viewOffset = Vector3(2, 1.5, -4);
    setup.lookOffset = Vector3(0, 0.5, 0);
    OpenGarage();
    GarageCamera* cam = camera();
    for (int i = 0; i < 180; ++i) Frame();
    const auto view = [&](int i) { return car(i)->transform().position() + setup.viewOffset; };
    const auto look = [&](int i) { return car(i)->transform().position() + setup.lookOffset; };
    EXPECT_LT(glm::length(cam->transform().position() - view(0)), 0.01f);
    garage()->NextCar();
    const Vector3 before = cam->transform().position();
    Frame(0.05);
    EXPECT_LT(glm::length(cam->transform().position() - glm::mix(before, view(1), 0.25f)), 1e-3f);
    for (int i = 0; i < 180; ++i) Frame();
    EXPECT_LT(glm::length(cam->transform().position() - view(1)), 0.01f);
    EXPECT_LT(glm::length(glm::normalize(look(1) - view(1)) - cam->transform().forward()), 0.01f);
}

// An upright phone sees less to the sides: the camera stands back along its
// line of sight, so the car still fits across the screen.
TEST_F(GarageBrowsingTest, OnAnUprightScreenTheCameraStandsFurtherBack) {
    setup.viewOffset = Vector3(2, 1.5, -4);
    const struct {
        int width, height;
        float distance;  // times the viewpoint's own
    } screens[] = {{1280, 720, 1.f}, {800, 800, 1.f}, {720, 1280, 1280.f / 720}, {300, 1280, 2.f}};
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        setup.width = s.width;
        setup.height = s.height;
        OpenGarage();
        for (int i = 0; i < 240; ++i) Frame();
        const Vector3 car0 = car(0)->transform().position();
        EXPECT_NEAR(glm::length(camera()->transform().position() - car0),
                    glm::length(setup.viewOffset) * s.distance, 0.02f);
        EXPECT_LT(glm::length(glm::normalize(car0 - camera()->transform().position()) -
                              camera()->transform().forward()),
                  0.01f);
    }
}

// Back from the garage: the menu is drawn over the view the scene gave the
// camera, and the garage opens from there again.
TEST_F(GarageBrowsingTest, BackFromTheGaragePutsTheCameraBackAndSwitchesItOff) {
    setup.viewOffset = Vector3(2, 1.5, -4);
    StartRun();
    SceneManager::LoadScene("MainMenu");
    Frame();
    Frame();
    const Vector3 home = camera()->transform().position();
    const Quaternion turn = camera()->transform().rotation();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        MainMenu::Instance->PlayButton();
        for (int i = 0; i < 60; ++i) Frame();
        ASSERT_GT(glm::length(camera()->transform().position() - home), 1.f);
        MainMenu::Instance->BackButton();
        EXPECT_FALSE(camera()->enabled());
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(camera()->transform().position(), home);
        EXPECT_GT(std::abs(glm::dot(camera()->transform().rotation(), turn)), 1 - 1e-6f);
        EXPECT_EQ(camera()->target()->transform().position(), home) << "the next pan starts here";
    }
}

// One screen back inside the garage: the question first, then the control
// choice, and only then the main menu.
TEST_F(GarageBrowsingTest, BackClosesTheQuestionThenTheControlChoiceThenTheGarage) {
    store->SetInt("money", 6000);
    OpenGarage();
    garage()->NextCar();
    garage()->BuyButton();
    ASSERT_TRUE(Shown("BuyPanel"));
    MainMenu::Instance->BackButton();
    EXPECT_FALSE(Shown("BuyPanel"));
    EXPECT_TRUE(car(1)->locked) << "Back is no Yes";
    EXPECT_EQ(MainMenu::Instance->state, MainMenu::State::Tutorial);
    garage()->PrevCar();
    garage()->SelectCar();
    ASSERT_TRUE(Shown("TiltButton"));
    MainMenu::Instance->BackButton();
    EXPECT_FALSE(Shown("TiltButton"));
    EXPECT_TRUE(Shown("GaragePanel"));
    EXPECT_EQ(MainMenu::Instance->state, MainMenu::State::Tutorial);
    MainMenu::Instance->BackButton();
    EXPECT_EQ(MainMenu::Instance->state, MainMenu::State::Menu);
    EXPECT_FALSE(Shown("Garage"));
}

TEST_F(GarageBrowsingTest, TheCameraWaitsForTheGarageToOpen) {
    StartRun();
    SceneManager::LoadScene("MainMenu");
    Frame();
    Frame();
    EXPECT_FALSE(camera()->enabled()) << "the main menu shows before the garage";
    MainMenu::Instance->PlayButton();
    Frame();
    EXPECT_TRUE(camera()->enabled());
}

}  // namespace
}  // namespace cs::test
