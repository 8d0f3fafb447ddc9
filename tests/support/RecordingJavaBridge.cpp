/*
 * Stands in for a Java VM with a table of numbered live references and a growing list of text
 * lines. Opening a class, reading an object field or getting an object result adds an entry
 * through Add. Later operations resolve their target through Lookup, which throws when the
 * reference is no longer live. Values come from the maps and sets that a test fills beforehand,
 * and failures are thrown as JavaException. Release removes the entry, so what LiveCount still
 * finds is what the code under test has not released.
 */
#include "support/RecordingJavaBridge.h"

namespace cs {

namespace {

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

size_t RecordingJavaBridge::LiveCount(JavaRefKind kind) const {
    size_t n = 0;
    for (const auto& [id, e] : live_) n += e.kind == kind ? 1 : 0;
    return n;
}

// A released reference and a null one both read "null" here; only Lookup turns a dead reference
// into an exception.
std::string RecordingJavaBridge::Label(JavaRef ref) const {
    auto it = live_.find(ref.id);
    return it == live_.end() ? "null" : it->second.label;
}

const RecordingJavaBridge::Entry& RecordingJavaBridge::Lookup(JavaRef ref,
                                                              const std::string& call) const {
    auto it = live_.find(ref.id);
    if (it == live_.end())
        throw JavaException(call, "no live reference #" + std::to_string(ref.id));
    return it->second;
}

// Numbers go up and are not used again, so a stale reference cannot match a newer object. A class
// takes a number too but its label leaves it out: after class Foo as 1, the first object is
// "Foo#2".
JavaRef RecordingJavaBridge::Add(JavaRefKind kind, const std::string& className) {
    JavaRef ref{next_++};
    std::string label =
        kind == JavaRefKind::Class ? className : className + "#" + std::to_string(ref.id);
    live_.emplace(ref.id, Entry{kind, label});
    return ref;
}

std::string RecordingJavaBridge::Describe(const JavaArg& arg) const {
    const auto& v = arg.value();
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&v)) return Quoted(*s);
    if (auto* list = std::get_if<std::vector<std::string>>(&v)) {
        std::string out = "[";
        for (size_t k = 0; k < list->size(); ++k) out += (k ? ", " : "") + Quoted((*list)[k]);
        return out + "]";
    }
    return Label(std::get<JavaRef>(v));
}

JavaRef RecordingJavaBridge::DoOpenClass(const std::string& className) {
    // Recorded before the check, so an attempt to open a missing class still shows in the list.
    calls.push_back("open " + className);
    if (missingClasses.count(className))
        throw JavaException("FindClass", "java.lang.ClassNotFoundException: " + className);
    return Add(JavaRefKind::Class, className);
}

JavaRef RecordingJavaBridge::DoGetStaticObjectField(JavaRef cls, const std::string& field,
                                                    const JavaType& type) {
    const Entry& c = Lookup(cls, field);
    std::string line = "get " + c.label + "." + field;
    if (failingMembers.count(field)) {
        calls.push_back(line);
        throw JavaException(field, "java.lang.NoSuchFieldError: " + field);
    }
    // A null field adds no entry, so its line ends in "-> null" and LiveCount stays the same.
    JavaRef ref = nullFields.count(field) ? JavaRef{} : Add(JavaRefKind::Object, type.className);
    calls.push_back(line + " -> " + Label(ref));
    return ref;
}

JavaValue RecordingJavaBridge::DoInvoke(JavaRef target, JavaCall, const std::string& method,
                                        const JavaType& result, const std::vector<JavaArg>& args) {
    // A dead target throws here, before any line is recorded for the call.
    std::string line = "call " + Lookup(target, method).label + "." + method + "(";
    for (size_t k = 0; k < args.size(); ++k) {
        // A null reference is a valid argument and is written as "null"; a non-null one must still
        // be live, or Lookup throws.
        if (auto* ref = std::get_if<JavaRef>(&args[k].value()); ref && *ref) Lookup(*ref, method);
        line += (k ? ", " : "") + Describe(args[k]);
    }
    line += ")";
    if (failingMembers.count(method)) {
        calls.push_back(line);
        throw JavaException(method, "java.lang.IllegalStateException: " + method + " failed");
    }
    JavaValue value;
    // Stays empty for void alone, which then gets no arrow. An empty text result is shown as a
    // pair of quotes, so it still gets one.
    std::string shown;
    switch (result.kind) {
        case JavaKind::Void:
            break;
        case JavaKind::Boolean: {
            bool b = boolResults.count(method) ? boolResults.at(method) : false;
            value = b;
            shown = b ? "true" : "false";
            break;
        }
        case JavaKind::Int: {
            int32_t i = intResults.count(method) ? intResults.at(method) : 0;
            value = i;
            shown = std::to_string(i);
            break;
        }
        case JavaKind::String: {
            std::string s = textResults.count(method) ? textResults.at(method) : "";
            value = s;
            shown = Quoted(s);
            break;
        }
        case JavaKind::StringArray:
        case JavaKind::Object: {
            // A string array comes back as a reference labelled like "String[]#4", and it counts
            // as a live object until it is released.
            JavaRef ref = Add(JavaRefKind::Object,
                              result.kind == JavaKind::Object ? result.className : "String[]");
            value = ref;
            shown = Label(ref);
            break;
        }
    }
    calls.push_back(shown.empty() ? line : line + " -> " + shown);
    return value;
}

void RecordingJavaBridge::Release(JavaRef ref) noexcept {
    auto it = live_.find(ref.id);
    try {
        // A double release shows up in the record instead of passing unseen.
        calls.push_back("release " + (it == live_.end() ? "unknown #" + std::to_string(ref.id)
                                                        : it->second.label));
    } catch (...) {
        // Out of memory while recording: the release itself still happens.
    }
    // Erased last, because the recorded line takes its label from this entry.
    if (it != live_.end()) live_.erase(it);
}

}  // namespace cs
