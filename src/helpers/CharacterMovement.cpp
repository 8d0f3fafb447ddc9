/*
 * Polls the menu each frame and, while the garage is open, keeps the walker's target at the entry
 * of `targets` for the shown car. Awake collects the references, and Update looks for a garage
 * that was not found then.
 */
#include "helpers/CharacterMovement.h"

#include <string>

#include "frontend/GarageParking.h"
#include "frontend/MainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/AICharacterControl.h"

namespace cs {

void CharacterMovement::Awake() {
    garage = FindObjectOfType<GarageParking>();
    chara = GetComponent<AICharacterControl>();
    if (!chara)
        Log::Error("HELPERS: " + gameObject().name() +
                   ": CharacterMovement needs an AICharacterControl on its object; it stays");
}

void CharacterMovement::Update() {
    MainMenu* menu = MainMenu::Instance.get();
    const bool inGarage = menu && menu->state == MainMenu::State::Tutorial;
    // Searches only on the frame the garage state begins and only when no garage is held, so a
    // missing one does not cost a scene search every frame.
    if (inGarage && !wasInGarage_ && !garage) garage = FindObjectOfType<GarageParking>();
    wasInGarage_ = inGarage;
    if (!menu || (!garage && inGarage)) {
        if (!warnedScene_)
            Log::Error("HELPERS: " + gameObject().name() + ": CharacterMovement needs a " +
                       (menu ? "garage (GarageParking)" : "main menu") +
                       " in the scene; the character stays");
        warnedScene_ = true;
        return;
    }
    if (!inGarage || !chara) return;
    const int car = garage->carID;
    // The index is checked at both ends: with three targets, -1 and 3 both give null, the same as
    // an empty slot.
    Transform* walkTo =
        car >= 0 && car < int(targets.size()) ? targets[size_t(car)].get() : nullptr;
    if (!walkTo) {
        // Staying on the same car logs nothing more, while moving to another car without a target
        // logs again.
        if (warnedCar_ != car)
            Log::Error("HELPERS: " + gameObject().name() + ": no walk target for car " +
                       std::to_string(car) + "; the character stops where it is");
        warnedCar_ = car;
        chara->SetTarget(nullptr);
        return;
    }
    chara->SetTarget(walkTo);
}

}  // namespace cs
