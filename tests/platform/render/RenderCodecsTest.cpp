/*
 * Reads meshes and materials from short JSON texts through their field codecs and compares the
 * results with what the factory gives for the same parameters. ReadMesh parses a text, hands it to
 * the codec with a stub context and returns the reference. Good forms must yield the shared mesh,
 * while bad ones must throw a FieldError whose message names the fault. Materials are held to the
 * same sharing rule.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/render/MeshFactory.h"
#include "platform/render/RenderCodecs.h"
#include "platform/serialize/FieldCodec.h"

namespace cs {
namespace {

// The least a codec needs to run: object references are dropped without calling back, and asking
// for a template is an error. A text that relies on either cannot be tested with this context.
class TestContext : public ReadContext {
public:
    void ResolveObject(const std::string&, std::function<void(GameObject&)>) override {}
    TemplateRef LoadTemplate(const std::string&) override { throw FieldError("no templates here"); }
    const std::string& fileName() const override { return name_; }

private:
    std::string name_ = "test.json";
};

MeshRef ReadMesh(const char* text) {
    TestContext ctx;
    // Starts out null, so the "null" case below shows that the reference ends up null, not that
    // the codec assigned it.
    MeshRef m;
    FieldCodec<MeshRef>::Read(nlohmann::json::parse(text), m, ctx);
    return m;
}

TEST(RenderCodecsTest, MeshFormsGiveTheSharedShapes) {
    struct Case {
        const char* json;
        MeshRef expected;
    };
    CarBodyShape longCar;
    longCar.length = 5;
    // Keys left out take the factory's defaults, as the bare wedge and the car with just a length
    // show. A line segment is four numbers, two per end: [0,0,0,5] runs from (0, 0) to (0, 5). The
    // table holds the expected meshes through the loop, so a read has a live one to share.
    const Case cases[] = {
        {R"("box")", MeshFactory::Box()},
        {R"({"shape":"box","size":[2,1,3]})", MeshFactory::Box({2, 1, 3})},
        {R"({"shape":"cylinder","radius":0.3,"height":0.2,"segments":12,"axis":"x"})",
         MeshFactory::Cylinder(0.3f, 0.2f, 12, Axis::X)},
        {R"({"shape":"plane","size":[40,40],"tiling":[8,8]})",
         MeshFactory::Plane({40, 40}, {8, 8})},
        {R"({"shape":"wedge"})", MeshFactory::Wedge()},
        {R"({"shape":"carBody","length":5})", MeshFactory::CarBody(longCar)},
        {R"({"shape":"lines","width":0.1,"segments":[[0,0,0,5]]})",
         MeshFactory::Lines({{{0, 0}, {0, 5}}}, 0.1f)},
        {R"({"shape":"bay","size":[2.5,5]})", MeshFactory::ParkingBay({2.5f, 5})},
        {"null", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadMesh(c.json), c.expected) << c.json;

    MeshRef data = ReadMesh(
        R"({"vertices":[[-1,1,0],[1,1,0],[-2,-1,0]],"uv":[[0,1],[1,1],[0,0]],"triangles":[0,1,2]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->triangleCount(), 1);
}

TEST(RenderCodecsTest, BadMeshSaysWhatIsWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The messages are fragments, since the full text may say more around them. In the triangle
    // case there is one vertex, so index 0 passes and index 1 is the first reported.
    const Case cases[] = {
        {R"("sphere")", "unknown mesh shape 'sphere'"},
        {R"({"shape":"box","colour":1})", "unknown box mesh key 'colour'"},
        {R"({"shape":"box","size":"big"})", "box mesh 'size': "},
        {R"({"shape":"cylinder","axis":"w"})", "mesh 'axis': expected \"x\", \"y\" or \"z\""},
        {R"({"shape":"cylinder","segments":2})", "'segments': expected 3 ... 256"},
        {R"({"vertices":[[0,0,0]],"triangles":[0,1,2]})", "triangle index 1 out of range"},
        {R"(12)", "expected a mesh shape name or object"},
    };
    for (const Case& c : cases) {
        try {
            ReadMesh(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(RenderCodecsTest, EqualMaterialsAreShared) {
    TestContext ctx;
    auto read = [&ctx](const char* text) {
        MaterialRef m;
        FieldCodec<MaterialRef>::Read(nlohmann::json::parse(text), m, ctx);
        return m;
    };
    // This reference stays alive through the comparisons below, which need the first material to
    // still exist. Colours with three numbers get alpha 1, so the material is opaque; the one with
    // alpha 0.5 further down turns transparent with no key of its own for it.
    MaterialRef red = read(R"({"color":[0.8,0.1,0.1],"tiling":[8,8]})");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->color, Color(0.8f, 0.1f, 0.1f, 1));
    EXPECT_EQ(red->tiling, Vector2(8, 8));
    EXPECT_FALSE(red->transparent);
    // The same values in another key order must give the same material, so sharing goes by what
    // was read and not by the text.
    EXPECT_EQ(red, read(R"({"tiling":[8,8],"color":[0.8,0.1,0.1]})"));
    EXPECT_NE(red, read(R"({"color":[0.8,0.1,0.1]})"));
    EXPECT_TRUE(read(R"({"color":[1,1,1,0.5]})")->transparent);
    EXPECT_THROW(read(R"({"colour":[1,1,1]})"), FieldError);
}

}  // namespace
}  // namespace cs
