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

// The SUV is drawn as an SUV: its tall roof and upright tailgate stand where
// the saloon shows the showroom's sky.
TEST(CarPictureTest, TheSuvHasItsOwnTallBoxyBody) {
    const Color red(0.86f, 0.18f, 0.14f);
    TextureRef saloon = CarPicture::Paint(red, CarBody::Saloon);
    TextureRef suv = CarPicture::Paint(red, CarBody::Suv);
    const struct {
        const char* what;
        int x, y;  // pixels, y from the top
    } points[] = {{"the roof above the rear seats", 193, 24}, {"the tailgate pillar", 130, 60}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.what);
        const int row = CarPicture::kHeight - 1 - p.y;  // textures are stored bottom row first
        const Color a = suv->GetPixel(p.x, row), b = saloon->GetPixel(p.x, row);
        EXPECT_GT(a.r, a.b + 0.3f) << "the SUV's paint";
        EXPECT_GT(b.b, b.r) << "the saloon's backdrop";
    }
    EXPECT_EQ(CarBodyOf("cars/Suv"), CarBody::Suv);
    EXPECT_EQ(CarBodyOf("cars/Saloon"), CarBody::Saloon);
}

}  // namespace
}  // namespace cs
