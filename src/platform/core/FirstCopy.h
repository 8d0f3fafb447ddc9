#pragma once
// Components the game keeps one copy of at a time (the energy counter, the
// advert control, the main music channel): the first one made is kept, and
// one made while it lives is a second copy, which its caller removes in its
// own way (handing over to the kept one first, where it has to).
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace cs {

// Whether the kept copy's object outlives scene loads or goes with its scene.
enum class KeptCopy { SurvivesLoads, GoesWithScene };

// Keeps `self` in `kept` unless another live copy is kept already; true when
// `self` is the kept one.
template <class T>
bool KeepFirstCopy(Ref<T>& kept, T& self, KeptCopy life) {
    if (kept && kept.get() != &self) return false;
    kept = &self;
    if (life == KeptCopy::SurvivesLoads) DontDestroyOnLoad(&self.gameObject());
    return true;
}

// Empties `kept` at once when `self` is the kept copy going away.
template <class T>
void ReleaseFirstCopy(Ref<T>& kept, const T& self) {
    if (kept.get() == &self) kept = nullptr;
}

}  // namespace cs
