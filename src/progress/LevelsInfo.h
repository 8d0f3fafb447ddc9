#pragma once
// The level catalogue. The component sits in the main menu scene; on start it
// publishes its set-up to class-wide fields that every later scene reads.
// Levels are numbered from 1; level n is the scene "Level" + n, or the shared
// scene "Level1" in single-scene mode; level 0 means the main menu.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/serialize/TemplateRef.h"

namespace cs {

class LevelsInfo : public Component {
public:
    CS_COMPONENT(LevelsInfo)

    bool hasLevels = false;
    bool onlyOneLvlsScene = false;
    int levelsCount = 0;
    bool customLevelsGrid = false;
    bool useStars = false;
    TemplateRef buttonPrefab;
    Ref<GameObject> container;

    static inline bool HasLevels = false;
    static inline int LevelsCount = 0;
    static inline bool UseStars = false;

    void Start() override;

    static bool GetStatus(int levelID);
    static void SetStatus(int levelID, bool unlocked);
    static int GetProgress(int levelID);
    static void SetProgress(int levelID, int progress);
    static int GetCurrentLevel();
    static void LoadLevel(int level_index);
    // The highest unlocked level (level 1 at first): what a Play button opens.
    static int NextLevelToPlay();
    static int CurrentLevel() { return currentLevel; }
    // The store's key of the level's best won drive (level/DriveReplay.h
    // writes and reads it), and whether the level has one.
    static std::string BestDriveKey(int levelID);
    static bool HasBestDrive(int levelID);
    // Set before loading a level: its next run replays the best drive
    // instead of taking the player's input. That run takes it back.
    static inline bool replayRequested = false;
    static bool OnlyOneLvlsScene() { return onlyOneLvlsScene_; }

    // Back to the values of a fresh launch (tests).
    static void ResetStatics();
    // Single-scene mode before any main menu has run (the --level start-up
    // option); the main menu's LevelsInfo sets it from its own set-up.
    static void SetSingleSceneMode(bool on) { onlyOneLvlsScene_ = on; }

private:
    // One copy of buttonPrefab per level under container, named "level" + n.
    void BuildGrid();

    static inline bool onlyOneLvlsScene_ = false;
    static inline int currentLevel = 1;
};

}  // namespace cs
