#pragma once
// The one way content JSON is read (scenes, templates, the build list, the
// level checker's floor plans): // and /* */ comments allowed, and no value
// nested deeper than kMaxJsonDepth, so that copying, walking or freeing a
// parsed tree never runs out of stack however the file was made.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace cs {

// Arrays and objects inside one another: a scene with objects nested as deep
// as the loader allows takes about twice its object levels; no shipped file
// comes near.
constexpr int kMaxJsonDepth = 256;

// A file that cannot be read as JSON. what() is the reason, with the line
// where the text shows it ("line 3: syntax error while parsing ...").
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws JsonTextError.
nlohmann::json ParseJsonText(const std::string& text);

// The reason of an exception of the JSON library without its tag:
// "[json.exception.type_error.302] type must be string" -> "type must be string".
std::string JsonReason(const std::exception& e);

}  // namespace cs
