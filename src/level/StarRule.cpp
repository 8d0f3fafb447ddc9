/*
 * Rates a win and words the goal for each star.
 */
#include "level/StarRule.h"

#include "data/Localization.h"
#include "level/GameActivity.h"

namespace cs {

// The strictest goal is tested first, so a clean run short of time falls through: 0 hits with 29 s
// left of 30 earns 2.
int StarsEarned(int hits, float secondsLeft, int starTime) {
    if (hits == 0 && secondsLeft >= static_cast<float>(starTime)) return 3;
    if (hits <= 1) return 2;
    return 1;
}

std::string StarGoalText(int star, int starTime) {
    switch (star) {
        case 1:
            return Localization::getText("star_parked");
        case 2:
            return Localization::getText("star_one_hit");
        default:
            break;
    }
    // No time to beat, so the text names none.
    if (starTime <= 0) return Localization::getText("star_no_hits");
    return FillMarks(Localization::getText("star_no_hits_time"),
                     {{"{time}", GameActivity::FormatTime(static_cast<float>(starTime))}});
}

}  // namespace cs
