// The parking rule with the game's own bays and cars: a car counts once its
// footprint is inside the painted lines and it stands straight, and the HUD
// says which way to move until it does.
#include <cmath>

#include "LevelFixture.h"
#include "data/Localization.h"
#include "level/InsideLinesRule.h"
#include "level/TriggerHelper.h"
#include "platform/physics/BoxCollider.h"

namespace cs::test {
namespace {

using State = GameActivity::GameState;

const char* const kBays[] = {"levels/parts/Bay", "levels/parts/BayNoseIn"};
const char* const kCars[] = {"cars/Hatchback", "cars/Saloon", "cars/Suv", "cars/Pickup",
                             "cars/SportsCar"};

class ParkingRuleTest : public LevelFixture {
protected:
    // The game's translations in English, as the templates name them.
    void SetUp() override {
        LevelFixture::SetUp();
        Localization::setDictionary("xml/localisation");
        Localization::instance().setLang(Localization::EN);
    }
    void TearDown() override {
        Localization::Reset();
        LevelFixture::TearDown();
    }
    void PlayWith(const char* bay, const char* car) {
        setup.targets = 1;
        setup.bayTemplate = bay;
        setup.carTemplate = car;
        Play(3);
        ASSERT_NE(chain(), nullptr) << activeScene();
        ASSERT_NE(this->car(), nullptr);
    }
    MultipleTrigger* Target() { return chain()->triggers.at(0).get(); }
    const InsideLinesRule* Lines() { return Target()->insideLines(); }
    // Half the car's footprint: across, along (metres).
    Vector2 HalfCar() {
        const BoxCollider* body = car()->GetComponentInChildren<BoxCollider>();
        return {body->size.x / 2, body->size.z / 2};
    }
    // The car's centre at (across, along) metres from the bay's, turned by yaw
    // degrees (0: nose into the bay), then a few frames for the contacts.
    void Pose(float across, float along, float yaw) {
        PlaceCar(TargetPosition(0) + Vector3(across, 0, along), yaw);
        Frames(4);
    }
    bool Counting() { return run()->state == State::CompletingTrigger; }
    std::vector<bool> Markers() {
        std::vector<bool> green;
        for (auto& h : Target()->triggerHelpers) green.push_back(h->shownGreen());
        return green;
    }
};

// Every shipped bay shape with every car: straight and inside the lines it
// counts, anywhere within the room every car is promised (0.40 m along, 0.30
// m across) and turned up to just inside the tolerance; sticking out of the
// lines by a few centimetres, or turned past the tolerance, it does not.
TEST_F(ParkingRuleTest, InsideTheLinesAndStraightCountsForEveryBayAndCar) {
    for (const char* bay : kBays)
        for (const char* carName : kCars) {
            SCOPED_TRACE(std::string(bay) + " with " + carName);
            PlayWith(bay, carName);
            ASSERT_NE(Lines(), nullptr);
            const Vector2 edge = Lines()->size * 0.5f, half = HalfCar();
            const float tolerance = Lines()->tolerance;
            struct Case {
                const char* what;
                float across, along, yaw;
                bool counts;
            } cases[] = {
                {"square in the middle", 0, 0, 0, true},
                {"0.40 m deep, 0.30 m right", 0.3f, 0.4f, 0, true},
                {"0.40 m short, 0.30 m left", -0.3f, -0.4f, 0, true},
                {"turned just inside the tolerance", 0, 0, tolerance - 1, true},
                {"turned the other way", 0, 0, 1 - tolerance, true},
                {"nose out past the far line", 0, edge.y - half.y + 0.05f, 0, false},
                {"tail out past the near line", 0, half.y - edge.y - 0.05f, 0, false},
                {"side out past the right line", edge.x - half.x + 0.05f, 0, 0, false},
                {"turned past the tolerance", 0, 0, tolerance + 2, false},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.what);
                Pose(c.across, c.along, c.yaw);
                EXPECT_EQ(Counting(), c.counts);
                EXPECT_EQ(run()->state == State::AlignTrigger, !c.counts);
                // All four markers green exactly when the car is inside the lines.
                const bool inside = c.counts || std::fabs(c.yaw) > tolerance;
                EXPECT_EQ(Markers() == std::vector<bool>(4, true), inside);
            }
        }
}

// The hint says what to do in the car's own terms: forwards is where its nose
// points, whichever way round it stands in the bay.
TEST_F(ParkingRuleTest, TheHintNamesTheWayToMove) {
    struct Case {
        const char* what;
        const char* bay;
        float across, along, yaw;
        ParkHint hint;
        const char* text;  // alignImg's label, in English
    } cases[] = {
        {"nose in, too deep", kBays[0], 0, 2.0f, 0, ParkHint::Back, "Back a little"},
        {"nose in, short", kBays[0], 0, -2.0f, 0, ParkHint::Forward, "Forward a little"},
        {"backed in, too deep", kBays[0], 0, 2.0f, 180, ParkHint::Forward, "Forward a little"},
        {"backed in, short", kBays[0], 0, -2.0f, 180, ParkHint::Back, "Back a little"},
        {"3.5 m past the centre", kBays[0], 0, 3.5f, 0, ParkHint::Back, "Back a little"},
        {"nose in, over the left line", kBays[0], -1.2f, 0, 0, ParkHint::TooFarLeft,
         "Too far left"},
        {"nose in, over the right line", kBays[0], 1.2f, 0, 0, ParkHint::TooFarRight,
         "Too far right"},
        // Backed in, the bay's left is the car's right.
        {"backed in, over the bay's left line", kBays[0], -1.2f, 0, 180, ParkHint::TooFarRight,
         "Too far right"},
        {"turned in the middle", kBays[0], 0, 0, 15, ParkHint::Straighten, "Straighten"},
        {"turned and out", kBays[0], 0, 2.0f, -15, ParkHint::Straighten, "Straighten"},
        {"backed into a nose-in bay", kBays[1], 0, 0, 180, ParkHint::NoseIn, "Drive in nose first"},
        {"parked", kBays[0], 0, 0, 0, ParkHint::None, "Align the car"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayWith(c.bay, "cars/Hatchback");
        Pose(c.across, c.along, c.yaw);
        EXPECT_EQ(run()->hint(), c.hint);
        EXPECT_EQ(level.alignText->text(), c.text);
        const bool aligning = c.hint != ParkHint::None && c.hint != ParkHint::NoseIn;
        EXPECT_EQ(level.alignImg->activeSelf(), aligning);
        EXPECT_EQ(level.wrongWayImg->activeSelf(), c.hint == ParkHint::NoseIn);
    }
}

// The inset shows while the car is in or near the bay, with each of the
// car's corners green only while it is inside the lines, and goes once the
// bay is far or done; each marker on the ground follows the car's corner
// that belongs at it.
TEST_F(ParkingRuleTest, TheInsetFollowsTheCarNearTheBay) {
    PlayWith(kBays[0], "cars/Saloon");
    Frames(2);
    EXPECT_FALSE(level.bayInset->gameObject().activeSelf()) << "the start is far from the bay";

    Pose(0, 3.0f, 0);  // the front corners over the far line
    EXPECT_TRUE(level.bayInset->gameObject().activeSelf());
    EXPECT_EQ(level.bayInset->dotsGreen(), (std::array<bool, 4>{false, false, true, true}));
    // The ground markers at the bay's far corners say the same.
    EXPECT_EQ(Markers(), (std::vector<bool>{false, false, true, true}));
    Pose(0, 3.0f, 180);  // backed in: the inset keeps the car's own corners
    EXPECT_EQ(level.bayInset->dotsGreen(), (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(Markers(), (std::vector<bool>{false, false, true, true}));
    Pose(0, 0, 180);
    EXPECT_EQ(level.bayInset->dotsGreen(), (std::array<bool, 4>{true, true, true, true}));
    Pose(0, -7.0f, 0);  // short of the bay, near
    EXPECT_TRUE(level.bayInset->gameObject().activeSelf());
    EXPECT_EQ(level.bayInset->dotsGreen(), (std::array<bool, 4>{false, false, false, false}));

    Pose(0, 0, 0);
    Seconds(2.5);
    EXPECT_TRUE(Target()->completed);
    Frames(2);
    EXPECT_FALSE(level.bayInset->gameObject().activeSelf());
}

}  // namespace
}  // namespace cs::test
