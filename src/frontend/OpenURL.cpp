/*
 * Trims blanks from both ends of an address before opening it; one made only of blanks opens
 * nothing.
 */
#include "frontend/OpenURL.h"

#include "platform/io/Application.h"

namespace cs {

void OpenURL::Open(const std::string& url) {
    const char* space = " \t\r\n";
    size_t first = url.find_first_not_of(space);
    if (first == std::string::npos) return;
    size_t last = url.find_last_not_of(space);
    // Both positions are inclusive, hence the + 1: first 1 and last 3 give 3 characters.
    Application::OpenURL(url.substr(first, last - first + 1));
}

}  // namespace cs
