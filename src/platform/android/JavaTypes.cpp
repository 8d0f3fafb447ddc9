/*
 * Builds the JNI signature text by which methods and fields are looked up, from the declared types
 * of the arguments and not from their values.
 */
#include "platform/android/JavaTypes.h"

#include <algorithm>

namespace cs {

std::string JniClassName(const std::string& dottedClassName) {
    std::string s = dottedClassName;
    std::replace(s.begin(), s.end(), '.', '/');
    return s;
}

std::string JavaType::Descriptor() const {
    switch (kind) {
        case JavaKind::Void:
            return "V";
        case JavaKind::Boolean:
            return "Z";
        case JavaKind::Int:
            return "I";
        case JavaKind::String:
            return "Ljava/lang/String;";
        case JavaKind::StringArray:
            return "[Ljava/lang/String;";
        case JavaKind::Object:
            return "L" + JniClassName(className) + ";";
    }
    // Reached only when kind holds no listed enumerator.
    return "V";
}

std::string MethodDescriptor(const std::vector<JavaArg>& args, const JavaType& result) {
    std::string d = "(";
    // An Int and a Text argument with a Boolean result give "(ILjava/lang/String;)Z".
    for (const JavaArg& a : args) d += a.type().Descriptor();
    return d + ")" + result.Descriptor();
}

}  // namespace cs
