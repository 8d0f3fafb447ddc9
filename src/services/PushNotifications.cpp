#include "services/PushNotifications.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {

std::vector<std::string> PushNotifications::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', from)) {
        lines.push_back(text.substr(from, lf - from));
        from = lf + 1;
    }
    lines.push_back(text.substr(from));
    return lines;
}

void PushNotifications::Start() {
    list.clear();
    std::optional<std::string> text = Resources::LoadText(kResource);
    if (!text) {
        // The shipped resources always carry it; a build without it logs and keeps an empty list.
        Log::Error(std::string("NOTIFICATIONS: text resource \"") + kResource + "\" not found");
        return;
    }
    std::vector<std::string> lines = SplitLines(*text);
    list.insert(list.end(), lines.begin(), lines.end());
}

}  // namespace cs
