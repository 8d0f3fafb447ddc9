#include <gtest/gtest.h>

#include "services/ads/CarPicture.h"

namespace cs {
namespace {

TEST(CarPictureTest, PaintsTheCarInItsColourInsideARoundedShowroom) {
    struct Case {
        Color paint;
        int strongest;  // channel index
    } cases[] = {{Color(0.86f, 0.18f, 0.14f), 0},
                 {Color(0.15f, 0.62f, 0.36f), 1},
                 {Color(0.16f, 0.45f, 0.86f), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strongest);
        TextureRef t = CarPicture::Paint(c.paint);
        ASSERT_EQ(t->width(), CarPicture::kWidth);
        ASSERT_EQ(t->height(), CarPicture::kHeight);
        EXPECT_EQ(t->GetPixel(0, 0).a, 0.f);  // rounded corners
        EXPECT_EQ(t->GetPixel(CarPicture::kWidth - 1, CarPicture::kHeight - 1).a, 0.f);
        EXPECT_EQ(t->GetPixel(CarPicture::kWidth / 2, 4).a, 1.f);  // the backdrop is opaque
        // A door of the car: a little below the shoulder line, ahead of the middle.
        const Color door = t->GetPixel(CarPicture::kWidth / 2 + 45, 98);
        const float ch[] = {door.r, door.g, door.b};
        const float want[] = {c.paint.r, c.paint.g, c.paint.b};
        for (int i = 0; i < 3; ++i) {
            if (i != c.strongest) {
                EXPECT_LT(ch[i], ch[c.strongest]);
            }
            EXPECT_NEAR(ch[i], want[i], 0.2f);
        }
    }
}

}  // namespace
}  // namespace cs
