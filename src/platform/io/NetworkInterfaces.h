#pragma once
// Whether the device has a network connection that could reach the internet.
struct ifaddrs;

namespace cs {

// True when some interface of the list is up, is not loopback and has an
// IPv4 or IPv6 address.
bool HasOnlineInterface(const ifaddrs* list);
// The same over the system's current interfaces (getifaddrs).
bool HasOnlineInterface();

}  // namespace cs
