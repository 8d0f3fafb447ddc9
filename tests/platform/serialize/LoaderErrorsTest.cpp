/*
 * Feeds broken scene files to the loader and checks that each is refused with a log line naming
 * the file, the object and the field. PrepareSceneText only yields a builder, so a refusal must
 * leave the running scene as it was. Most inputs are inline text, but the template cases refer to
 * files in the test data. The later tests cover several errors in one file, the nesting limits and
 * a scene file that does not exist.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/serialize/SceneParser.h"

namespace cs::test {
namespace {

// One case of the table: text that must be refused, and the message it must produce.
struct BrokenFile {
    const char* what;
    const char* text;
    const char* line;  // the start of the error line the loader must log
};

// Objects are named by their path from the top, and one without a name appears as GameObject.
// Components are counted from 1 but list elements from 0: the first component is "component 1",
// while the second entry of steps is "[1]". An error inside a template carries the template's file
// name and paths, not those of the scene that uses it.
const BrokenFile kBroken[] = {
    {"syntax error with its line", "{\n  \"objects\": [\n    { \"name\": \"A\", }\n  ]\n}",
     "SCENE: bad.json: line 3: syntax error"},
    {"not a scene", "[1, 2]", "SCENE: bad.json: /: expected { \"objects\": [ ... ] }, found array"},
    {"unknown top-level key", R"({"objects": [], "objcts": []})",
     "SCENE: bad.json: /: field 'objcts': unknown key"},
    {"unknown component type", R"({"objects": [{"name": "HUD", "components": [{"type": "Txt"}]}]})",
     "SCENE: bad.json: /HUD: unknown component type 'Txt'"},
    {"component without type", R"({"objects": [{"name": "HUD", "components": [{"text": "x"}]}]})",
     "SCENE: bad.json: /HUD: component 1: missing \"type\""},
    {"unknown field",
     R"({"objects": [{"name": "HUD", "children": [{"name": "Title",
         "components": [{"type": "Label", "colour": [1, 0, 0]}]}]}]})",
     "SCENE: bad.json: /HUD/Title: field 'colour': unknown field of Label"},
    {"wrong value type",
     R"({"objects": [{"name": "A", "components": [{"type": "Label", "size": "big"}]}]})",
     "SCENE: bad.json: /A: field 'size': expected a number, found string"},
    {"fraction for a whole number",
     R"({"objects": [{"name": "A", "components": [{"type": "Label", "size": 2.5}]}]})",
     "SCENE: bad.json: /A: field 'size': expected a whole number"},
    {"bad list element",
     R"({"objects": [{"name": "A", "components": [{"type": "Label", "steps": [1, "two"]}]}]})",
     "SCENE: bad.json: /A: field 'steps': [1]: expected a number, found string"},
    {"colour out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "Label", "color": [2, 0, 0]}]}]})",
     "SCENE: bad.json: /A: field 'color': colour parts go from 0 to 1"},
    {"bad hex colour",
     R"({"objects": [{"name": "A", "components": [{"type": "Label", "color": "#12345g"}]}]})",
     "SCENE: bad.json: /A: field 'color': expected a colour"},
    {"unknown reference",
     R"({"objects": [{"name": "HUD"}, {"name": "M", "components": [{"type": "Linker", "label": "/HUD/Nope"}]}]})",
     "SCENE: bad.json: /M: field 'label': unknown reference '/HUD/Nope'"},
    {"reference to an object without the component",
     R"({"objects": [{"name": "HUD"}, {"name": "M", "components": [{"type": "Linker", "label": "HUD"}]}]})",
     "SCENE: bad.json: /M: field 'label': object 'HUD' has no component of the field's type"},
    {"reference that is not a path",
     R"({"objects": [{"name": "M", "components": [{"type": "Linker", "target": 3}]}]})",
     "SCENE: bad.json: /M: field 'target': expected an object path"},
    {"missing template", R"({"objects": [{"template": "cars/Nope"}]})",
     "SCENE: bad.json: /GameObject: field 'template': template 'cars/Nope' cannot be loaded"},
    {"missing template in a field",
     R"({"objects": [{"name": "M", "components": [{"type": "Linker", "car": "cars/Nope"}]}]})",
     "SCENE: bad.json: /M: field 'car': template 'cars/Nope' cannot be loaded"},
    {"broken template names its own file", R"({"objects": [{"template": "broken/BadField"}]})",
     "SCENE: templates/broken/BadField.json: /Thing: field 'nope': unknown field of Label"},
    {"template that includes itself", R"({"objects": [{"template": "broken/Self"}]})",
     "SCENE: templates/broken/Self.json: the template includes itself"},
    {"unknown object key", R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
     "SCENE: bad.json: /A: field 'positon': unknown object key"},
    {"bad position", R"({"objects": [{"name": "A", "position": [0, 0]}]})",
     "SCENE: bad.json: /A: field 'position': expected an array of 3 numbers"},
    {"bad flag", R"({"objects": [{"name": "A", "active": "no"}]})",
     "SCENE: bad.json: /A: field 'active': expected true or false"},
    {"number too large for a double", R"({"objects": [1e400]})",
     "SCENE: bad.json: number overflow parsing '1e400'"},
    {"number too large in a field",
     R"({"objects": [{"name": "A", "components": [{"type": "Label", "size": -1e999}]}]})",
     "SCENE: bad.json: number overflow parsing '-1e999'"},
    {"kept child", R"({"objects": [{"name": "A", "children": [{"name": "B", "keep": true}]}]})",
     "SCENE: bad.json: /A/B: field 'keep': only a top-level object can be kept across loads"},
};

class LoaderErrorsTest : public LoaderFixture {};

TEST_F(LoaderErrorsTest, BrokenFilesAreRefusedWithFileObjectAndField) {
    // This object stands for a running scene. After every refused file it must still be the only
    // one there.
    GameObject* existing = scene.CreateGameObject("Existing");
    for (const BrokenFile& b : kBroken) {
        SCOPED_TRACE(b.what);
        // A new sink for each case, so that a line logged by an earlier one cannot satisfy the
        // search.
        QuietLog quiet;
        std::optional<SceneBuilder> builder = PrepareSceneText(b.text, "bad.json");
        EXPECT_FALSE(builder);
        bool found = false;
        // Only the start has to match, and other errors may be logged around it.
        for (auto& l : quiet.sink.Lines()) found = found || l.text.rfind(b.line, 0) == 0;
        EXPECT_TRUE(found) << "expected a line starting with: " << b.line << "\nfirst line: "
                           << (quiet.sink.Lines().empty() ? "(none)" : quiet.sink.Lines()[0].text);
        EXPECT_EQ(scene.objectCount(), 1u) << "nothing is created in the running scene";
        EXPECT_EQ(scene.roots().front(), existing);
        // No component may have been woken during the preparation either.
        EXPECT_EQ(g_awakes, 0);
    }
}

TEST_F(LoaderErrorsTest, EveryErrorOfAFileIsReported) {
    QuietLog quiet;
    // Object A has two bad fields and B an unknown component. All three must appear, so the loader
    // has to go on past the first error, and the counts of 1 make sure that none is reported
    // twice.
    EXPECT_FALSE(
        PrepareSceneText(R"({"objects": [{"name": "A", "components": [{"type": "Label", "size": "x",
        "bold": 1}]}, {"name": "B", "components": [{"type": "Nope"}]}]})",
                         "two.json"));
    EXPECT_EQ(
        quiet.sink.Count("SCENE: two.json: /A: field 'size': expected a number, found string"), 1);
    EXPECT_EQ(
        quiet.sink.Count("SCENE: two.json: /A: field 'bold': expected true or false, found number"),
        1);
    EXPECT_EQ(quiet.sink.Count("SCENE: two.json: /B: unknown component type 'Nope'"), 1);
}

// `levels` objects, each the only child of the one above; the innermost is `inner`.
std::string NestedScene(int levels, const std::string& inner = R"({"name": "N"})") {
    std::string text = R"({"objects": [)";
    // The innermost object is a level of its own, so the loop adds one wrapper fewer than the
    // number of levels: 3 levels are two wrappers around `inner`.
    for (int i = 1; i < levels; ++i) text += R"({"name": "N", "children": [)";
    text += inner;
    for (int i = 1; i < levels; ++i) text += "]}";
    return text + "]}";
}

TEST_F(LoaderErrorsTest, NestingIsRefusedBeyondTheLimitNamingFileAndPath) {
    // The path of the deepest object allowed. Each level adds the two characters "/N", which is
    // why the template case below cuts it at 29 * 2 to name 29 parents.
    std::string deepPath;
    for (int i = 0; i < SceneParser::kMaxNesting; ++i) deepPath += "/N";
    // Two limits are at work. Each scene level takes two JSON levels, an object and its children
    // array, on top of the outermost object, so 65 scene levels reach a JSON depth of only 131.
    // That is below 256, and the scene's own limit has to catch them. The template has 19 objects
    // above it in the case that fits and 29 in the one refused, so the pair holds for a template
    // between 36 and 45 levels deep.
    struct Case {
        const char* what;
        std::string text;
        bool loads;
        std::string line;
    } cases[] = {
        {"at the limit", NestedScene(SceneParser::kMaxNesting), true, ""},
        {"one level more", NestedScene(SceneParser::kMaxNesting + 1), false,
         "SCENE: deep.json: " + deepPath +
             ": field 'children': objects nest deeper than 64 levels"},
        // Deep enough to overflow the stack of any build if it were followed:
        // the reader refuses it before a tree is built.
        {"a hundred thousand levels", NestedScene(100000), false,
         "SCENE: deep.json: line 1: values nest deeper than 256 levels"},
        {"a field holding a hundred thousand nested arrays",
         R"({"objects": [{"name": "A", "components": [{"type": "Label", "steps":
           )" +
             std::string(100000, '[') + std::string(100000, ']') + "}]}]}",
         false, "SCENE: deep.json: line 2: values nest deeper than 256 levels"},
        {"a template that fits", NestedScene(20, R"({"template": "broken/Tower40"})"), true, ""},
        {"a template placed too deep", NestedScene(30, R"({"template": "broken/Tower40"})"), false,
         "SCENE: deep.json: " + deepPath.substr(0, 29 * 2) +
             "/L1: field 'template': objects nest deeper than 64 levels with this template's own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuietLog quiet;
        EXPECT_EQ(PrepareSceneText(c.text, "deep.json").has_value(), c.loads);
        // Cases that load have no expected line to look for.
        if (!c.loads) {
            // Exactly one line is wanted: the levels below the refused one must not add errors of
            // their own.
            EXPECT_EQ(quiet.sink.Count(c.line), 1)
                << (quiet.sink.Lines().empty() ? "(none)" : quiet.sink.Lines()[0].text);
        }
    }
}

TEST_F(LoaderErrorsTest, MissingSceneFileKeepsTheCurrentScene) {
    // A real scene has to be in place first, otherwise the checks at the end would have nothing to
    // find.
    ASSERT_TRUE(engine.scenes().LoadNow("Garage", scene));
    // Capturing starts after the first load, so the sink holds only what the failed one logs.
    QuietLog quiet;
    EXPECT_FALSE(engine.scenes().LoadNow("Missing", scene));
    EXPECT_TRUE(quiet.sink.Contains("SCENE: scenes/Missing.json: cannot be read"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
    // The active name alone would not show that the objects survived, so one from Garage is looked
    // up as well.
    EXPECT_NE(scene.Find("HUD"), nullptr);
}

}  // namespace
}  // namespace cs::test
