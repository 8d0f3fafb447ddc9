#pragma once
namespace cs {

// Registers AdsHandler, Notifications and PushNotifications with their fields.
void RegisterServicesComponents();

}  // namespace cs
