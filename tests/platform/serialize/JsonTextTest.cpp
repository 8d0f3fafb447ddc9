/*
 * Checks that ParseJsonText refuses text nested beyond a fixed depth, and that its errors start
 * with the expected message. Two helpers generate nested arrays and objects of a given depth, and
 * the table tries both sides of the limit.
 */
#include <gtest/gtest.h>

#include "platform/serialize/JsonText.h"

namespace cs::test {
namespace {

// A depth of 2 gives [[1]].
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Objects are nested through their only key, so a depth of 2 gives {"k":{"k":1}}.
std::string NestedObjects(int depth) {
    std::string t;
    for (int i = 0; i < depth; ++i) t += "{\"k\":";
    t += "1";
    return t + std::string(depth, '}');
}

TEST(JsonText, RefusesValuesNestedBeyondTheLimitWithTheLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // "" when it parses
    } cases[] = {
        {"at the limit", Nested(kMaxJsonDepth), ""},
        {"one level more", "{\"a\":\n" + Nested(kMaxJsonDepth) + "}",
         "line 2: values nest deeper than 256 levels"},
        {"a hundred thousand levels", Nested(100000), "line 1: values nest deeper than 256 levels"},
        {"objects count as arrays do", NestedObjects(kMaxJsonDepth + 1),
         "line 1: values nest deeper than 256 levels"},
        {"objects at the limit", NestedObjects(kMaxJsonDepth), ""},
        // Brackets the reader does not see as values are not counted.
        {"brackets in a text", "[\"" + std::string(1000, '[') + "\\\"[[\"]", ""},
        {"brackets in comments",
         "// " + std::string(1000, '[') + "\n/* " + std::string(1000, '{') + " */ [1]", ""},
        {"a syntax error keeps its line", "{\n  \"a\": [1,\n  ]\n}", "line 3: syntax error"},
        {"a number beyond a double", "[1e400]", "number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ParseJsonText(c.text);
            // Reached only when the text parsed, so a case that expects an error fails here.
            EXPECT_EQ(c.error, "");
        } catch (const JsonTextError& e) {
            EXPECT_NE(c.error, "") << e.what();
            // Compares only the start of the message, since the parser may add details. An empty
            // expectation would match any message, hence the check before it.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace cs::test
