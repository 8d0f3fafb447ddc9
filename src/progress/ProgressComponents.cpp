#include "progress/ProgressComponents.h"

#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/UiAction.h"
#include "progress/LevelsInfo.h"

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
    RegisterUiAction("LevelsInfo", "PlayNextLevel",
                     [](Component&) { LevelsInfo::LoadLevel(LevelsInfo::NextLevelToPlay()); });
}

}  // namespace cs
