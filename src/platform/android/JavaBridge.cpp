/*
 * Wraps the backend's raw operations in checked, typed calls. Each call on a class or object goes
 * through Invoke, which checks the target handle before its raw id reaches DoInvoke; the wrapper
 * then unpacks the value with As, and object results pass through Adopt to become handles. Opening
 * a class and reading a static field skip Invoke but end in Adopt too.
 */
#include "platform/android/JavaBridge.h"

#include <type_traits>

namespace cs {

namespace {

// Converts nothing: if the backend answers CallBool with a text, get_if yields null and the caller
// gets a JavaException naming the method, not a std::bad_variant_access.
template <class T>
T As(JavaValue&& v, const std::string& method) {
    if (auto* p = std::get_if<T>(&v)) return std::move(*p);
    throw JavaException(method, "the bridge gave back a value of another type");
}

}  // namespace

// Takes over a reference the backend has just counted as live, so each one must be adopted only
// once. A null reference becomes an empty handle. shared_from_this needs the bridge to be owned by
// a shared_ptr already and throws otherwise.
JavaHandle JavaBridge::Adopt(JavaRef ref) {
    return ref ? JavaHandle(shared_from_this(), ref) : JavaHandle();
}

void JavaBridge::CheckOwned(const JavaHandle& h, const std::string& call) const {
    // Null is tested first so that an empty handle is reported as a null reference, not as one
    // from another bridge.
    if (!h) throw JavaException(call, "java.lang.NullPointerException: called on a null reference");
    // Raw ids mean something only to the bridge that issued them.
    if (h.bridge() != this) throw JavaException(call, "the handle belongs to another bridge");
}

JavaValue JavaBridge::Invoke(const JavaHandle& target, JavaCall call, const std::string& method,
                             const JavaType& result, const std::vector<JavaArg>& args) {
    CheckOwned(target, method);
    return DoInvoke(target.ref(), call, method, result, args);
}

JavaHandle JavaBridge::OpenClass(const std::string& className) {
    return Adopt(DoOpenClass(className));
}

JavaHandle JavaBridge::GetStaticObjectField(const JavaHandle& cls, const std::string& field,
                                            const std::string& fieldClass) {
    CheckOwned(cls, field);
    // A field holding null gives an empty handle, not an exception; the failure comes only when
    // that handle is used as a target.
    return Adopt(DoGetStaticObjectField(cls.ref(), field, JavaType::Object(fieldClass)));
}

void JavaBridge::CallStaticVoid(const JavaHandle& cls, const std::string& method,
                                const std::vector<JavaArg>& args) {
    // The returned value is dropped unread, so a void call makes no check of its type.
    Invoke(cls, JavaCall::Static, method, JavaType::Void(), args);
}

bool JavaBridge::CallStaticBool(const JavaHandle& cls, const std::string& method,
                                const std::vector<JavaArg>& args) {
    return As<bool>(Invoke(cls, JavaCall::Static, method, JavaType::Boolean(), args), method);
}

std::string JavaBridge::CallStaticText(const JavaHandle& cls, const std::string& method,
                                       const std::vector<JavaArg>& args) {
    return As<std::string>(Invoke(cls, JavaCall::Static, method, JavaType::String(), args), method);
}

JavaHandle JavaBridge::CallStaticObject(const JavaHandle& cls, const std::string& method,
                                        const std::string& resultClass,
                                        const std::vector<JavaArg>& args) {
    // The result class goes to the backend as part of the requested type; here only the kind of
    // value is checked, not the class of the object.
    return Adopt(As<JavaRef>(
        Invoke(cls, JavaCall::Static, method, JavaType::Object(resultClass), args), method));
}

void JavaBridge::CallVoid(const JavaHandle& object, const std::string& method,
                          const std::vector<JavaArg>& args) {
    Invoke(object, JavaCall::Instance, method, JavaType::Void(), args);
}

bool JavaBridge::CallBool(const JavaHandle& object, const std::string& method,
                          const std::vector<JavaArg>& args) {
    return As<bool>(Invoke(object, JavaCall::Instance, method, JavaType::Boolean(), args), method);
}

int32_t JavaBridge::CallInt(const JavaHandle& object, const std::string& method,
                            const std::vector<JavaArg>& args) {
    return As<int32_t>(Invoke(object, JavaCall::Instance, method, JavaType::Int(), args), method);
}

std::string JavaBridge::CallText(const JavaHandle& object, const std::string& method,
                                 const std::vector<JavaArg>& args) {
    return As<std::string>(Invoke(object, JavaCall::Instance, method, JavaType::String(), args),
                           method);
}

JavaHandle JavaBridge::CallObject(const JavaHandle& object, const std::string& method,
                                  const std::string& resultClass,
                                  const std::vector<JavaArg>& args) {
    return Adopt(As<JavaRef>(
        Invoke(object, JavaCall::Instance, method, JavaType::Object(resultClass), args), method));
}

}  // namespace cs
