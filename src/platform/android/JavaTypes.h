#pragma once
// The values that cross the Java bridge: handle ids, the Java types of
// arguments and results, and the arguments themselves.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace cs {

// Opaque id of a Java class or object held by a bridge; 0 is Java's null.
struct JavaRef {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const JavaRef&) const = default;
};

enum class JavaRefKind { Class, Object };

enum class JavaKind { Void, Boolean, Int, String, StringArray, Object };

// A Java type as it appears in a method's signature.
struct JavaType {
    JavaKind kind = JavaKind::Void;
    std::string className;  // dotted name, for Object only ("android.content.Context")

    static JavaType Void() { return {JavaKind::Void, {}}; }
    static JavaType Boolean() { return {JavaKind::Boolean, {}}; }
    static JavaType Int() { return {JavaKind::Int, {}}; }
    static JavaType String() { return {JavaKind::String, {}}; }
    static JavaType StringArray() { return {JavaKind::StringArray, {}}; }
    static JavaType Object(std::string dottedClassName) {
        return {JavaKind::Object, std::move(dottedClassName)};
    }

    // JNI descriptor: "V", "Z", "I", "Ljava/lang/String;", "[Ljava/lang/String;",
    // "Landroid/content/Context;".
    std::string Descriptor() const;
};

// "com.velmora.Foo" -> "com/velmora/Foo", the form JNI's FindClass takes.
std::string JniClassName(const std::string& dottedClassName);

// One argument of a call: its declared Java type and its value.
class JavaArg {
public:
    using Value = std::variant<int32_t, std::string, std::vector<std::string>, JavaRef>;

    static JavaArg Int(int32_t v) { return JavaArg(JavaType::Int(), v); }
    static JavaArg Text(std::string v) { return JavaArg(JavaType::String(), std::move(v)); }
    static JavaArg Texts(std::vector<std::string> v) {
        return JavaArg(JavaType::StringArray(), std::move(v));
    }
    // An object held by the bridge, passed as the parameter type the method
    // declares (an activity goes as "android.content.Context").
    static JavaArg Object(JavaRef ref, std::string declaredClass) {
        return JavaArg(JavaType::Object(std::move(declaredClass)), ref);
    }

    const JavaType& type() const { return type_; }
    const Value& value() const { return value_; }

private:
    JavaArg(JavaType t, Value v) : type_(std::move(t)), value_(std::move(v)) {}
    JavaType type_;
    Value value_;
};

// "(" + argument descriptors + ")" + result descriptor.
std::string MethodDescriptor(const std::vector<JavaArg>& args, const JavaType& result);

// What a call gives back: nothing, a boolean, an int, a text or an object
// (a new handle the caller owns; an empty one for Java's null).
using JavaValue = std::variant<std::monostate, bool, int32_t, std::string, JavaRef>;

enum class JavaCall { Static, Instance };

}  // namespace cs
