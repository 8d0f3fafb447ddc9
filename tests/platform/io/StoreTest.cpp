// Behaviour every store shares: typed reads with the caller's default,
// kinds replaced by later writes, deletes. Run on both stores.
#include <gtest/gtest.h>

#include <memory>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/SqliteStore.h"

namespace cs {
namespace {

struct StoreMaker {
    const char* name;
    // A plain function pointer, so the makers below may capture nothing; whatever they need comes
    // through the folder argument.
    std::unique_ptr<Store> (*make)(const test::TempDir&);
};
void PrintTo(const StoreMaker& m, std::ostream* os) {
    *os << m.name;
}

const StoreMaker kStores[] = {
    {"Memory",
     [](const test::TempDir&) -> std::unique_ptr<Store> {
         return std::make_unique<MemoryStore>();
     }},
    {"Sqlite",
     [](const test::TempDir& d) -> std::unique_ptr<Store> {
         return std::make_unique<SqliteStore>(d.path());
     }},
};

class StoreTest : public ::testing::TestWithParam<StoreMaker> {
protected:
    test::TempDir dir;
    // Declared after dir, so it is made once the folder exists and destroyed before it: the SQLite
    // store can still write its file while closing.
    std::unique_ptr<Store> store = GetParam().make(dir);
};

TEST_P(StoreTest, MissingKeysAndOtherKindsReadAsTheCallersDefault) {
    Store& s = *store;
    EXPECT_EQ(s.GetInt("none"), 0);
    // The caller's 7 must win over the 0 that GetInt gives without a default, as the line above
    // shows.
    EXPECT_EQ(s.GetInt("none", 7), 7);
    EXPECT_EQ(s.GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("none", "dflt"), "dflt");
    EXPECT_FALSE(s.HasKey("none"));

    s.SetInt("i", 42);
    s.SetFloat("f", 0.25f);
    s.SetString("t", "True");
    EXPECT_EQ(s.GetInt("i", 1), 42);
    EXPECT_EQ(s.GetFloat("f", 1.f), 0.25f);
    EXPECT_EQ(s.GetString("t", "x"), "True");
    // Wrong kind: the default, never a conversion.
    EXPECT_EQ(s.GetFloat("i", -1.f), -1.f);
    // The stored 42 is not turned into "42": a read of another kind acts as if the key were
    // missing.
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -2), -2);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("t", -3), -3);
    EXPECT_EQ(s.GetFloat("t", -3.f), -3.f);
}

TEST_P(StoreTest, ALaterWriteReplacesValueAndKind) {
    Store& s = *store;
    s.SetInt("k", 5);
    s.SetString("k", "five");
    // A key holds one value of one kind, so writing text must drop the int 5; otherwise both reads
    // would succeed.
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "five");
    s.SetFloat("k", 5.5f);
    EXPECT_EQ(s.GetFloat("k"), 5.5f);
    EXPECT_EQ(s.GetString("k", "gone"), "gone");
}

TEST_P(StoreTest, DeleteKeyAndDeleteAll) {
    Store& s = *store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "3");
    s.DeleteKey("a");
    // Deleting a key that was never written must be harmless and leave "b" and "c" alone.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    s.SetInt("b", 4);  // a store emptied by DeleteAll takes new writes
    EXPECT_EQ(s.GetInt("b"), 4);
    EXPECT_TRUE(s.Save());
}

TEST_P(StoreTest, ABatchIsReadBackWithItsKindsAndTheLastWriteOfAKeyWins) {
    Store& s = *store;
    Prefs::Use(&s);
    // Written before the batch opens, so the batch has to replace an existing value and not only
    // add new keys.
    s.SetString("car1", "True");
    {
        PrefsBatch batch;
        Prefs::SetString("car1", "False");
        Prefs::SetInt("money", 7);
        Prefs::SetFloat("f", 0.5f);
        EXPECT_TRUE(Prefs::Save());  // deferred to the batch's end
        // Comes after the Save but still inside the batch, so it belongs to the same write: money
        // ends as 1, not 7.
        Prefs::SetInt("money", 1);
    }
    EXPECT_EQ(s.GetString("car1"), "False");
    EXPECT_EQ(s.GetInt("money", -1), 1);
    EXPECT_EQ(s.GetFloat("f"), 0.5f);
    EXPECT_EQ(s.GetString("money", "not text"), "not text");
    { PrefsBatch empty; }  // a batch with nothing in it saves nothing and breaks nothing
}

// The names become part of the test names, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsTest, ReachesTheInstalledStoreAndNoneOnceItIsTakenAway) {
    // Kept so that it can be put back at the end: mine is a local, and leaving it installed would
    // leave Prefs pointing at a dead object.
    Store* const before = Prefs::Installed();  // the test's own fresh store
    ASSERT_NE(before, nullptr);
    Prefs::SetInt("before", 1);
    MemoryStore mine;
    Prefs::Use(&mine);
    EXPECT_EQ(Prefs::Installed(), &mine);
    EXPECT_FALSE(Prefs::HasKey("before"));
    Prefs::SetString("money", "0");
    EXPECT_EQ(mine.GetString("money"), "0");
    // The two stores are checked in both directions: "before" is not visible through mine, and
    // "money" did not leak into the earlier store.
    EXPECT_FALSE(before->HasKey("money"));
    // No quiet built-in store behind it (reaching it now aborts: GameRunTest).
    Prefs::Use(nullptr);
    EXPECT_EQ(Prefs::Installed(), nullptr);
    Prefs::Use(before);
    // Taking a store away does not empty it; its value is there again once it is reinstalled.
    EXPECT_EQ(Prefs::GetInt("before"), 1);
}

}  // namespace
}  // namespace cs
