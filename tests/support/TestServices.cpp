// Linked into every test binary: each test starts as a fresh headless run of
// the game would, with a memory store of its own, no adverts, a URL opener
// that opens nothing, online (the network as the device reports it), the real clock, the default
// screen and resource roots of its own on the game's folders, and an empty component registry and
// UI action table of its own (a test registers the types it reads; a GameRun installs the game's
// whole tables). A test installs its own (a counting store, a recording advert package, a folder of
// its files) over these; the next test starts from fresh ones again, so no test resets them for the
// next.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/AdsPackage.h"
#include "platform/core/ResourceRoots.h"
#include "platform/core/Screen.h"
#include "platform/io/MemoryStore.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/UiAction.h"
#include "support/RecordingUrlOpener.h"

namespace cs::test {
namespace {

class FreshServices : public ::testing::EmptyTestEventListener {
    // A suite's own set-up (SetUpTestSuite) starts from fresh ones too.
    void OnTestProgramStart(const ::testing::UnitTest&) override { Fresh(); }
    void OnTestSuiteStart(const ::testing::TestSuite&) override { Fresh(); }
    void OnTestStart(const ::testing::TestInfo&) override { Fresh(); }

    void Fresh() {
        store_ = std::make_unique<MemoryStore>();
        opener_ = std::make_unique<RecordingUrlOpener>();
        Prefs::Use(store_.get());
        AdsPackage::Use(&ads_);
        Application::SetUrlOpener(opener_.get());
        Application::SetOffline(false);
        Application::SetReachabilityOverride(std::nullopt);
        Application::SetFixedTicks(0);
        Screen::SetSize(1280, 720);
        roots_ = std::make_unique<ResourceRoots>(
            ResourceRoots{{CURBSIDE_ASSET_DIR "/resources", CURBSIDE_GENERATED_DIR "/resources"},
                          CURBSIDE_ASSET_DIR});
        ResourceRoots::Use(roots_.get());
        registry_ = std::make_unique<ComponentRegistry>();
        ComponentRegistry::Use(registry_.get());
        actions_ = std::make_unique<UiActionTable>();
        UiActionTable::Use(actions_.get());
    }

    // Kept until the next test replaces them: a fixture's members may still
    // reach them as they go.
    std::unique_ptr<MemoryStore> store_;
    std::unique_ptr<RecordingUrlOpener> opener_;
    std::unique_ptr<ResourceRoots> roots_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<UiActionTable> actions_;
    NoAdsPackage ads_;
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return true;
}();

}  // namespace
}  // namespace cs::test
