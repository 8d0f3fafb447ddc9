/*
 * Binds the garage's records, its controller and its camera to the names used by the scene loader,
 * and the garage's buttons to GarageParking methods. Several of the values bound here are only
 * starting values, which GarageParking replaces in Start.
 */
#include "frontend/CarItemParking.h"
#include "frontend/FrontendComponents.h"
#include "frontend/GarageCamera.h"
#include "frontend/GarageParking.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/UiAction.h"

namespace cs {

void RegisterGarageComponents() {
    auto& r = Registry();
    // When the car data matches the garage's car count, it overwrites cost, itemID and name; a
    // stored "True" or "False" then overrides locked.
    r.Register<CarItemParking>()
        .Field("cost", &CarItemParking::cost)
        .Field("itemID", &CarItemParking::itemID)
        .Field("locked", &CarItemParking::locked)
        .Field("name", &CarItemParking::name);
    // The order of cars matters, since carsData is matched to it by index. A carID set here is
    // replaced at start by CarSelector::carID, or by 0 if that is out of range.
    r.Register<GarageParking>()
        .Field("carID", &GarageParking::carID)
        .Field("cars", &GarageParking::cars)
        .Field("garagePanel", &GarageParking::garagePanel)
        .Field("controlPanel", &GarageParking::controlPanel)
        .Field("selectCarButton", &GarageParking::selectCarButton)
        .Field("buyButton", &GarageParking::buyButton)
        .Field("lockImg", &GarageParking::lockImg)
        .Field("carTitle", &GarageParking::carTitle)
        .Field("carCost", &GarageParking::carCost)
        .Field("moneyLabel", &GarageParking::moneyLabel)
        .Field("moneyNeeded", &GarageParking::moneyNeeded)
        .Field("buyPanel", &GarageParking::buyPanel)
        .Field("buyQuestion", &GarageParking::buyQuestion)
        .Field("debug", &GarageParking::debug)
        .Field("carsData", &GarageParking::carsData);
    r.Register<GarageCamera>()
        .Field("viewOffset", &GarageCamera::viewOffset)
        .Field("lookOffset", &GarageCamera::lookOffset);

    RegisterUiAction("NextCar", &GarageParking::NextCar);
    RegisterUiAction("PrevCar", &GarageParking::PrevCar);
    // Buy itself is not bound: buttons reach it through BuyButton or ConfirmBuy, and it checks the
    // price again.
    RegisterUiAction("BuyButton", &GarageParking::BuyButton);
    RegisterUiAction("ConfirmBuy", &GarageParking::ConfirmBuy);
    RegisterUiAction("CancelBuy", &GarageParking::CancelBuy);
    RegisterUiAction("SelectCar", &GarageParking::SelectCar);
    RegisterUiAction("ChooseAcc", &GarageParking::ChooseAcc);
    RegisterUiAction("ChoosePedals", &GarageParking::ChoosePedals);
    RegisterUiAction("LoadGame", &GarageParking::LoadGame);
    RegisterUiAction("Menu", &GarageParking::Menu);
}

}  // namespace cs
