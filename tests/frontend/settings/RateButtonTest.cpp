// The rating prompt: what the stars and the caption show for a stored
// rating, and what each star records and opens.
#include <gtest/gtest.h>

#include "../../platform/io/TempDir.h"
#include "data/Localization.h"
#include "frontend/OpenURL.h"
#include "frontend/RateButton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screen2d/MApplication.h"
#include "support/RecordingUrlOpener.h"

namespace cs::test {
namespace {

// Builds a rating prompt in code and checks what it shows, stores and opens, using an in-memory
// store and an opener that keeps the addresses it is given. A test first stores a rating or
// chooses a language, then calls Prompt(), whose single frame starts the component and lets it
// read that state. Taps go through the stars' own buttons, and the outcome is read back from the
// sprites, the caption, the store and the opener's list.
const char* kSetUpCaption = "Rate us";

class RateButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store, the opener, the application singleton and the language are all static state,
        // so they are put in place here before any component can read them.
        Prefs::Use(&store);
        Application::SetUrlOpener(&opener);
        MApplication::ResetForTests();
        Localization::Reset();
    }
    void TearDown() override {
        engine.scene().DestroyAll();
        MApplication::ResetForTests();
        Localization::Reset();
    }

    // Every field is filled in before the frame is stepped, because the prompt draws the stored
    // rating when it starts. Each star begins with the setUp sprite, so a star the prompt never
    // touched can be told from one it made empty.
    RateButton* Prompt() {
        auto* r = CreateGameObject("Rate")->AddComponent<RateButton>();
        r->fill = fill;
        r->empty = empty;
        r->rateLabel = CreateGameObject("Caption")->AddComponent<Text>();
        r->rateLabel->setText(kSetUpCaption);
        for (int i = 0; i < RateButton::kStars; ++i) {
            GameObject* star = CreateGameObject("Star" + std::to_string(i + 1));
            star->AddComponent<Image>()->setSprite(setUp);
            star->AddComponent<Button>();
            r->stars.emplace_back(star);
        }
        engine.Step(1.0 / 60.0);
        return r;
    }
    // The look of each star: 'f' filled, 'e' empty, 's' as set up.
    std::string Stars(const RateButton& r) const {
        // Compares sprite references, which works because the three sprites are made separately. A
        // rating of 3 reads "fffee".
        std::string out;
        for (const Ref<GameObject>& star : r.stars) {
            const SpriteRef& s = star->GetComponent<Image>()->sprite();
            out += s == fill ? 'f' : s == empty ? 'e' : 's';
        }
        return out;
    }
    // Stars count from 1 as the player sees them, so star 5 is index 4; the value must lie between
    // 1 and the number of stars.
    void Tap(RateButton& r, int star) { r.stars[star - 1]->GetComponent<Button>()->Click(); }

    // Declared ahead of the engine so that both outlive it when the fixture is destroyed.
    MemoryStore store;
    RecordingUrlOpener opener;
    Engine engine;
    SpriteRef fill = Sprite::FromTexture(Texture::Solid({1, 0.8f, 0, 1}));
    SpriteRef empty = Sprite::FromTexture(Texture::Solid({0.3f, 0.3f, 0.3f, 1}));
    SpriteRef setUp = Sprite::FromTexture(Texture::Solid({1, 1, 1, 1}));
};

// Ratings below 1 leave the prompt as set up. A 7 fills all five stars but keeps the caption,
// since the caption depends on exactly 5, not on 5 or more.
TEST_F(RateButtonTest, AStoredRatingFillsThatManyStarsAndOnlyFiveChangesTheCaption) {
    struct Case {
        int rating;  // -1: never rated (no key)
        const char* stars;
        const char* caption;
    } cases[] = {
        {-1, "sssss", kSetUpCaption}, {0, "sssss", kSetUpCaption},  {1, "feeee", kSetUpCaption},
        {3, "fffee", kSetUpCaption},  {5, "fffff", "Your Rating:"}, {7, "fffff", kSetUpCaption},
    };
    for (const Case& c : cases) {
        // The cases share one store, so it is emptied first; otherwise the -1 case could find a
        // key.
        store.DeleteAll();
        if (c.rating >= 0) store.SetInt("rating", c.rating);
        RateButton* r = Prompt();
        EXPECT_EQ(Stars(*r), c.stars) << c.rating;
        EXPECT_EQ(r->rateLabel->text(), c.caption) << c.rating;
        EXPECT_TRUE(opener.opened.empty()) << "showing the prompt opens nothing";
        engine.scene().DestroyAll();
    }
}

TEST_F(RateButtonTest, FiveStarsOpenTheStorePageAndFewerOnlyRecordTheRating) {
    RateButton* r = Prompt();
    Tap(*r, 4);
    EXPECT_EQ(store.GetInt("rating"), 4);
    EXPECT_EQ(Stars(*r), "ffffe");
    EXPECT_TRUE(opener.opened.empty());

    Tap(*r, 5);
    EXPECT_EQ(store.GetInt("rating"), 5);
    EXPECT_EQ(Stars(*r), "fffff");
    EXPECT_EQ(r->rateLabel->text(), "Your Rating:");
    ASSERT_EQ(opener.opened.size(), 1u);
    const std::string url = opener.opened[0];
    // The resource ends in a newline that the opened address must not carry, so it is added back
    // for the comparison.
    EXPECT_EQ(url + "\n", Resources::LoadText("AppURL").value())
        << "the address as shipped, one argument";
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;

    // Lowering the rating redraws the stars, but neither restores the first caption nor opens
    // another page.
    Tap(*r, 2);
    EXPECT_EQ(Stars(*r), "ffeee");
    EXPECT_EQ(r->rateLabel->text(), "Your Rating:") << "set earlier in the scene";
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(RateButtonTest, WithoutTheStoreAddressFiveStarsStillRecordTheRating) {
    TempDir dir;
    // An empty directory becomes the only resource root, so the AppURL text cannot be found when
    // the fifth star is tapped.
    Resources::SetRoots({dir.path()});
    RateButton* r = Prompt();
    Tap(*r, 5);
    EXPECT_EQ(store.GetInt("rating"), 5);
    EXPECT_EQ(Stars(*r), "fffff");
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(RateButtonTest, TheCaptionIsInThePlayersLanguage) {
    // The language has to be set before Prompt(), which fixes the caption in its first frame.
    Localization::setDictionary("xml/localisation");
    Localization::instance().setLang(Localization::DE);
    store.SetInt("rating", 5);
    EXPECT_EQ(Prompt()->rateLabel->text(), "Deine Bewertung:");
}

TEST_F(RateButtonTest, ALinkButtonOpensItsAddressThroughThePlatformOpener) {
    auto* link = CreateGameObject("Link")->AddComponent<OpenURL>();
    const std::string page = link->URL;
    link->OnClick();
    link->URL = "file:///etc/passwd";  // not a web address: refused by the platform
    link->OnClick();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], page);
}

}  // namespace
}  // namespace cs::test
