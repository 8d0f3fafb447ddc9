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

TEST_F(GarageBrowsingTest, TheCameraWaitsForTheGarageToOpen) {
    // Repeats the steps of OpenGarage by hand but stops before PlayButton, so the closed state can
    // be checked.
    SceneManager::LoadScene("MainMenu");
    Prefs::Use(store);
    Frame();
    Frame();
    EXPECT_FALSE(camera()->enabled()) << "the main menu shows before the garage";
    MainMenu::Instance->PlayButton();
    Frame();
    EXPECT_TRUE(camera()->enabled());
}

}  // namespace
}  // namespace cs::test
