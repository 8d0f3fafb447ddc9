#include "app/GameApp.h"

#include <cstdio>

#include "app/ContentDirs.h"
#include "app/GameContent.h"
#include "app/GameRun.h"
#include "app/StopSignals.h"

namespace cs {

int PrintHelp() {
    const std::string assets =
        FindContentDirs(RunningBinaryDir(), {CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR}).assets;
    const auto buildList = ReadBuildList(assets);
    const std::vector<std::string> scenes = buildList.value_or(std::vector<std::string>{});
    const int levels = scenes.empty() ? 0 : ReadLevelCount(assets, scenes.front());
    std::fputs(Help(scenes, levels).c_str(), stdout);
    return 0;
}

int RunGame(const CommandLine& options) {
    // From here on a stop signal ends the run through the frame loop's end,
    // with the store saved.
    CatchStopSignals();
    GameRun run(RunOptionsFrom(options));
    while (!run.Finished()) run.Step();
    return run.Finish();
}

}  // namespace cs
