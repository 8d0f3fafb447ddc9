// Linked into every test binary: each test starts as a fresh headless run of
// the game would, with a memory store of its own, no adverts, a URL opener
// that opens nothing, online, and the default screen. A test installs its own
// (a counting store, a recording advert package) over these; the next test
// starts from fresh ones again, so no test resets them for the next.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/AdsPackage.h"
#include "platform/core/Screen.h"
#include "platform/io/MemoryStore.h"
#include "support/RecordingUrlOpener.h"

namespace cs::test {
namespace {

class FreshServices : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        store_ = std::make_unique<MemoryStore>();
        opener_ = std::make_unique<RecordingUrlOpener>();
        Prefs::Use(store_.get());
        AdsPackage::Use(&ads_);
        Application::SetUrlOpener(opener_.get());
        Application::SetOffline(false);
        Screen::SetSize(1280, 720);
    }

    // Kept until the next test replaces them: a fixture's members may still
    // reach them as they go.
    std::unique_ptr<MemoryStore> store_;
    std::unique_ptr<RecordingUrlOpener> opener_;
    NoAdsPackage ads_;
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshServices);
    return true;
}();

}  // namespace
}  // namespace cs::test
