/*
 * Checks the scene's lookups by type, tag, name and path against one small hierarchy built before
 * each test. Where several objects match, the first in scene order wins, so the tests change
 * activity, names, parents and tags and watch the answer move to another object. Marker ids make
 * that order readable as a list of numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// The id tells markers apart in the results.
struct Marker : Component {
    explicit Marker(int id = 0) : id(id) {}
    int id;
};
// Derives from Marker so that a search for the base type has to return it too, as id 99.
struct SpecialMarker : Marker {
    SpecialMarker() : Marker(99) {}
};

// Scene order: roots in creation order, each depth first.
//   First (Marker 1)
//     Nested (Marker 2, tag Car)
//   Second (Marker 3, tag Car)
//   Third (SpecialMarker, tag Car)
class FindTest : public EngineFixture {
protected:
    // Nested is created after Second, and its marker is added after Second's, so creation order
    // would give 1, 3, 2, 99 while scene order gives 1, 2, 3, 99.
    void SetUp() override {
        first = scene.CreateGameObject("First");
        second = scene.CreateGameObject("Second");
        nested = scene.CreateGameObject("Nested", &first->transform());
        third = scene.CreateGameObject("Third");
        first->AddComponent<Marker>(1);
        second->AddComponent<Marker>(3);
        nested->AddComponent<Marker>(2);
        third->AddComponent<SpecialMarker>();
        nested->setTag("Car");
        second->setTag("Car");
        third->setTag("Car");
    }
    std::vector<int> MarkerIds() {
        std::vector<int> ids;
        for (Marker* m : scene.FindObjectsOfType<Marker>()) ids.push_back(m->id);
        return ids;
    }
    GameObject *first, *second, *nested, *third;
};

TEST_F(FindTest, FindsFollowSceneOrderNotCreationOrder) {
    EXPECT_THAT(MarkerIds(), ElementsAre(1, 2, 3, 99));
    EXPECT_EQ(scene.FindWithTag("Car"), nested);
    EXPECT_THAT(scene.FindGameObjectsWithTag("Car"), ElementsAre(nested, second, third));
    EXPECT_EQ(scene.FindObjectOfType<SpecialMarker>(), third->GetComponent<SpecialMarker>());
}

TEST_F(FindTest, InactiveObjectsAreSkipped) {
    // Takes Nested out of the results as well, since activity is inherited from the parent.
    first->SetActive(false);
    EXPECT_THAT(MarkerIds(), ElementsAre(3, 99));
    EXPECT_EQ(scene.FindWithTag("Car"), second);
    EXPECT_EQ(scene.Find("Nested"), nullptr) << "inactive through its parent";
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->id, 3);
    first->SetActive(true);
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->id, 1);
    // A disabled component on an active object is still found.
    first->GetComponent<Marker>()->setEnabled(false);
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->id, 1);
}

TEST_F(FindTest, NameIndexFollowsRenamesDuplicatesAndDestroys) {
    GameObject* twin = scene.CreateGameObject("Second");
    EXPECT_EQ(scene.Find("Second"), second);
    // With second inactive, the name falls to the next active object that bears it.
    second->SetActive(false);
    EXPECT_EQ(scene.Find("Second"), twin);
    second->SetActive(true);

    second->setName("Renamed");
    EXPECT_EQ(scene.Find("Renamed"), second);
    EXPECT_EQ(scene.Find("Second"), twin);

    // Re-parenting changes scene order: twin moves under First, before Renamed.
    twin->setName("Renamed");
    // Both objects are now called Renamed, and the one that comes first in the hierarchy wins
    // although it was created later.
    twin->transform().SetParent(&first->transform());
    EXPECT_EQ(scene.Find("Renamed"), twin);

    // Deferred until the frame ends, hence the Frame() before the next lookup.
    scene.Destroy(twin);
    Frame();
    EXPECT_EQ(scene.Find("Renamed"), second);
    EXPECT_EQ(scene.Find("Nope"), nullptr);
}

// The leading slash is optional, and each part must be a child of the one before: Nested exists,
// but not under Second.
TEST_F(FindTest, PathsStartAtARoot) {
    EXPECT_EQ(scene.Find("First/Nested"), nested);
    EXPECT_EQ(scene.Find("/First/Nested"), nested);
    EXPECT_EQ(scene.Find("/Second/Nested"), nullptr);
}

TEST_F(FindTest, TagChangesAndComponentChangesAreSeen) {
    nested->setTag("Untagged");
    EXPECT_EQ(scene.FindWithTag("Car"), second);
    // First precedes Third, so the new marker takes over as first match until it is removed.
    auto* late = first->AddComponent<SpecialMarker>();
    EXPECT_EQ(scene.FindObjectOfType<SpecialMarker>(), late);
    first->RemoveComponent(late);
    EXPECT_EQ(scene.FindObjectOfType<SpecialMarker>(), third->GetComponent<SpecialMarker>());
}

// The searches begin at the object itself, so First's own marker comes before its child's.
TEST_F(FindTest, ComponentsInChildrenFollowHierarchyOrder) {
    EXPECT_EQ(first->GetComponentInChildren<Marker>()->id, 1);
    std::vector<int> ids;
    for (Marker* m : first->GetComponentsInChildren<Marker>()) ids.push_back(m->id);
    EXPECT_THAT(ids, ElementsAre(1, 2));
    nested->SetActive(false);
    EXPECT_EQ(first->GetComponentsInChildren<Marker>().size(), 1u);
    // Passing true includes inactive children.
    EXPECT_EQ(first->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The upward search also starts at the object itself, which gives 2 rather than the parent's
    // 1, even though nested is inactive here.
    EXPECT_EQ(nested->GetComponentInParent<Marker>()->id, 2);
}

}  // namespace
}  // namespace cs::test
