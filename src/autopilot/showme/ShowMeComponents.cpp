/*
 * Makes ShowMeParking known to the component registry under its scene field names and binds its
 * two menu handlers to named UI actions.
 */
#include "autopilot/showme/ShowMeComponents.h"

#include "autopilot/showme/ShowMeParking.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/UiAction.h"

namespace cs {

void RegisterShowMeComponents() {
    Registry()
        .Register<ShowMeParking>()
        .Field("showMeButton", &ShowMeParking::showMeButton)
        .Field("takeOverButton", &ShowMeParking::takeOverButton)
        .Field("notice", &ShowMeParking::notice)
        .Field("noticeText", &ShowMeParking::noticeText)
        .Field("noticeSeconds", &ShowMeParking::noticeSeconds);
    // The static_cast checks nothing at run time, so this action must only be invoked on a
    // ShowMeParking.
    RegisterUiAction("ShowMeParking", "OnShowMe",
                     [](Component& c) { static_cast<ShowMeParking&>(c).OnShowMe(); });
    RegisterUiAction("ShowMeParking", "OnTakeOver",
                     [](Component& c) { static_cast<ShowMeParking&>(c).OnTakeOver(); });
}

}  // namespace cs
