#pragma once
// A failure inside a call into Java (class or member not found, an exception
// thrown by the Java code, a bad handle), after the Java exception has been
// cleared. Carries the Java exception's own text.
#include <stdexcept>
#include <string>

namespace cs {

class JavaException : public std::runtime_error {
public:
    // `call`: what the bridge was doing ("SendNotification"); `javaText`: the
    // Java exception's toString() ("java.lang.IllegalStateException: no context").
    JavaException(const std::string& call, const std::string& javaText)
        : std::runtime_error(call + ": " + javaText), call_(call), javaText_(javaText) {}

    const std::string& call() const { return call_; }
    const std::string& javaText() const { return javaText_; }

private:
    std::string call_;
    std::string javaText_;
};

}  // namespace cs
