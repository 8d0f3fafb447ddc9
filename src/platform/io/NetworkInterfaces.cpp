/*
 * Walks the system's interface list for a usable address; it sends nothing, so a link without
 * internet access also counts.
 */
#include "platform/io/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace cs {

bool HasOnlineInterface(const ifaddrs* list) {
    for (const ifaddrs* i = list; i != nullptr; i = i->ifa_next) {
        // An interface may come without an address, so the pointer is tested before its family is
        // read.
        if ((i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_LOOPBACK) != 0 ||
            i->ifa_addr == nullptr)
            continue;
        if (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6) return true;
    }
    return false;
}

bool HasOnlineInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool online = HasOnlineInterface(list);
    freeifaddrs(list);
    return online;
}

}  // namespace cs
