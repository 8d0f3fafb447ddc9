#pragma once
// The garage of the main menu: the player steps through the cars, buys a
// locked one with money or selects an unlocked one, then picks tilt steering
// or on-screen pedals and goes on to the level grid. The player's money and
// the car the level places live here too, because the level scene needs them.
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
    bool debug = false;  // test switch: 999999 money at every garage start
    // The game's car data (names, prices, ids), so the garage asks what the
    // adverts promote; an empty path keeps the records as the scene set them.
    std::string carsData = "xml/cars";

    // Index of the car template the level scene places (chosen in the garage).
    static inline int CarID = 0;

    // The stored money ("money", default 0). Writing does not save at once;
    // the store commits it with the next save or at quit.
    static int money();
    static void setMoney(int value);
    // Adds to the stored money, held at the largest value the store's int holds.
    static void addMoney(int amount);

    void OnEnable() override;
    void Start() override;

    void NextCar();
    void PrevCar();
    // Buys the car shown when it is locked and the money is greater than its
    // price, whatever called it; the money and every car key are saved at once.
    void BuyButton();
    void SelectCar();
    void ChooseAcc();
    void ChoosePedals();
    void LoadGame();
    void Menu();

    // The placement of the car shown; the garage's own when there is no car.
    Placement currentCar() const;

    // The car shown can be bought now: locked and cheaper than the money.
    bool CanBuyShownCar() const;

private:
    CarItemParking* shown() const;
    void TakeCarData();
    void LoadCarStates();
    void RefreshCar();
    void ShowMoney();
    void ChooseControls(bool tilt);
    void WriteCarStates() const;  // every car's locked state, unsaved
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
