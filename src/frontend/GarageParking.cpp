#include "frontend/GarageParking.h"

#include "data/CarsInfo.h"
#include "data/Localization.h"
#include "frontend/GarageCamera.h"
#include "frontend/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/io/Store.h"
#include "progress/LevelsInfo.h"
#include "services/ads/HouseAdCar.h"

namespace cs {
namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

std::string CarKey(const CarItemParking& car) {
    return "car" + std::to_string(car.itemID);
}

// The table's text for key with every "{name}" mark replaced; English
// fallback when the table has no row.
std::string Filled(const char* key, const char* fallback,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> marks) {
    std::string text = Localization::getText(key);
    if (text == key) text = fallback;
    return FillMarks(std::move(text), marks);
}

}  // namespace

// In the main menu the menu switches the garage camera on when it opens the
// garage; a garage without a menu (a scene of its own) starts it at once.
void GarageParking::OnEnable() {
    if (!MainMenu::Instance)
        if (auto* camera = FindObjectOfType<GarageCamera>()) camera->setEnabled(true);
}

void GarageParking::Start() {
    if (debug) setMoney(999999);
    TakeCarData();
    LoadCarStates();
    // The garage opens on its cars, with no question or control choice left open.
    Show(buyPanel, false);
    Show(controlPanel, false);
    Show(garagePanel, true);
    carID = CarSelector::carID;
    if (carID < 0 || carID >= static_cast<int>(cars.size())) carID = 0;
    ShowMoney();
    RefreshCar();
}

// The car data and the garage's records go by index; when they disagree in
// number the scene's records stay as they are, since matching them up by
// guesswork could sell a car at the wrong price.
void GarageParking::TakeCarData() {
    if (carsData.empty()) return;
    const CarsInfo data(carsData);
    if (data.cars().empty()) return;
    if (data.cars().size() != cars.size()) {
        Log::Error("GARAGE: " + carsData + " lists " + std::to_string(data.cars().size()) +
                   " cars, the garage has " + std::to_string(cars.size()));
        return;
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        if (!cars[i]) continue;
        const CarInfo& info = data.cars()[i];
        cars[i]->itemID = info.id;
        cars[i]->cost = info.price;
        // The name in the player's language; the car data's own name when
        // the table has no row for it.
        const std::string local = Localization::getText(info.nameKey);
        cars[i]->name = local == info.nameKey ? info.name : local;
    }
}

void GarageParking::LoadCarStates() {
    for (const auto& car : cars) {
        if (!car || !Prefs::HasKey(CarKey(*car))) continue;
        const std::string state = Prefs::GetString(CarKey(*car));
        if (state == "True")
            car->locked = true;
        else if (state == "False")
            car->locked = false;
    }
}

CarItemParking* GarageParking::shown() const {
    if (carID < 0 || carID >= static_cast<int>(cars.size())) return nullptr;
    return cars[static_cast<size_t>(carID)].get();
}

bool GarageParking::CanBuyShownCar() const {
    const CarItemParking* car = shown();
    return car && car->locked && car->cost >= 0 && money() > car->cost;
}

void GarageParking::RefreshCar() {
    const CarItemParking* car = shown();
    const bool locked = car && car->locked;
    Show(selectCarButton, car && !locked);
    if (lockImg) lockImg->setEnabled(locked);
    if (carCost) {
        carCost->setEnabled(locked);
        carCost->setText(car ? std::to_string(car->cost) : "");
    }
    if (carTitle) carTitle->setText(car ? car->name : "");
    const bool canBuy = CanBuyShownCar();
    Show(buyButton, canBuy);
    // The buy button needs more money than the price: say how much more.
    if (moneyNeeded) {
        const bool missing = locked && !canBuy && car->cost >= 0;
        moneyNeeded->setEnabled(missing);
        if (missing) moneyNeeded->setText(MoneyNeededText(car->cost - money() + 1));
    }
}

std::string GarageParking::MoneyNeededText(int coins) {
    // Languages with more plural forms than one and other word both rows without one.
    return coins == 1
               ? Filled("coins_needed_one", "{n} more coin needed", {{"{n}", "1"}})
               : Filled("coins_needed_other", "{n} more coins needed", {{"{n}", PriceText(coins)}});
}

std::string GarageParking::BuyQuestionText(const std::string& car, int price) {
    return Filled("buy_confirm", "Buy the {car} for {price} coins?",
                  {{"{car}", car}, {"{price}", PriceText(price)}});
}

void GarageParking::ShowMoney() {
    if (moneyLabel) moneyLabel->setText(std::to_string(money()));
}

void GarageParking::NextCar() {
    if (cars.empty()) return;
    carID = carID + 1 >= static_cast<int>(cars.size()) ? 0 : carID + 1;
    RefreshCar();
}

void GarageParking::PrevCar() {
    if (cars.empty()) return;
    carID = carID <= 0 ? static_cast<int>(cars.size()) - 1 : carID - 1;
    RefreshCar();
}

// A purchase spends thousands of coins: it is asked first.
void GarageParking::BuyButton() {
    if (!CanBuyShownCar()) return;
    if (!buyPanel) {
        Buy();
        return;
    }
    if (buyQuestion) buyQuestion->setText(BuyQuestionText(shown()->name, shown()->cost));
    askedFor_ = carID;
    buyPanel->SetActive(true);
}

// Yes buys the car the question named, and only while the question is up.
void GarageParking::ConfirmBuy() {
    if (buyPanel) {
        if (!buyPanel->activeInHierarchy()) return;
        buyPanel->SetActive(false);
        if (askedFor_ != carID) return;
    }
    Buy();
}

void GarageParking::CancelBuy() {
    Show(buyPanel, false);
}

bool GarageParking::Back() {
    if (buyPanel && buyPanel->activeSelf()) {
        CancelBuy();
        return true;
    }
    if (controlPanel && controlPanel->activeSelf()) {
        Show(controlPanel, false);
        Show(garagePanel, true);
        return true;
    }
    return false;
}

// The buttons show only when the car can be bought, but keys, a gamepad or a
// script can reach this without them: the rule is checked here as well, so
// the money never goes below the price. The money and every car key are
// written in one batch, saved at once as it ends, so a crash keeps both or
// neither.
void GarageParking::Buy() {
    if (!CanBuyShownCar()) return;
    CarItemParking* car = shown();
    car->locked = false;
    {
        PrefsBatch purchase;
        WriteCarStates();
        Prefs::SetInt("money", money() - car->cost);
        Prefs::Save();
    }
    ShowMoney();
    RefreshCar();
}

void GarageParking::WriteCarStates() const {
    for (const auto& car : cars)
        if (car) Prefs::SetString(CarKey(*car), car->locked ? "True" : "False");
}

void GarageParking::SelectCar() {
    CarSelector::carID = carID;
    CarID = carID;
    Show(garagePanel, false);
    Show(controlPanel, true);
}

void GarageParking::ChooseControls(bool tilt) {
    GlobalData::useAcceleration = tilt;
    if (MainMenu::Instance) MainMenu::Instance->LevelsButton();
    Show(garagePanel, true);
    Show(controlPanel, false);
}

void GarageParking::ChooseAcc() {
    ChooseControls(true);
}

void GarageParking::ChoosePedals() {
    ChooseControls(false);
}

void GarageParking::LoadGame() {
    CarID = carID;
    LevelsInfo::LoadLevel(1);
}

void GarageParking::Menu() {
    LevelsInfo::LoadLevel(0);
}

Placement GarageParking::currentCar() const {
    const CarItemParking* car = shown();
    const Transform& t = car ? car->transform() : transform();
    return {t.position(), t.rotation()};
}

}  // namespace cs
