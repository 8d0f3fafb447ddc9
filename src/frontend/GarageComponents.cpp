#include "frontend/CarItemParking.h"
#include "frontend/FrontendComponents.h"
#include "frontend/GarageCamera.h"
#include "frontend/GarageParking.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/UiAction.h"

namespace cs {

void RegisterGarageComponents() {
    auto& r = Registry();
    r.Register<CarItemParking>()
        .Field("cost", &CarItemParking::cost)
        .Field("itemID", &CarItemParking::itemID)
        .Field("locked", &CarItemParking::locked)
        .Field("name", &CarItemParking::name);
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

    const auto garageAction = [](const char* name, void (GarageParking::*method)()) {
        RegisterUiAction("GarageParking", name,
                         [method](Component& c) { (static_cast<GarageParking&>(c).*method)(); });
    };
    garageAction("NextCar", &GarageParking::NextCar);
    garageAction("PrevCar", &GarageParking::PrevCar);
    garageAction("BuyButton", &GarageParking::BuyButton);
    garageAction("ConfirmBuy", &GarageParking::ConfirmBuy);
    garageAction("CancelBuy", &GarageParking::CancelBuy);
    garageAction("SelectCar", &GarageParking::SelectCar);
    garageAction("ChooseAcc", &GarageParking::ChooseAcc);
    garageAction("ChoosePedals", &GarageParking::ChoosePedals);
    garageAction("LoadGame", &GarageParking::LoadGame);
    garageAction("Menu", &GarageParking::Menu);
}

}  // namespace cs
