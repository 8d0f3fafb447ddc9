#pragma once
// A URL opener for tests: opens nothing and keeps every address it was given.
#include <string>
#include <vector>

#include "platform/io/Application.h"

namespace cs {

class RecordingUrlOpener : public UrlOpener {
public:
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

}  // namespace cs
