#pragma once
// A Java bridge for unit tests: no VM; it writes one line per operation and
// hands out numbered references, so a test can check what was called, in
// which order, with which arguments, and when each reference was released.
//   open com.velmora.Foo
//   get com.velmora.Foo.current -> android.app.Activity#2
//   call com.velmora.Foo.instance() -> com.velmora.Foo#3
//   call com.velmora.Foo#3.send(["a", "b"], 60)
//   release com.velmora.Foo
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/android/JavaBridge.h"

namespace cs {

class RecordingJavaBridge final : public JavaBridge {
public:
    std::vector<std::string> calls;

    // Classes that OpenClass does not find.
    std::set<std::string> missingClasses;
    // Member names (method or field) whose call throws, as a Java exception would.
    std::set<std::string> failingMembers;
    // Results of boolean, int and text calls by method name (false / 0 / "" otherwise).
    std::map<std::string, bool> boolResults;
    std::map<std::string, int32_t> intResults;
    std::map<std::string, std::string> textResults;
    // Class-wide fields that hold Java's null.
    std::set<std::string> nullFields;

    size_t LiveCount(JavaRefKind kind) const override;
    // The label of a live reference ("android.app.Activity#2"), "null" for none.
    std::string Label(JavaRef ref) const;

protected:
    JavaRef DoOpenClass(const std::string& className) override;
    JavaRef DoGetStaticObjectField(JavaRef cls, const std::string& field,
                                   const JavaType& type) override;
    JavaValue DoInvoke(JavaRef target, JavaCall call, const std::string& method,
                       const JavaType& result, const std::vector<JavaArg>& args) override;
    void Release(JavaRef ref) noexcept override;

private:
    struct Entry {
        JavaRefKind kind;
        std::string label;
    };
    const Entry& Lookup(JavaRef ref, const std::string& call) const;
    JavaRef Add(JavaRefKind kind, const std::string& className);
    std::string Describe(const JavaArg& arg) const;

    std::map<uint64_t, Entry> live_;
    uint64_t next_ = 1;
};

}  // namespace cs
