#pragma once
// The garage of the main menu: the player steps through the cars, buys a
// locked one with money or selects an unlocked one, then picks tilt steering
// or on-screen pedals and goes on to the level grid.
#include <string>
#include <vector>

#include "frontend/CarItemParking.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/io/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GarageState.h"

namespace cs {

// Where a car stands: what the garage camera turns toward.
struct Placement {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
};

class GarageParking : public Component {
public:
    CS_COMPONENT(GarageParking)

    int carID = 0;                          // index in cars of the car shown
    std::vector<Ref<CarItemParking>> cars;  // browsing order = the level scene's car templates
    Ref<GameObject> garagePanel;            // car browsing controls
    Ref<GameObject> controlPanel;           // tilt or pedals
    Ref<GameObject> selectCarButton;        // shown for an unlocked car
    Ref<GameObject> buyButton;              // shown for a locked car the player can afford
    Ref<Image> lockImg;
    Ref<Text> carTitle;
    Ref<Text> carCost;
    Ref<Text> moneyLabel;
    // Shown for a locked car the money does not buy: how many coins are missing.
    Ref<Text> moneyNeeded;
    // The purchase question ("Buy the Saloon for 5 000 coins?") with its Yes
    // and No; without one, Buy buys at once.
    Ref<GameObject> buyPanel;
    Ref<Text> buyQuestion;
    bool debug = false;  // test switch: 999999 money at every garage start
    // The game's car data (names, prices, ids), so the garage asks what the
    // adverts promote; an empty path keeps the records as the scene set them.
    std::string carsData = "xml/cars";

    // Index of the car template the level scene places (chosen in the
    // garage): the garage's name for GarageState's, which the level reads.
    static inline int& CarID = GarageState::carID;

    // The stored money ("money", default 0), kept by GarageState. Writing does
    // not save at once; the store commits it with the next save or at quit.
    static int money() { return GarageState::money(); }
    static void setMoney(int value) { GarageState::setMoney(value); }
    // Adds to the stored money, held at the largest value the store's int holds.
    static void addMoney(int amount) { GarageState::addMoney(amount); }

    void OnEnable() override;
    void Start() override;

    void NextCar();
    void PrevCar();
    // Asks whether to buy the car shown (buys at once when there is no
    // question to ask), only when it can be bought.
    void BuyButton();
    // Yes to the question: buys the car shown when it is locked and the money
    // is greater than its price, whatever called it; the money and every car
    // key are saved at once.
    void ConfirmBuy();
    void CancelBuy();
    // One screen back inside the garage: closes the purchase question, or
    // leaves the control choice for the cars. False when the cars are shown,
    // the garage's first screen.
    bool Back();
    void SelectCar();
    void ChooseAcc();
    void ChoosePedals();
    void LoadGame();
    void Menu();

    // The placement of the car shown; the garage's own when there is no car.
    Placement currentCar() const;

    // The car shown can be bought now: locked and cheaper than the money.
    bool CanBuyShownCar() const;

    // "1 more coin needed", "250 more coins needed" in the player's language.
    static std::string MoneyNeededText(int coins);
    // "Buy the Saloon for 5 000 coins?" in the player's language.
    static std::string BuyQuestionText(const std::string& car, int price);

private:
    CarItemParking* shown() const;
    void TakeCarData();
    void LoadCarStates();
    void RefreshCar();
    void Buy();
    void ShowMoney();
    void ChooseControls(bool tilt);
    void WriteCarStates() const;  // every car's locked state, unsaved
    int askedFor_ = -1;           // the car the purchase question names
};

// The car shown first when the garage opens.
struct CarSelector {
    static inline int carID = 0;
};

// The control style: true for tilt steering, false for on-screen pedals.
struct GlobalData {
    static inline bool useAcceleration = false;
};

}  // namespace cs
