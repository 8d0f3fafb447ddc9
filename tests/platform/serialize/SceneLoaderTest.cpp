/*
 * Loads the Garage scene and the templates under cars/ through the fixture's engine, then checks
 * the objects, fields, references and poses that come out. LoadNow has filled the fixture's scene
 * when it returns, so checks follow at once, while SceneManager::LoadScene is followed by an
 * engine step first. LoadTemplate gives a shared template, and Instantiate makes objects from it
 * whose references are resolved for that copy. The counter g_awakes tells how many test components
 * have woken.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/serialize/TemplateData.h"
#include "support/ExpectNear.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// The path is relative to go and may have several levels, such as "Body/Wheel". A path that leads
// nowhere gives null, so assert on the result before using it.
GameObject* Child(GameObject* go, const std::string& path) {
    Transform* t = go->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

class SceneLoaderTest : public LoaderFixture {};

TEST_F(SceneLoaderTest, SceneFileGivesObjectsFieldsAndPoses) {
    ASSERT_TRUE(engine.scenes().LoadNow("Garage", scene));
    GameObject* hud = scene.Find("HUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->tag(), "Overlay");
    GameObject* title = Child(hud, "Title");
    ASSERT_NE(title, nullptr);
    ExpectNear(title->transform().localPosition(), {1, 2, 3});
    // A quarter turn about y carries forward from +z to +x, so this checks the rotation without
    // comparing quaternions.
    ExpectNear(title->transform().forward(), {1, 0, 0});
    ExpectNear(title->transform().localScale(), {2, 2, 2});

    Label* l = title->GetComponent<Label>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text, "Garage");
    EXPECT_EQ(l->size, 24);
    EXPECT_FLOAT_EQ(l->alpha, 0.5f);
    EXPECT_TRUE(l->bold);
    EXPECT_NEAR(l->color.r, 1.f, 1e-6f);
    // 128 / 255 is about 0.50196, and the tolerance of 1e-6 is tight enough to tell it from a
    // plain 0.5.
    EXPECT_NEAR(l->color.a, 128 / 255.f, 1e-6f);
    ExpectNear(l->offset, {1, 2, 3});
    ExpectNear(l->turn * Vector3(0, 0, 1), {1, 0, 0});
    EXPECT_EQ(l->area, (Rect{0, 0, 100, 50}));
    EXPECT_THAT(l->steps, ElementsAre(3, 2, 1));

    GameObject* subtitle = Child(hud, "Subtitle");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_FALSE(subtitle->activeSelf());
    Label* sub = subtitle->GetComponent<Label>();
    EXPECT_EQ(sub->text, "default") << "fields the file leaves out keep the class default";
    EXPECT_EQ(sub->color, Color(0, 1, 0, 1));

    EXPECT_TRUE(scene.Find("Keeper")->keptAcrossLoads());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
}

TEST_F(SceneLoaderTest, ReferencesAreResolvedBeforeAwake) {
    ASSERT_TRUE(engine.scenes().LoadNow("Garage", scene));
    Linker* m = scene.Find("Manager")->GetComponent<Linker>();
    GameObject* hud = scene.Find("HUD");
    GameObject* subtitle = Child(hud, "Subtitle");
    EXPECT_EQ(m->target.get(), hud);
    EXPECT_EQ(m->label.get(), Child(hud, "Title")->GetComponent<Label>());
    ASSERT_EQ(m->labels.size(), 2u);
    EXPECT_EQ(m->labels[1].get(), subtitle->GetComponent<Label>())
        << "inactive objects can be referenced";
    EXPECT_EQ(m->anchor.get(), &subtitle->transform());
    // The checks above run after loading and cannot tell when a reference was filled in; this flag
    // ties the label to the moment of Awake.
    EXPECT_TRUE(m->awakeSawLabel);
    ASSERT_TRUE(m->car);
    EXPECT_EQ(m->car->path, "cars/Sedan");
    EXPECT_EQ(m->cars[0], m->car) << "templates are read once and shared";
    EXPECT_EQ(m->car, LoadTemplate("cars/Sedan"));
    // Three Labels and three Linkers awake; the inactive Subtitle's Label does not.
    EXPECT_EQ(g_awakes, 5);
}

TEST_F(SceneLoaderTest, TemplateInstanceTakesOverridesAndKeepsItsOwnReferences) {
    ASSERT_TRUE(engine.scenes().LoadNow("Garage", scene));
    GameObject* car = scene.Find("PlayerCar");
    ASSERT_NE(car, nullptr);
    // The instance goes by the name the scene gives it, so nothing can be found under the
    // template's own name.
    EXPECT_EQ(scene.Find("Sedan"), nullptr);
    EXPECT_EQ(car->tag(), "Player");
    ExpectNear(car->transform().position(), {0, 0, 10});
    std::vector<Linker*> linkers = car->GetComponents<Linker>();
    ASSERT_EQ(linkers.size(), 2u) << "the scene adds a component to the template's";
    // The template's own component comes first and the one added by the scene second. The first
    // must point into this very instance, the second at an object elsewhere in the scene.
    EXPECT_EQ(linkers[0]->target.get(), Child(car, "Body/Wheel"));
    EXPECT_EQ(linkers[0]->label.get(), car->GetComponent<Label>());
    EXPECT_EQ(linkers[0]->anchor.get(), car->transform().Find("Body"));
    EXPECT_EQ(linkers[1]->target.get(), scene.Find("Manager"));
}

TEST_F(SceneLoaderTest, InstantiatePlacesIndependentCopies) {
    TemplateRef sedan = LoadTemplate("cars/Sedan");
    ASSERT_TRUE(sedan);
    GameObject* garage = scene.CreateGameObject("Garage");
    garage->transform().setPosition({100, 0, 0});

    // The pose given here is in world space: with the parent at x = 100, the copy must still end
    // up at x = 5.
    GameObject* a = Instantiate(sedan, {5, 0, 0}, math::Euler(0, 90, 0), &garage->transform());
    GameObject* b = Instantiate(sedan, &garage->transform());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().parent(), &garage->transform());
    ExpectNear(a->transform().position(), {5, 0, 0});
    ExpectNear(a->transform().forward(), {1, 0, 0});
    ExpectNear(b->transform().position(),
               {100, 1, 0});  // without a pose the template's own is local
    EXPECT_EQ(a->GetComponent<Linker>()->target.get(), Child(a, "Body/Wheel"));
    EXPECT_EQ(b->GetComponent<Linker>()->target.get(), Child(b, "Body/Wheel"));
    EXPECT_TRUE(a->GetComponent<Linker>()->awakeSawLabel);
    // Two components wake in each of the two copies; loading the template and creating the plain
    // parent add nothing.
    EXPECT_EQ(g_awakes, 4);
}

TEST_F(SceneLoaderTest, TemplateMayNameObjectsOfTheSceneItIsPlacedIn) {
    QuietLog quiet;
    TemplateRef sign = LoadTemplate("cars/Signpost");
    ASSERT_TRUE(sign) << "an absolute path is checked when the template is placed";
    // The scene has no HUD yet, so the label stays empty and one message is logged, but the object
    // is still made.
    GameObject* lonely = Instantiate(sign);
    EXPECT_FALSE(lonely->GetComponent<Linker>()->label);
    EXPECT_TRUE(
        quiet.sink.Contains("SCENE: templates/cars/Signpost.json: /Signpost: field 'label': "
                            "unknown reference '/HUD/Title'"));

    ASSERT_TRUE(engine.scenes().LoadNow("Garage", scene));
    // The same template is placed again without being read anew, and now its path finds the HUD of
    // the loaded scene.
    GameObject* placed = Instantiate(sign);
    EXPECT_EQ(placed->GetComponent<Linker>()->label.get(),
              scene.Find("HUD/Title")->GetComponent<Label>());
}

TEST_F(SceneLoaderTest, LoadingAgainReplacesTheSceneButKeepsKeptObjects) {
    ASSERT_TRUE(engine.scenes().LoadNow("Garage", scene));
    Ref<GameObject> keeper(scene.Find("Keeper"));
    Ref<GameObject> hud(scene.Find("HUD"));
    // The two Refs tell old objects from new: the one to the old HUD must become empty, although a
    // new object of that name exists after the step.
    SceneManager::LoadScene("Garage");
    engine.Step(1.0 / 60);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(hud);
    EXPECT_NE(scene.Find("HUD"), nullptr);
}

}  // namespace
}  // namespace cs::test
