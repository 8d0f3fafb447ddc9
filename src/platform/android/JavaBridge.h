#pragma once
// The engine's bridge into the Java side of an Android app: open a class by
// name, read a class-wide object field, call class-wide or instance methods
// with texts, text arrays, ints and objects, and get a boolean, an int, a
// text or an object back. Every class and object comes back as a JavaHandle
// that releases it. A failure on the Java side is a JavaException, thrown
// after the Java exception was cleared.
//
// Bridges are shared (make them with std::make_shared): handles keep theirs alive.
#include <memory>
#include <string>
#include <vector>

#include "platform/android/JavaException.h"
#include "platform/android/JavaHandle.h"
#include "platform/android/JavaTypes.h"

namespace cs {

class JavaBridge : public std::enable_shared_from_this<JavaBridge> {
public:
    virtual ~JavaBridge() = default;

    // Dotted class name ("com.velmora.pushnotifications.PushNotifications").
    JavaHandle OpenClass(const std::string& className);
    // A class-wide field holding an object of `fieldClass` (dotted name).
    JavaHandle GetStaticObjectField(const JavaHandle& cls, const std::string& field,
                                    const std::string& fieldClass);

    void CallStaticVoid(const JavaHandle& cls, const std::string& method,
                        const std::vector<JavaArg>& args = {});
    bool CallStaticBool(const JavaHandle& cls, const std::string& method,
                        const std::vector<JavaArg>& args = {});
    std::string CallStaticText(const JavaHandle& cls, const std::string& method,
                               const std::vector<JavaArg>& args = {});
    JavaHandle CallStaticObject(const JavaHandle& cls, const std::string& method,
                                const std::string& resultClass,
                                const std::vector<JavaArg>& args = {});

    void CallVoid(const JavaHandle& object, const std::string& method,
                  const std::vector<JavaArg>& args = {});
    bool CallBool(const JavaHandle& object, const std::string& method,
                  const std::vector<JavaArg>& args = {});
    int32_t CallInt(const JavaHandle& object, const std::string& method,
                    const std::vector<JavaArg>& args = {});
    std::string CallText(const JavaHandle& object, const std::string& method,
                         const std::vector<JavaArg>& args = {});
    JavaHandle CallObject(const JavaHandle& object, const std::string& method,
                          const std::string& resultClass, const std::vector<JavaArg>& args = {});

    // References this bridge holds now, by kind: its own bookkeeping, so tests
    // can prove that everything opened was released.
    virtual size_t LiveCount(JavaRefKind kind) const = 0;

protected:
    friend class JavaHandle;
    // The backend's operations on raw ids. Each new reference it returns is
    // counted live until Release.
    virtual JavaRef DoOpenClass(const std::string& className) = 0;
    virtual JavaRef DoGetStaticObjectField(JavaRef cls, const std::string& field,
                                           const JavaType& type) = 0;
    virtual JavaValue DoInvoke(JavaRef target, JavaCall call, const std::string& method,
                               const JavaType& result, const std::vector<JavaArg>& args) = 0;
    virtual void Release(JavaRef ref) noexcept = 0;

private:
    JavaValue Invoke(const JavaHandle& target, JavaCall call, const std::string& method,
                     const JavaType& result, const std::vector<JavaArg>& args);
    JavaHandle Adopt(JavaRef ref);
    void CheckOwned(const JavaHandle& h, const std::string& call) const;
};

}  // namespace cs
