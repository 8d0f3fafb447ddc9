#pragma once
// A small main menu scene (its energy counter after the menu, so the menu
// starts first), loaded through the scene manager like the real
// one: the menu with every panel, the start notice's message and confirm
// button, the energy bar and counter (with its no-energy notice in the
// level grid), the level catalogue that builds the
// grid from the shipped level button template, and an advert handler over a
// recording advert package. The texts come from the shipped translation
// table, in English.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRun.h"
#include "frontend/MainMenu.h"
#include "platform/ads/AdsPackage.h"
#include "platform/core/Log.h"
#include "platform/io/MemoryStore.h"
#include "platform/ui/Text.h"
#include "progress/Energy.h"
#include "progress/Level.h"
#include "support/FrameInput.h"
#include "support/RecordingAdsPackage.h"

namespace cs::test {

struct MenuSetup {
    bool requireInternet = false;
    bool useEnergy = true;
    bool useStars = true;
    int levelsCount = 5;
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Loads the menu scene and runs the frames that start it.
    void OpenMenu();
    void Frame();
    // The key goes down in one frame and up in the next.
    void Tap(KeyCode key);
    void Online(bool on);

    MainMenu* menu() const { return MainMenu::Instance.get(); }
    GameObject* Object(const std::string& name) const;  // active objects only
    bool Shown(const std::string& name) const { return Object(name) != nullptr; }
    std::string Notice() const;
    Level* Button(int level) const;
    std::string activeScene() const { return SceneManager::GetActiveScene().name; }

    MenuSetup setup;
    MemoryStore store;
    RecordingAdsPackage ads;
    LogSink log;
    FrameInput input;  // starts each frame's input, so a key goes down once
    GameRun game{Options()};
    Engine& engine = game.engine();

private:
    RunOptions Options();
};

}  // namespace cs::test
