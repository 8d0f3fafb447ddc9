// The main menu's money counter follows the stored money each time its panel
// is shown, so coins spent in the garage show when the player comes back.
#include <gtest/gtest.h>

#include "frontend/GarageParking.h"
#include "frontend/MoneyLabel.h"
#include "platform/core/Engine.h"
#include "platform/io/Store.h"
#include "platform/ui/Text.h"

namespace cs {
namespace {

TEST(MoneyLabelTest, ShowsTheMoneyOfTheMomentItsPanelIsShown) {
    Engine engine;
    GarageParking::setMoney(750);
    GameObject* panel = engine.scene().CreateGameObject("MainPanel");
    GameObject* bar = engine.scene().CreateGameObject("Money", &panel->transform());
    auto* text = bar->AddComponent<Text>();
    bar->AddComponent<MoneyLabel>();
    engine.Step(1.0 / 60);
    EXPECT_EQ(text->text(), "750");

    panel->SetActive(false);  // the garage is open
    GarageParking::setMoney(1);
    engine.Step(1.0 / 60);
    panel->SetActive(true);  // back to the menu
    engine.Step(1.0 / 60);
    EXPECT_EQ(text->text(), "1");
}

}  // namespace
}  // namespace cs
