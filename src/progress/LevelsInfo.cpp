/*
 * Holds the level rules shared by the grid, the menus and the running level: which levels are
 * open, how many stars each has, and which scene a level loads. Start copies the scene's settings
 * into statics, because the static functions have no instance to ask, and then builds the buttons
 * unless the grid is custom. Status and progress live in the settings store under keys that end in
 * the level number.
 */
#include "progress/LevelsInfo.h"

#include <charconv>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Store.h"
#include "platform/serialize/SceneLoader.h"
#include "progress/Level.h"

namespace cs {

void LevelsInfo::Start() {
    LevelsCount = levelsCount;
    HasLevels = hasLevels;
    const int scenes = SceneManager::sceneCountInBuildSettings();
    if (!onlyOneLvlsScene && LevelsCount > scenes + 1) {
        Log::Error("ERROR: 'LevelsCount > Application.levelCount + 1'");
        // Both counts are lowered: BuildGrid loops over the field, NextLevelToPlay over the
        // static.
        levelsCount = scenes - 1;
        LevelsCount = levelsCount;
    }
    onlyOneLvlsScene_ = onlyOneLvlsScene;
    UseStars = useStars;
    if (!customLevelsGrid) BuildGrid();
}

void LevelsInfo::BuildGrid() {
    if (!buttonPrefab || !container) {
        Log::Error(std::string("LEVELS: '") + gameObject().name() + "': the level grid needs " +
                   (buttonPrefab ? "a container" : "a buttonPrefab") +
                   "; no level buttons are built");
        return;
    }
    // Copies in level order: the container's grid layout shows level 1 first.
    for (int i = 1; i <= levelsCount; ++i) {
        GameObject* copy = Instantiate(buttonPrefab, &container->transform());
        if (!copy) return;
        copy->transform().setLocalScale(Vector3(1, 1, 1));
        copy->setName("level" + std::to_string(i));
        if (auto* level = copy->GetComponent<Level>()) {
            // Level::Start reads these for its number, lock and stars, so they have to be set
            // before it runs.
            level->levelID = i;
            level->useStars = useStars;
        }
    }
}

bool LevelsInfo::GetStatus(int levelID) {
    // An absent key reads as locked.
    return Prefs::GetString("levelStatus" + std::to_string(levelID), "false") == "true";
}

void LevelsInfo::SetStatus(int levelID, bool unlocked) {
    Prefs::SetString("levelStatus" + std::to_string(levelID), unlocked ? "true" : "false");
    Prefs::Save();
}

int LevelsInfo::GetProgress(int levelID) {
    return Prefs::GetInt("levelProgress" + std::to_string(levelID), 0);
}

void LevelsInfo::SetProgress(int levelID, int progress) {
    // Writes the value as given, so a lower result replaces a higher one.
    Prefs::SetInt("levelProgress" + std::to_string(levelID), progress);
    Prefs::Save();
}

int LevelsInfo::GetCurrentLevel() {
    if (onlyOneLvlsScene_) return currentLevel;
    const std::string name = SceneManager::GetActiveScene().name;
    // Skips the five characters of "Level" without checking them: "Level12" gives 12, and a name
    // of five characters or fewer gives 0.
    if (name.size() <= 5) return 0;
    const char* first = name.data() + 5;
    const char* last = name.data() + name.size();
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole rest must be a number that fits an int, so "Level3b" gives 0.
    if (ec != std::errc() || end != last) return 0;
    return value;
}

void LevelsInfo::LoadLevel(int level_index) {
    // When all levels share the scene "Level1", this is the only record of which one runs.
    currentLevel = level_index;
    if (level_index == 0)
        SceneManager::LoadScene(0);
    else if (onlyOneLvlsScene_)
        SceneManager::LoadScene("Level1");
    else
        SceneManager::LoadScene("Level" + std::to_string(level_index));
}

int LevelsInfo::NextLevelToPlay() {
    int level = 1;
    // The highest open level wins, even past locked ones: with 2 and 5 open the result is 5.
    for (int n = 2; n <= LevelsCount; ++n)
        if (GetStatus(n)) level = n;
    return level;
}

std::string LevelsInfo::BestDriveKey(int levelID) {
    return "bestDrive" + std::to_string(levelID);
}

bool LevelsInfo::HasBestDrive(int levelID) {
    return Prefs::HasKey(BestDriveKey(levelID));
}

// Puts the statics back to their starting values; stored progress is not touched.
void LevelsInfo::ResetStatics() {
    replayRequested = false;
    HasLevels = false;
    LevelsCount = 0;
    UseStars = false;
    onlyOneLvlsScene_ = false;
    currentLevel = 1;
}

}  // namespace cs
