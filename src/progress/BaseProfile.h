#pragma once
// The player profile: typed properties straight over the stored settings.
// Reading a property whose key is absent writes the key's default first (and
// saves), so a read never returns a missing value.
#include <string>

namespace cs {

class BaseProfile {
public:
    bool isSound();
    void setIsSound(bool on);
    bool isMusic();
    void setIsMusic(bool on);
    float soundVolume();
    void setSoundVolume(float v);
    float musicVolume();
    void setMusicVolume(float v);
    int level();
    void setLevel(int v);
    int rating();
    void setRating(int v);
    int score();
    void setScore(int v);
    int gold();
    void setGold(int v);
    // The next level to play (highest completed + 1) under "maxLevel"; the
    // setter only ever moves it up.
    int levels();
    void setLevels(int v);
    int getStars(int id);
    // Keeps the best: only a higher value replaces the stored one.
    void setStars(int id, int value);
    void save();

private:
    int ReadInt(const std::string& key, int defaultValue);
    float ReadFloat(const std::string& key, float defaultValue);
    void WriteInt(const std::string& key, int value);
};

}  // namespace cs
