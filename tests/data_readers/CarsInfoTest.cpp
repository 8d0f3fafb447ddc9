/*
 * Checks how a list of cars is read from XML: what the shipped list holds, that it agrees with the
 * templates, the level scene and the translation table, and what a faulty list reports. Faults are
 * mostly fed as text to CarsInfo::FromText, which returns its error in the object; the constructor
 * reads a resource instead, and there the tests look for the error in the log. In both ways a
 * fault is expected to leave the car list empty, so error() has to be looked at before cars() is
 * indexed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "data/CSVReader.h"
#include "data/CarsInfo.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {
namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

class CarsInfoTest : public testing::Test {
protected:
    static std::string Car(const std::string& attributes) {
        return "<?xml version=\"1.0\"?>\n<cars>\n  <car " + attributes + "/>\n</cars>\n";
    }
    // A complete attribute list that reads without a fault. The duplicate id case relies on its id
    // 1 and its name Saloon, which appear in the expected error.
    static constexpr const char* kGood =
        R"(id="1" name="Saloon" nameKey="car_sedan" price="5000" template="cars/Saloon" paint="0.86 0.18 0.14")";
};

TEST_F(CarsInfoTest, ShippedCarsAreTheGaragesInOrder) {
    // The sink has to exist before the list is read, or a message logged during construction would
    // be missed.
    LogSink log;
    const CarsInfo info;
    ASSERT_EQ(info.error(), "");
    EXPECT_EQ(log.Lines().size(), 0u);
    // Flattening to tuples lets one matcher check order, ids and prices together and print the
    // whole list when they differ.
    std::vector<std::tuple<int, std::string, int>> cars;
    for (const CarInfo& c : info.cars()) cars.emplace_back(c.id, c.name, c.price);
    EXPECT_THAT(cars,
                ElementsAre(std::make_tuple(0, "Hatchback", 0), std::make_tuple(1, "Saloon", 5000),
                            std::make_tuple(2, "SUV", 12000), std::make_tuple(3, "Pickup", 20000),
                            std::make_tuple(4, "Sports car", 32000)));
    // Indexes 1 and 2 are the Saloon and the SUV of the list above.
    EXPECT_EQ(info.cars()[1].paint, Color(0.86f, 0.18f, 0.14f));
    EXPECT_EQ(info.cars()[2].paint, Color(0.16f, 0.45f, 0.86f));
}

TEST_F(CarsInfoTest, ShippedCarsMatchTheirTemplatesTheLevelSceneAndTheTranslations) {
    const CarsInfo info;
    std::vector<std::string> templates;
    for (const CarInfo& c : info.cars()) {
        SCOPED_TRACE(c.name);
        templates.push_back(c.templatePath);
        // A template path carries neither folder nor extension: cars/Saloon is looked up as
        // templates/cars/Saloon.json under the asset folder.
        EXPECT_TRUE(fs::exists(CURBSIDE_ASSET_DIR "/templates/" + c.templatePath + ".json"));
    }

    // The level scene places cars[CarID]: its list must be the garage's order.
    std::ifstream file(CURBSIDE_ASSET_DIR "/scenes/Level1.json");
    std::stringstream text;
    text << file.rdbuf();
    // The two last arguments make a syntax error throw, which fails the test, and let the scene
    // file contain comments.
    const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, true, true);
    std::vector<std::string> levelCars;
    // Objects without components and components without a type are passed over by the defaults. If
    // no GameActivity is found, levelCars stays empty and the comparison below fails instead of
    // passing unnoticed.
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "GameActivity")
                levelCars = component["cars"].get<std::vector<std::string>>();
    EXPECT_THAT(levelCars, ElementsAreArray(templates));

    CSVReader table("xml/localisation");
    // An assertion, because the loop below dereferences the table.
    ASSERT_TRUE(table.data());
    std::set<std::string> keys;
    // The first cell of a row is its key; the translations follow it.
    for (const CsvRow& row : *table.data()) keys.insert(row[0]);
    for (const CarInfo& c : info.cars()) EXPECT_TRUE(keys.count(c.nameKey)) << c.nameKey;
}

TEST_F(CarsInfoTest, ReadsEveryAttribute) {
    const CarsInfo info = CarsInfo::FromText(Car(kGood), "xml/cars");
    ASSERT_EQ(info.error(), "");
    ASSERT_EQ(info.cars().size(), 1u);
    const CarInfo& c = info.cars()[0];
    EXPECT_EQ(c.id, 1);
    EXPECT_EQ(c.name, "Saloon");
    EXPECT_EQ(c.nameKey, "car_sedan");
    EXPECT_EQ(c.price, 5000);
    EXPECT_EQ(c.templatePath, "cars/Saloon");
    // The attribute gives three numbers; the fourth, alpha, is expected to be 1.
    EXPECT_EQ(c.paint, Color(0.86f, 0.18f, 0.14f, 1));
}

TEST_F(CarsInfoTest, AFaultNamesFileLineAndAttributeAndReadsNoCar) {
    const std::string good = std::string("  <car ") + kGood + "/>\n";
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"price not a number",
         Car(R"(id="1" name="S" nameKey="k" price="lots" template="t" paint="1 0 0")"),
         "xml/cars line 3: attribute 'price' value 'lots': not a valid integer"},
        {"negative price",
         Car(R"(id="1" name="S" nameKey="k" price="-5" template="t" paint="1 0 0")"),
         "xml/cars line 3: attribute 'price' value '-5': a price is 0 coins or more"},
        {"missing template", Car(R"(id="1" name="S" nameKey="k" price="5" paint="1 0 0")"),
         "xml/cars line 3: attribute 'template' missing"},
        {"empty name", Car(R"(id="1" name="" nameKey="k" price="5" template="t" paint="1 0 0")"),
         "xml/cars line 3: attribute 'name' value '': empty"},
        {"misspelt attribute",
         Car(R"(id="1" name="S" nameKey="k" prise="5" price="5" template="t" paint="1 0 0")"),
         "xml/cars line 3: unknown attribute 'prise'"},
        {"paint of two numbers",
         Car(R"(id="1" name="S" nameKey="k" price="5" template="t" paint="1 0")"),
         "xml/cars line 3: attribute 'paint' value '1 0': three numbers wanted: red green blue"},
        {"paint out of range",
         Car(R"(id="1" name="S" nameKey="k" price="5" template="t" paint="1 0 255")"),
         "xml/cars line 3: attribute 'paint' value '1 0 255': each number is 0 ... 1"},
        {"paint not a number",
         Car(R"(id="1" name="S" nameKey="k" price="5" template="t" paint="red 0 0")"),
         "xml/cars line 3: attribute 'paint' value 'red 0 0': 'red' is not a valid number"},
        {"same id twice", "<cars>\n" + good + good + "</cars>",
         "xml/cars line 3: attribute 'id' value '1': already the id of 'Saloon'"},
        {"other element", "<cars>\n" + good + "  <truck/>\n</cars>",
         "xml/cars line 3: unknown element <truck>"},
        {"other root", "\n<garage>\n" + good + "</garage>",
         "xml/cars line 2: the root element is <garage>, not <cars>"},
        {"no car", "<cars>\n</cars>", "xml/cars line 1: no <car> in <cars>"},
        {"broken XML", "<cars>\n" + good + "  <car id=\"2\"\n</cars>",
         "xml/cars line 4: XML error: "},
        {"empty file", "", "xml/cars line 1: XML error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CarsInfo info = CarsInfo::FromText(c.text, "xml/cars");
        // Compares the beginning only, because the XML error cases leave out the parser's own
        // wording after the colon.
        EXPECT_THAT(info.error(), testing::StartsWith(c.error));
        // Matters most where a good car precedes the fault, as in the unknown element case: that
        // car must not be kept either.
        EXPECT_TRUE(info.cars().empty());
    }
}

TEST_F(CarsInfoTest, AMissingOrBrokenResourceIsOneErrorLine) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path dir =
        fs::temp_directory_path() / ("cars_info_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "xml");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "xml" / "cars.xml")
        << Car(R"(id="x" name="S" nameKey="k" price="5" template="t" paint="1 0 0")");
    // From here on resource names resolve inside the temporary folder, so xml/cars means the
    // broken file just written and not the shipped one.
    Resources::SetRoots({dir.string()});
    {
        LogSink log;
        EXPECT_TRUE(CarsInfo("xml/nope").cars().empty());
        // Without an argument the resource is xml/cars, as the second log line shows.
        EXPECT_TRUE(CarsInfo().cars().empty());
        // Two failed reads, two lines: one fault must not log more than once. The assertion also
        // guards the indexing below.
        ASSERT_EQ(log.Lines().size(), 2u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, "CARS: xml/nope: not found");
        EXPECT_EQ(log.Lines()[1].text,
                  "CARS: xml/cars line 3: attribute 'id' value 'x': not a valid integer");
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace cs
