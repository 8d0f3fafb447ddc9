#include <gtest/gtest.h>

#include "platform/window/TouchFingers.h"

namespace cs {
namespace {

TEST(TouchFingersTest, SmallIdsAreStableAndReusedAfterRelease) {
    TouchFingers f;
    EXPECT_EQ(f.Acquire(9001), 0);
    EXPECT_EQ(f.Acquire(77), 1);
    EXPECT_EQ(f.Acquire(9001), 0);  // the same finger keeps its id
    EXPECT_EQ(f.Acquire(5), 2);
    EXPECT_EQ(f.Release(9001), 0);
    EXPECT_EQ(f.Find(9001), -1);
    EXPECT_EQ(f.Find(77), 1);
    EXPECT_EQ(f.Acquire(123), 0);  // the lowest free id comes back
    EXPECT_EQ(f.Acquire(124), 3);
    EXPECT_EQ(f.Release(999), -1);
    EXPECT_EQ(f.count(), 4);
}

}  // namespace
}  // namespace cs
