/*
 * Keeps the shared list of open panels behind AnyOpen().
 */
#include "services/ModalPanel.h"

#include <algorithm>

namespace cs {

void ModalPanel::Opened(const Component* owner) {
    // A repeated open adds nothing, so a single Closed() clears the owner.
    if (std::find(open_.begin(), open_.end(), owner) == open_.end()) open_.push_back(owner);
}

void ModalPanel::Closed(const Component* owner) {
    open_.erase(std::remove(open_.begin(), open_.end(), owner), open_.end());
}

}  // namespace cs
