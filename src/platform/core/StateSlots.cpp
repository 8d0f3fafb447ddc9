/*
 * Hands out slot numbers from 0 up, distinct even across threads.
 */
#include "platform/core/StateSlots.h"

#include <atomic>

namespace cs {

size_t StateSlots::NextSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

}  // namespace cs
