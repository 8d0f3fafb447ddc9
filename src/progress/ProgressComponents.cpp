/*
 * Tells the component registry which members of the progress components can be set by name,
 * pairing a text name with a member pointer for each. The text names stand apart from the C++
 * ones, so renaming a member leaves its text name as it was. One UI action is registered along
 * with the fields.
 */
#include "progress/ProgressComponents.h"

#include "platform/render/SpriteField.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/UiAction.h"
#include "progress/Energy.h"
#include "progress/Level.h"
#include "progress/LevelsInfo.h"
#include "progress/SaveWarning.h"

namespace cs {

void RegisterProgressComponents() {
    Registry()
        .Register<LevelsInfo>()
        .Field("hasLevels", &LevelsInfo::hasLevels)
        .Field("onlyOneLvlsScene", &LevelsInfo::onlyOneLvlsScene)
        .Field("levelsCount", &LevelsInfo::levelsCount)
        .Field("customLevelsGrid", &LevelsInfo::customLevelsGrid)
        .Field("useStars", &LevelsInfo::useStars)
        .Field("buttonPrefab", &LevelsInfo::buttonPrefab)
        .Field("container", &LevelsInfo::container);
    // The component handed in is ignored, as both calls are static; the level is looked up when
    // the action runs, not at registration.
    RegisterUiAction("LevelsInfo", "PlayNextLevel",
                     [](Component&) { LevelsInfo::LoadLevel(LevelsInfo::NextLevelToPlay()); });
    Registry()
        .Register<Level>()
        .Field("levelID", &Level::levelID)
        .Field("unlockImage", &Level::unlockImage)
        .Field("lockImage", &Level::lockImage)
        .Field("useStars", &Level::useStars)
        .Field("stars", &Level::stars)
        .Field("empty", &Level::empty)
        .Field("fill", &Level::fill)
        .Field("replayButton", &Level::replayButton);
    Registry()
        .Register<Energy>()
        .Field("label", &Energy::label)
        .Field("emptyNotice", &Energy::emptyNotice)
        .Field("restoreInMinutes", &Energy::restoreInMinutes)
        .Field("maxEnergy", &Energy::maxEnergy)
        .Field("noticeSeconds", &Energy::noticeSeconds);
    // Only the set-up is listed: failing_, shownAt_ and the notice's state are worked out while
    // the component runs.
    Registry()
        .Register<SaveWarning>()
        .Field("plate", &SaveWarning::plate)
        .Field("showSeconds", &SaveWarning::showSeconds)
        .Field("noticeSeconds", &SaveWarning::noticeSeconds);
}

}  // namespace cs
