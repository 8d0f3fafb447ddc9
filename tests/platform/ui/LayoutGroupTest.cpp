/*
 * Checks where the grid and vertical layout groups put their children on an 800x600 screen. Each
 * case builds its own canvas and container, sets up the group, adds children and runs one frame so
 * that the group places them, then compares screen rectangles. The cases of a test share one
 * engine and scene, so the canvas is destroyed before the next case builds another.
 */
#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace cs::test {
namespace {

class LayoutGroups : public UiFixture {
protected:
    // A 400x300 container with its top-left corner at (100, 500).
    RectTransform* Container() {
        Canvas* canvas = MakeCanvas("Canvas");
        return MakeBox("Container", canvas, {100, 200, 400, 300});
    }
    // The items start stacked at the container's centre, so their expected places have to come
    // from the group. They become siblings in creation order, which is the order the groups fill.
    std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size = {10, 10}) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeRect("Item" + std::to_string(i), parent, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0, 0}, size));
        return out;
    }
};

TEST_F(LayoutGroups, GridPlacesCellsRowByRow) {
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        TextAnchor alignment;
        Vector4 padding;
        // The centred case worked out: 5 cells in 2 columns make 3 rows, a block of 210x170. Its
        // left is 100 + (400 - 210) / 2 = 195 and its top 500 - (300 - 170) / 2 = 435.
        std::vector<Vector2> topLefts;  // of the 5 cells, in screen pixels
    } cases[] = {
        {"three columns",
         GridConstraint::FixedColumnCount,
         3,
         TextAnchor::UpperLeft,
         {0, 0, 0, 0},
         {{100, 500}, {210, 500}, {320, 500}, {100, 440}, {210, 440}}},
        {"as many as fit, padded",
         GridConstraint::Flexible,
         0,
         TextAnchor::UpperLeft,
         {20, 0, 10, 0},
         {{120, 490}, {230, 490}, {340, 490}, {120, 430}, {230, 430}}},
        {"two rows",
         GridConstraint::FixedRowCount,
         2,
         TextAnchor::UpperLeft,
         {0, 0, 0, 0},
         {{100, 500}, {210, 500}, {320, 500}, {100, 440}, {210, 440}}},
        {"two columns, centred",
         GridConstraint::FixedColumnCount,
         2,
         TextAnchor::MiddleCenter,
         {0, 0, 0, 0},
         {{195, 435}, {305, 435}, {195, 375}, {305, 375}, {195, 315}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* container = Container();
        auto* grid = container->gameObject().AddComponent<GridLayoutGroup>();
        grid->setCellSize({100, 50});
        grid->setSpacing({10, 10});
        grid->setConstraint(c.constraint);
        // The flexible case has no count. Its padding leaves 380 pixels, which hold 3 cells and 2
        // gaps (320) but not a fourth cell (430).
        if (c.count) grid->setConstraintCount(c.count);
        grid->setChildAlignment(c.alignment);
        grid->setPadding(c.padding);
        auto items = Children(container, 5);
        Children(container, 1)[0]->gameObject().SetActive(false);  // inactive children take no cell
        Frame();
        for (size_t i = 0; i < items.size(); ++i) {
            const Rect r = items[i]->screenRect();
            EXPECT_NEAR(r.x, c.topLefts[i].x, 0.01f) << "cell " << i;
            // Screen y grows upwards and a Rect starts at its bottom edge, so the top is y +
            // height.
            EXPECT_NEAR(r.y + r.height, c.topLefts[i].y, 0.01f) << "cell " << i;
            EXPECT_NEAR(r.width, 100, 0.01f);
            EXPECT_NEAR(r.height, 50, 0.01f);
        }
        Destroy(&container->transform().parent()->gameObject());
        Frame();
    }
}

TEST_F(LayoutGroups, VerticalStacksChildrenFromTheTop) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool controlWidth;
        // Middle centre worked out: the stack is 30 + 50 + 20 + 2 * 5 = 110 high in the 270 left
        // by the padding. It starts (270 - 110) / 2 = 80 below 490, so the first child's bottom is
        // 410 - 30 = 380.
        std::vector<Rect> rects;
    } cases[] = {
        {"upper left",
         TextAnchor::UpperLeft,
         false,
         {{108, 460, 50, 30}, {108, 405, 80, 50}, {108, 380, 60, 20}}},
        {"middle centre",
         TextAnchor::MiddleCenter,
         false,
         {{277, 380, 50, 30}, {262, 325, 80, 50}, {272, 300, 60, 20}}},
        {"full width",
         TextAnchor::LowerLeft,
         true,
         {{108, 300, 388, 30}, {108, 245, 388, 50}, {108, 220, 388, 20}}},
    };
    const Vector2 sizes[] = {{50, 30}, {80, 50}, {60, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* container = Container();
        auto* v = container->gameObject().AddComponent<VerticalLayoutGroup>();
        v->setSpacing(5);
        // Left, right, top, bottom. Children whose width is controlled fill the remaining 400 - 8
        // - 4 = 388.
        v->setPadding({8, 4, 10, 20});
        v->setChildAlignment(c.alignment);
        v->setChildControlWidth(c.controlWidth);
        std::vector<RectTransform*> items;
        for (const Vector2& s : sizes) items.push_back(Children(container, 1, s)[0]);
        Frame();
        for (size_t i = 0; i < items.size(); ++i) ExpectRect(items[i]->screenRect(), c.rects[i]);
        Destroy(&container->transform().parent()->gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace cs::test
