/*
 * Reads and writes each profile value straight from Prefs under its own key, with nothing cached
 * between calls. Getters share two helpers that fill in defaults, and setters save as soon as they
 * write. Since a first read can store a default, even a getter may change the settings.
 */
#include "progress/BaseProfile.h"

#include "platform/core/Log.h"
#include "platform/io/Store.h"

namespace cs {

int BaseProfile::ReadInt(const std::string& key, int defaultValue) {
    if (!Prefs::HasKey(key)) {
        Prefs::SetInt(key, defaultValue);
        Prefs::Save();
    }
    return Prefs::GetInt(key, defaultValue);
}

float BaseProfile::ReadFloat(const std::string& key, float defaultValue) {
    if (!Prefs::HasKey(key)) {
        Prefs::SetFloat(key, defaultValue);
        Prefs::Save();
    }
    return Prefs::GetFloat(key, defaultValue);
}

void BaseProfile::WriteInt(const std::string& key, int value) {
    Prefs::SetInt(key, value);
    Prefs::Save();
}

bool BaseProfile::isSound() {
    // Only a stored 1 means on; any other number reads as off.
    return ReadInt("isSound", 1) == 1;
}
void BaseProfile::setIsSound(bool on) {
    WriteInt("isSound", on ? 1 : 0);
}
bool BaseProfile::isMusic() {
    return ReadInt("isMusic", 1) == 1;
}
void BaseProfile::setIsMusic(bool on) {
    WriteInt("isMusic", on ? 1 : 0);
}

float BaseProfile::soundVolume() {
    return ReadFloat("soundVolume", 1.f);
}
void BaseProfile::setSoundVolume(float v) {
    Prefs::SetFloat("soundVolume", v);
    Prefs::Save();
}
float BaseProfile::musicVolume() {
    return ReadFloat("musicVolume", 1.f);
}
void BaseProfile::setMusicVolume(float v) {
    Prefs::SetFloat("musicVolume", v);
    Prefs::Save();
}

int BaseProfile::level() {
    return ReadInt("level", 1);
}
void BaseProfile::setLevel(int v) {
    WriteInt("level", v);
}
int BaseProfile::rating() {
    return ReadInt("rating", 0);
}
void BaseProfile::setRating(int v) {
    WriteInt("rating", v);
}
int BaseProfile::score() {
    return ReadInt("score", 0);
}
void BaseProfile::setScore(int v) {
    WriteInt("score", v);
}
int BaseProfile::gold() {
    return ReadInt("gold", 0);
}
void BaseProfile::setGold(int v) {
    WriteInt("gold", v);
}

int BaseProfile::levels() {
    return ReadInt("maxLevel", 1);
}

void BaseProfile::setLevels(int v) {
    // Completing level 3 when 3 is stored makes it 4, while replaying 2 then changes nothing. The
    // key test comes first because levels() would itself create the key with 1.
    if (!Prefs::HasKey("maxLevel") || v >= levels()) {
        Log::Info("save");
        WriteInt("maxLevel", v + 1);
    }
}

int BaseProfile::getStars(int id) {
    return ReadInt("level" + std::to_string(id), 0);
}

void BaseProfile::setStars(int id, int value) {
    const std::string key = "level" + std::to_string(id);
    // Reads with GetInt rather than getStars, so comparing does not create the key; a first result
    // of 0 stars therefore stores nothing.
    if (Prefs::GetInt(key, 0) < value) WriteInt(key, value);
}

void BaseProfile::save() {
    Prefs::Save();
}

}  // namespace cs
