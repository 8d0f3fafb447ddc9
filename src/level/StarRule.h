#pragma once
// The stars a won level earns. Each star has a goal that the end screen
// writes under it, and each goal includes the one before:
//   1 star:  parked (any win);
//   2 stars: parked with at most one hit;
//   3 stars: parked with no hit and at least the level's star time still on
//            the clock (LevelSettings::starTime).
#include <string>

namespace cs {

constexpr int kMaxStars = 3;

// hits: health the car lost in the level; secondsLeft: the countdown when the
// last target was held; starTime: whole seconds the third star needs left.
int StarsEarned(int hits, float secondsLeft, int starTime);

// The goal of star n (1 ... kMaxStars) as the end screen writes it, in the
// current language.
std::string StarGoalText(int star, int starTime);

}  // namespace cs
