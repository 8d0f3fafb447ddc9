/*
 * Builds small level scenes in code for the level tests and drives the game through them frame by
 * frame. Options hands the run a scene source that calls BuildLevel on each load of a level, so a
 * test fills in `setup` first, then calls Play. BuildLevel wires the HUD, menu, sounds, car and
 * level records together and leaves references in `level`, which the tests read. Time moves when a
 * test steps it: Frame, Frames, Seconds and Tap advance the engine, and PlaceCar puts the car
 * where the next step will find it.
 */
#include "LevelFixture.h"

#include "audio/MSoundParking.h"
#include "level/LevelSettings.h"
#include "level/NoseInRule.h"
#include "level/SoundFXHelper.h"
#include "level/SoundPlayer.h"
#include "level/TriggerHelper.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "progress/LevelsInfo.h"
#include "services/AdsHandler.h"

namespace cs::test {
namespace {

// Two "Player" boxes (front and rear half, together 3 x 1 x 5.2 m), a driver
// viewpoint, a driver animator and a steering wheel. No gravity and a heavy
// body, so a teleported car stays where it is put.
const char* kCarTemplate = R"({
  "name": "TestCar", "tag": "Player",
  "components": [
    {"type": "Rigidbody", "mass": 1000, "useGravity": false},
    {"type": "VehicleController", "useInput": false, "steerSpeed": 1000},
    {"type": "PlayerCarParking", "minVelocityToBreak": 1, "driverPoint": "Eyes"}
  ],
  "children": [
    {"name": "BodyFront", "tag": "Player", "position": [0, 0, 1.3],
     "components": [{"type": "BoxCollider", "size": [3, 1, 2.6]}]},
    {"name": "BodyRear", "tag": "Player", "position": [0, 0, -1.3],
     "components": [{"type": "BoxCollider", "size": [3, 1, 2.6]}]},
    {"name": "Eyes", "position": [-0.4, 0.8, 0]},
    {"name": "Driver", "components": [{"type": "Animator", "floatParameters": ["steer"]}]},
    {"name": "Wheel", "position": [-0.4, 0.6, 0.5],
     "components": [{"type": "SteeringWheel", "rightHandObj": "Wheel/R", "leftHandObj": "Wheel/L"}],
     "children": [{"name": "R", "position": [0.2, 0, 0]}, {"name": "L", "position": [-0.2, 0, 0]}]}
  ]
})";

// A silent mono clip: the vector's samples start at zero, and with one channel a frame is one
// sample. 20 seconds at 8000 Hz gives 160000 frames.
AudioClipRef Clip(double seconds, const char* name) {
    auto frames = static_cast<size_t>(seconds * 8000);
    return AudioClip::FromSamples(std::vector<int16_t>(frames), 1, 8000, name);
}

template <class T>
T* Add(Scene& scene, const std::string& name, Transform* parent = nullptr) {
    return scene.CreateGameObject(name, parent)->AddComponent<T>();
}

GameObject* Empty(Scene& scene, const std::string& name, Transform* parent = nullptr) {
    return scene.CreateGameObject(name, parent);
}

BoxCollider* Box(GameObject* go, Vector3 size, bool trigger) {
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

}  // namespace

// The scene source captures `this`, so the fixture has to outlive the loads made by the run that
// takes these options.
RunOptions LevelFixture::Options() {
    auto device = std::make_unique<SilentDevice>();
    // Taken before the move below, which empties `device`. The pointer does not own the device, so
    // it is good only while the device's new owner lives.
    speakers = device.get();
    std::vector<std::string> names{"MainMenu"};
    // The menu takes index 0, so level n stands at index n of the list.
    for (int i = 1; i <= kLevels; ++i) names.push_back("Level" + std::to_string(i));
    return RunOptions{.store = &store,
                      .audio = std::move(device),
                      .ads = &ads,
                      .offline = true,
                      .buildList = std::move(names),
                      .sceneSource =
                          [this](const std::string& name) {
                              // The menu is an empty scene, and another name gets the same level
                              // whatever its number. The inner function runs BuildLevel when it is
                              // called, so `setup` is read then, not when the options are made.
                              if (name == "MainMenu") return SceneBuilder([](Scene&) {});
                              return SceneBuilder([this](Scene& scene) { BuildLevel(scene); });
                          },
                      .openScene = false};
}

void LevelFixture::SetUp() {
    ASSERT_TRUE(game.started());
    Log::SetEchoToStderr(false);
    LevelsInfo::LevelsCount = kLevels;
    LevelsInfo::HasLevels = true;
    LevelsInfo::UseStars = true;  // as the game's level scene has it

    // The clips belong to the fixture, not to a scene: they must exist before the first level is
    // built, and a reload hands out the same ones, so a test can compare a playing clip with them.
    winClip = Clip(20, "win");
    looseClip = Clip(20, "loose");
    alertClip = Clip(20, "alert");
    triggerClip = Clip(20, "trigger");
    moneyClip = Clip(20, "money");

    // The advert control survives loads, as in the game; adverts are on.
    auto* adsHandler = Add<AdsHandler>(engine.scene(), "Ads");
    adsHandler->EnableAds();
}

void LevelFixture::TearDown() {}

void LevelFixture::BuildLevel(Scene& scene) {
    // Drops what the last load left behind. Without this a second load would append to the old
    // star list, giving six entries with the first three from the old scene.
    level = LevelScene{};
    // Components are added before their fields are filled in, so their start-up is held back until
    // ReleaseLifecycle at the end, when the wiring is complete.
    scene.HoldLifecycle();

    GameObject* camera = Empty(scene, "Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->AddComponent<VehicleCameraController>();

    GameObject* hud = Empty(scene, "HUD");
    Transform* h = &hud->transform();
    level.timeText = Add<Text>(scene, "Time", h);
    level.timeText->setText("--:--");
    level.healthText = Add<Text>(scene, "Health", h);
    level.mLabel = Add<Text>(scene, "MoneyTitle", h);
    level.moneyLabel = Add<Text>(scene, "Money", h);
    level.addMoneyLabel = Add<Text>(scene, "AddMoney", h);
    level.pointerImg = Empty(scene, "PointerImg", h);
    level.pointer = level.pointerImg->AddComponent<Pointer>();
    level.pointer->tform = &level.pointerImg->transform();
    level.alignImg = Empty(scene, "AlignImg", h);
    level.alignText = Add<Text>(scene, "AlignLabel", &level.alignImg->transform());
    level.bayInset = Add<BayInset>(scene, "BayInset", h);
    level.wrongWayImg = Empty(scene, "WrongWayImg", h);
    level.progressImg = Empty(scene, "ProgressImg", h);
    level.progressFill = level.progressImg->AddComponent<Image>();
    level.progressFill->setType(ImageType::Filled);
    level.progressFill->setFillAmount(0);
    level.hitFlash = Add<Image>(scene, "HitFlash", h);
    level.hitFlash->setColor({1, 0.1f, 0.1f, 0.8f});

    auto* menu = Add<GameMenuParking>(scene, "Menu");
    Transform* m = &menu->transform();
    // The chained assignments give the menu and `level` the same object, so a test looks at
    // exactly the panel the menu switches.
    menu->gamePanel = level.gamePanel = Empty(scene, "GamePanel", m);
    menu->userPanel = level.userPanel = Empty(scene, "UserPanel", m);
    menu->pausePanel = level.pausePanel = Empty(scene, "PausePanel", m);
    menu->endPanel = level.endPanel = Empty(scene, "EndPanel", m);
    menu->loadingPanel = level.loadingPanel = Empty(scene, "LoadingPanel", m);
    menu->finalLabel = level.finalLabel = Add<Text>(scene, "Title", &level.endPanel->transform());
    menu->nextLevelButton = level.nextLevelButton =
        Empty(scene, "NextButton", &level.endPanel->transform());
    menu->winDetails = level.winDetails = Empty(scene, "WinDetails", &level.endPanel->transform());
    menu->reasonLabel = level.reasonLabel =
        Add<Text>(scene, "Reason", &level.endPanel->transform());
    // Both lists are filled in the same order, so star i in `level` is star i of the menu.
    for (int i = 0; i < 3; ++i) {
        auto* star = Add<Image>(scene, "Star" + std::to_string(i), &level.winDetails->transform());
        level.stars.emplace_back(star);
        menu->stars.emplace_back(star);
    }
    menu->winMessage = "Parked!";
    menu->lostMessage = "Try again";
    // Two separate sprites, so an earned star can be told from an empty one by its sprite.
    menu->empty = Sprite::FromTexture(Texture::Solid({0.2f, 0.2f, 0.2f, 1}));
    menu->fill = Sprite::FromTexture(Texture::Solid({1, 0.8f, 0, 1}));
    menu->debug = setup.debug;
    // The game and user panels are left active; these three start hidden, as nothing has been
    // paused, ended or loaded yet.
    for (auto* panel : {level.pausePanel.get(), level.endPanel.get(), level.loadingPanel.get()})
        panel->SetActive(false);

    GameObject* player = Empty(scene, "SoundPlayer");
    level.effects = player->AddComponent<AudioSource>();
    player->AddComponent<MSoundParking>();
    player->AddComponent<SoundPlayer>();
    auto* fx = Add<SoundFXHelper>(scene, "SoundFX");
    fx->alertSound = alertClip;
    fx->triggerSound = triggerClip;

    auto* run = Add<GameActivity>(scene, "GameActivity");
    run->health = setup.health;
    run->timeText = level.timeText;
    run->healthText = level.healthText;
    run->pointerImg = level.pointerImg;
    run->alignImg = level.alignImg;
    run->alignText = level.alignText;
    run->bayInset = level.bayInset;
    run->wrongWayImg = level.wrongWayImg;
    run->progressImg = level.progressImg;
    run->hitFlash = level.hitFlash;
    run->mLabel = level.mLabel;
    run->moneyLabel = level.moneyLabel;
    run->addMoneyLabel = level.addMoneyLabel;
    run->starTimeGoal = level.starTimeGoal =
        Add<Text>(scene, "StarTimeGoal", &level.winDetails->transform());
    run->levelText = level.levelText = Add<Text>(scene, "LevelText", &level.gamePanel->transform());
    run->lossNotice = level.lossNotice = Empty(scene, "LossNotice", &level.gamePanel->transform());
    run->lossNoticeText = level.lossNoticeText =
        Add<Text>(scene, "LossNoticeText", &level.lossNotice->transform());
    level.lossNotice->SetActive(false);
    run->winSound = winClip;
    run->looseSound = looseClip;
    level.moneySound = Add<AudioSource>(scene, "MoneySound");
    // The sound loops, so it must not begin by itself: it would then be playing before any money
    // is counted.
    level.moneySound->playOnAwake = false;
    level.moneySound->loop = true;
    level.moneySound->clip = moneyClip;
    level.moneySound->gameObject().AddComponent<MSoundParking>();
    run->addMoneySound = level.moneySound;
    // A single car is offered, either the built-in template or the one named in `setup`.
    if (setup.carTemplate.empty())
        run->cars.push_back(ParseTemplateText(kCarTemplate, "templates/cars/TestCar.json"));
    else
        run->cars.push_back(LoadTemplate(setup.carTemplate));
    // The built-in car has no gravity and needs no floor, but templates from files may. The box is
    // 1 m thick and centred at -0.5, so its top lies at height 0.
    if (!setup.bayTemplate.empty() || !setup.carTemplate.empty()) {
        GameObject* ground = Empty(scene, "Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        Box(ground, {200, 1, 200}, false);
    }

    for (int i = 1; i <= setup.records; ++i) {
        GameObject* record = Empty(scene, "Record" + std::to_string(i));
        // The records' chains stand at the same world positions, so with several records active
        // their targets would overlap.
        record->SetActive(false);
        auto* settings = record->AddComponent<LevelSettings>();
        settings->timeToComplete = setup.timeToComplete;
        settings->starTime = setup.starTime;
        GameObject* start = Empty(scene, "Start", &record->transform());
        start->transform().setRotation(math::Euler(0, setup.startYaw, 0));
        settings->startPoint = start;
        BuildChain(scene, record->transform());
        run->levels.emplace_back(settings);
    }

    // Behind the start, away from the targets along +z. Its near face is at z = -19.5, so the
    // built-in car, reaching 2.6 m back from its centre, meets it at about z = -16.9 when facing
    // +z.
    level.wall = Empty(scene, "Wall");
    level.wall->setTag("Break");
    level.wall->transform().setPosition({0, 0, -20});
    Box(level.wall.get(), {20, 4, 1}, false);

    // Has to stay last: objects added after this would start before their fields are set.
    scene.ReleaseLifecycle();
}

// Targets 10 m apart along +z, each a 4 x 2 x 6 m trigger with four corner
// sensors that a car centred in it covers.
void LevelFixture::BuildChain(Scene& scene, Transform& record) {
    auto* system = Add<TriggersSystem>(scene, "Targets", &record);
    for (int i = 0; i < setup.targets; ++i) {
        if (!setup.bayTemplate.empty()) {
            // If the template gives no object, the ASSERT returns from BuildChain alone: the test
            // is marked failed, but BuildLevel carries on with this record's chain cut short.
            GameObject* bay = Instantiate(LoadTemplate(setup.bayTemplate), &system->transform());
            ASSERT_NE(bay, nullptr) << setup.bayTemplate;
            bay->transform().setPosition(TargetPosition(i));
            continue;
        }
        GameObject* target = Empty(scene, "Target" + std::to_string(i + 1), &system->transform());
        target->transform().setPosition(TargetPosition(i));
        Box(target, {4, 2, 6}, true);
        if (setup.noseIn) target->AddComponent<NoseInRule>();
        auto* multiple = target->AddComponent<MultipleTrigger>();
        // The built-in car covers 1.5 m to each side and 2.6 m to each end. A sensor's outer edges
        // lie at 1.2 + 0.2 = 1.4 m and 2 + 0.2 = 2.2 m, so a centred car may be 0.1 m off sideways
        // or 0.4 m lengthwise and still cover the four fully.
        for (Vector3 corner : {Vector3(-1.2f, 0, -2), Vector3(1.2f, 0, -2), Vector3(-1.2f, 0, 2),
                               Vector3(1.2f, 0, 2)}) {
            GameObject* sensor = Empty(scene, "Corner", &target->transform());
            sensor->transform().setLocalPosition(corner);
            Box(sensor, {0.4f, 0.4f, 0.4f}, true);
            auto* helper = sensor->AddComponent<TriggerHelper>();
            helper->marker =
                Empty(scene, "Marker", &sensor->transform())->AddComponent<MeshRenderer>();
            multiple->triggerHelpers.emplace_back(helper);
        }
    }
}

// Counts from 0, while the target names count from 1: index 0 is Target1 at z = 10, index 2 is
// Target3 at z = 30.
Vector3 LevelFixture::TargetPosition(int i) const {
    return Vector3(0, 0, 10.f * static_cast<float>(i + 1));
}

// Looked up afresh on each call, since a load builds new chains and a stored pointer would go
// stale.
TriggersSystem* LevelFixture::chain() {
    return engine.scene().FindObjectOfType<TriggersSystem>();
}

void LevelFixture::Play(int n) {
    LevelsInfo::LoadLevel(n);
    Frames(3);
}

// Input's frame opens before the engine steps. Input set between two calls of Frame is therefore
// followed by a BeginFrame before the step that reads it, which is why Tap does not go through
// here.
void LevelFixture::Frame(double seconds) {
    Input::BeginFrame();
    engine.Step(seconds);
}

// Seconds until the end screen stops changing, from the menu's own timings. A win adds one
// interval more than its stars, so 2 stars take endDelay + 3 * starInterval; a loss takes endDelay
// alone. Without a menu the answer is 0.
double LevelFixture::EndScreenSettlesAfter(int stars) const {
    const GameMenuParking* m = GameMenuParking::Instance.get();
    if (!m) return 0;
    return m->endDelay + (stars > 0 ? (stars + 1) * m->starInterval : 0);
}

void LevelFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// Adding 0.5 rounds to the nearest frame. A quotient of 59.9999 from floating point gives 60
// frames, where the bare cast would give 59.
void LevelFixture::Seconds(double s) {
    Frames(static_cast<int>(s / kFrame + 0.5));
}

// Press and release both fall between BeginFrame and the step, so one step gets the whole tap and
// the key is not left held for later frames.
void LevelFixture::Tap(KeyCode key) {
    Input::BeginFrame();
    Input::PressKey(key);
    Input::ReleaseKey(key);
    engine.Step(kFrame);
}

// Teleports by setting the transform, with yaw in degrees about the vertical axis; nothing here
// clears the body's speed. With no car the ASSERT fails the test and leaves this method, but the
// caller runs on.
void LevelFixture::PlaceCar(Vector3 p, float yaw) {
    GameObject* c = car();
    ASSERT_NE(c, nullptr);
    c->transform().setPosition(p);
    c->transform().setRotation(math::Euler(0, yaw, 0));
}

}  // namespace cs::test
