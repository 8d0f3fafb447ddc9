#pragma once
// The error lines of one scene or template file, each
// "SCENE: FILE: /OBJECT/PATH: field 'NAME': REASON".
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace cs {

class LoadErrors {
public:
    void Add(const std::string& file, const std::string& objectPath, const std::string& field,
             const std::string& reason) {
        std::string line = "SCENE: " + file + ": " + objectPath + ": ";
        if (!field.empty()) line += "field '" + field + "': ";
        lines_.push_back(line + reason);
    }
    // A line with no object (syntax errors, unreadable files).
    void AddFileError(const std::string& file, const std::string& reason) {
        lines_.push_back("SCENE: " + file + ": " + reason);
    }
    bool empty() const { return lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }
    void LogAll() const {
        for (auto& l : lines_) Log::Error(l);
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace cs
