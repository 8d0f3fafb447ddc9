// Saving the store after a handful of settings changed, as the menus and the
// level end do: ten keys rewritten, one transaction on a real file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/SqliteStore.h"

namespace {

void BM_SaveTenChangedKeys(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "curbside-bench-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data());
    {
        cs::SqliteStore store(dir);
        // A store about the size of a player's: levels, stars, cars, settings.
        for (int i = 0; i < 200; ++i) store.SetInt("levelProgress" + std::to_string(i), i % 4);
        store.Save();
        std::string keys[10];
        for (int k = 0; k < 10; ++k) keys[k] = "key" + std::to_string(k);
        int round = 0;
        for (auto _ : state) {
            ++round;
            for (int k = 0; k < 8; ++k) store.SetInt(keys[k], round + k);
            store.SetFloat(keys[8], static_cast<float>(round) * 0.5f);
            store.SetString(keys[9], std::to_string(round));
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveTenChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
