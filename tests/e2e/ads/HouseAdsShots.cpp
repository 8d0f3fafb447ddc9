// A small window program for the house adverts' end-to-end test: a parking
// lot with the in-level pause menu open, then the banner of the pause, then
// an interstitial card with its close button shown. Writes two PNGs.
//   house_ads_shots BANNER.png INTERSTITIAL.png
#include <cstdio>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceRoots.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/SdlWindow.h"
#include "services/ads/AdWidgets.h"
#include "services/ads/HouseAds.h"

namespace cs {
namespace {

// The mesh handle is taken by value and moved into the renderer, so a caller can pass a temporary
// or keep its own copy. The object is returned for callers that hang children on it, as Car does
// with its wheels.
GameObject* Solid(const char* name, MeshRef mesh, MaterialDesc d, Vector3 position,
                  Vector3 euler = {0, 0, 0}) {
    GameObject* go = CreateGameObject(name);
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->sharedMaterial = Material::Shared(d);
    return go;
}

MaterialDesc Paint(Color c, const std::string& texture = "", Vector2 tiling = {1, 1}) {
    MaterialDesc d;
    d.color = c;
    d.texture = texture;
    d.tiling = tiling;
    return d;
}

// A car body on four wheels, standing at `position`, turned by `yaw` degrees.
void Car(const char* name, Color paint, Vector3 position, float yaw) {
    // The wheels become children of this body, so their offsets are in the car's own axes and the
    // yaw given here turns them along with it.
    GameObject* car = Solid(name, MeshFactory::CarBody(), Paint(paint), position, {0, yaw, 0});
    // One mesh serves all four wheels. Its radius, 0.33, is also the height of the wheel centres
    // below, so the tyres just touch the ground at y = 0.
    const MeshRef wheel = MeshFactory::Cylinder(0.33f, 0.24f, 24, Axis::X);
    for (float x : {-0.84f, 0.84f})
        for (float z : {-1.35f, 1.35f}) {
            GameObject* w = CreateGameObject("Wheel", &car->transform());
            w->transform().setLocalPosition({x, 0.33f, z});
            auto* r = w->AddComponent<MeshRenderer>();
            r->mesh = wheel;
            r->sharedMaterial = Material::Shared(Paint(Color(0.12f, 0.12f, 0.13f)));
        }
}

void BuildParkingLot() {
    GameObject* cam = CreateGameObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({-5, 5.5f, -9});
    cam->transform().LookAt(Vector3(0, 0.6f, 1));
    cam->AddComponent<Camera>()->clearColor = Color(0.52f, 0.70f, 0.90f);
    GameObject* sun = CreateGameObject("Sun");
    sun->transform().setEulerAngles({50, 60, 0});
    sun->AddComponent<Light>()->color = Color(1, 0.97f, 0.9f);
    CreateGameObject("Environment")->AddComponent<Environment>()->ambientColor =
        Color(0.45f, 0.48f, 0.55f);

    Solid("Ground", MeshFactory::Plane({80, 80}, {16, 16}),
          Paint(Color(1, 1, 1), "textures/asphalt", {16, 16}), {0, 0, 0});
    // The bays are centred at x = -5.6, -2.8, 0, 2.8 and 5.6. The two parked cars below use the
    // outermost values, so a change of the 2.8 spacing has to move them too.
    for (int i = -2; i <= 2; ++i)
        Solid("Bay", MeshFactory::ParkingBay(), Paint(Color(0.95f, 0.95f, 0.9f)), {i * 2.8f, 0, 4});
    Car("PlayerCar", Color(0.85f, 0.2f, 0.15f), {-3.4f, 0, -3.2f}, 70);
    Car("Parked", Color(0.2f, 0.45f, 0.85f), {-5.6f, 0, 4.2f}, 0);
    Car("Parked2", Color(0.92f, 0.88f, 0.82f), {5.6f, 0, 4}, 180);
    // The cones stand at x = 1, 2.6, 4.2 and 5.8. Their y of 0.35 is half the 0.7 height, which
    // puts the base on the ground.
    for (int i = 0; i < 4; ++i)
        Solid("Cone", MeshFactory::Cylinder(0.18f, 0.7f), Paint(Color(1, 0.45f, 0.05f)),
              {1.f + i * 1.6f, 0.35f, -4.5f});
}

// The in-level pause menu as the game shows it: a dimmed screen, a panel,
// the title and three buttons.
void BuildPauseMenu() {
    GameObject* root = CreateGameObject("PauseCanvas");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    // The reference size equals the window opened in main, so one layout unit is one pixel and the
    // test can sample fixed points.
    canvas->setReferenceResolution({1280, 720});
    canvas->setMatchWidthOrHeight(1);
    Transform& t = root->transform();
    ads::AddImage("Dim", t, ads::Fill(), "", Color(0.03f, 0.05f, 0.10f, 0.45f));
    // Centred 40 units above the middle, the 430-high panel ends 185 units above the bottom edge,
    // which leaves the strip below free for the banner.
    Image* panel = ads::AddSliced(
        "PausePanel", t, ads::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {520, 430}), "ui/panel_dark");
    Transform& p = panel->transform();
    // Anchored across the panel's full width. It reaches from 34 to 104 units below the panel's
    // top, ending above the first button at 130.
    ads::AddText("PauseTitle", p, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -34}, {0, 70}}, "PAUSED", 56,
                 Color(1, 1, 1, 1), TextAnchor::MiddleCenter, true);
    const char* labels[] = {"RESUME", "RESTART", "MENU"};
    const char* pictures[] = {"ui/button_green", "ui/button_orange", "ui/button_blue"};
    // Button tops lie 130, 222 and 314 units below the panel's top. At 84 high they leave gaps of
    // 8, and the last ends at 398, inside the panel's 430.
    for (int i = 0; i < 3; ++i) {
        Image* b = ads::AddSliced(labels[i], p,
                                  ads::At({0.5f, 1}, {0.5f, 1}, {0, -130.f - i * 92.f}, {360, 84}),
                                  pictures[i]);
        ads::AddText("Label", b->transform(), ads::Fill(), labels[i], 36, Color(1, 1, 1, 1),
                     TextAnchor::MiddleCenter, true);
    }
}

}  // namespace
}  // namespace cs

// Exits with 2 for a wrong argument count, 1 when the window or the renderer cannot start, and 0
// once both pictures have been requested and their frames stepped.
int main(int argc, char** argv) {
    using namespace cs;
    if (argc != 3) {
        std::fprintf(stderr, "usage: house_ads_shots BANNER.png INTERSTITIAL.png\n");
        return 2;
    }
    ResourceRoots roots{{CURBSIDE_ASSET_DIR "/resources", CURBSIDE_GENERATED_DIR "/resources"},
                        CURBSIDE_ASSET_DIR};
    ResourceRoots::Use(&roots);
    Engine engine;
    SdlWindow window({1280, 720, false, "Curbside adverts", true});
    if (!window.Open()) return 1;
    GlRenderer gl(window);
    if (!gl.Init()) return 1;
    HouseAdCar roadster;
    roadster.name = "Roadster";
    roadster.price = 5000;
    // The test looks for this red in the picture at the top of the card, so a new paint needs new
    // expected values there.
    roadster.paint = Color(0.86f, 0.18f, 0.14f);
    HouseAds houseAds({roadster});
    houseAds.interstitialCap.firstAfter = 0;  // the card at once, for its picture
    UiSystem ui;
    engine.AddSubsystem(&window);
    engine.AddSubsystem(&houseAds);
    engine.AddSubsystem(&ui);
    engine.AddSubsystem(&gl);
    AdsPackage::Use(&houseAds);
    houseAds.Initialize();

    BuildParkingLot();
    BuildPauseMenu();
    Time::setTimeScale(0);  // paused, as the in-level menu leaves it
    houseAds.ShowBanner(AdPosition::Bottom, BannerType::Smart);
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60);
    // The request comes before the Step whose frame it captures; without that further Step there
    // would be no frame to save.
    gl.RequestScreenshot(argv[1]);
    engine.Step(1.0 / 60);

    // At 0.1 s a frame, two seconds take about 20 steps. The time scale is still 0 here, so the
    // wait below ends only because the close button counts unscaled time.
    houseAds.ShowInterstitial();
    // Long frames, so the close button's two real seconds pass quickly.
    while (!houseAds.IsCloseButtonShown()) engine.Step(0.1);
    // One more ordinary frame after the button is reported as shown, before the picture is asked
    // for.
    engine.Step(1.0 / 60);
    gl.RequestScreenshot(argv[2]);
    engine.Step(1.0 / 60);
    // houseAds is a local of main, so the global pointer to it is cleared before it is destroyed
    // on return.
    AdsPackage::Use(nullptr);
    return 0;
}
