#pragma once
// The Java bridge over JNI, the one that runs on Android (where the VM comes
// from the activity) and in the tests that start a JVM. Every class and
// object it hands out is a global reference, deleted on release; the local
// references a call makes are deleted before it returns. After each JNI call
// that can throw, a pending Java exception is cleared and thrown again as a
// JavaException with the exception's toString().
//
// Classes are found with FindClass from the calling thread, so call from the
// engine's main thread (on Android a Java thread, which finds the app's classes).
#include <jni.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/android/JavaBridge.h"

namespace cs {

class JniJavaBridge final : public JavaBridge {
public:
    // The calling thread must be attached to `vm`.
    explicit JniJavaBridge(JavaVM* vm);
    ~JniJavaBridge() override;  // deletes the references still held
    static std::shared_ptr<JniJavaBridge> FromEnv(JNIEnv* env);

    size_t LiveCount(JavaRefKind kind) const override;
    // The global reference behind a handle of this bridge (nullptr for none).
    jobject Get(JavaRef ref) const;

protected:
    JavaRef DoOpenClass(const std::string& className) override;
    JavaRef DoGetStaticObjectField(JavaRef cls, const std::string& field,
                                   const JavaType& type) override;
    JavaValue DoInvoke(JavaRef target, JavaCall call, const std::string& method,
                       const JavaType& result, const std::vector<JavaArg>& args) override;
    void Release(JavaRef ref) noexcept override;

private:
    struct Entry {
        jobject global;
        JavaRefKind kind;
    };
    JNIEnv* Env(const std::string& call) const;
    jobject Lookup(JavaRef ref, const std::string& call) const;
    // Turns a local reference into a counted global one (the local is deleted).
    JavaRef Keep(JNIEnv* env, jobject local, JavaRefKind kind, const std::string& call);

    JavaVM* vm_;
    std::unordered_map<uint64_t, Entry> refs_;
    uint64_t next_ = 1;
};

}  // namespace cs
