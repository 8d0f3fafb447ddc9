/*
 * Pins down how XmlInfo turns attribute text into values and how ItemInfo loads itself from a
 * resource, a document or an element. The value tests build one attribute at a time and run tables
 * of text and expected result through ExpectCases. The resource tests read small files from the
 * test data directory. Both groups also check the errors: which exception is raised, what it
 * carries and how its message reads.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/ItemInfo.h"
#include "data/XmlInfo.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {

class XmlValueTest : public testing::Test {
protected:
    // An attribute "v" holding `text`, valid until the next call.
    pugi::xml_attribute Attr(const std::string& text) {
        // Drops the previous element. An xml_attribute is just a handle into doc_, so earlier ones
        // become invalid here.
        doc_.reset();
        pugi::xml_attribute a = doc_.append_child("a").append_attribute("v");
        a.set_value(text.c_str());
        return a;
    }
    // A default-constructed handle is pugixml's null attribute, the same thing a lookup of a
    // missing name gives.
    static pugi::xml_attribute Absent() { return {}; }

    // Runs each text through `parse`. A case with a value must give that value; a case with
    // nullopt must throw FormatError. T has to be named by the caller, while F is deduced.
    template <class T, class F>
    void ExpectCases(F parse, const std::vector<std::pair<std::string, std::optional<T>>>& cases) {
        for (const auto& [text, expected] : cases) {
            SCOPED_TRACE("text '" + text + "'");
            if (expected) {
                EXPECT_EQ(parse(Attr(text)), *expected);
            } else {
                EXPECT_THROW(parse(Attr(text)), FormatError);
            }
        }
    }

private:
    pugi::xml_document doc_;
};

// Absent and empty are different: a missing attribute gives zero here, while an empty text makes
// ParseInt, ParseFloat and ParseBool throw in the tests below.
TEST_F(XmlValueTest, AbsentAttributesGiveZeroValues) {
    EXPECT_EQ(XmlInfo::ParseInt(Absent()), 0);
    EXPECT_EQ(XmlInfo::ParseFloat(Absent()), 0.f);
    EXPECT_FALSE(XmlInfo::ParseBool(Absent()));
    EXPECT_EQ(XmlInfo::ParseString(Absent()), "");
    EXPECT_EQ(XmlInfo::ParseVector2(Absent()), Vector2(0, 0));
    EXPECT_EQ(XmlInfo::ParseVector3(Absent()), Vector3(0, 0, 0));
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(XmlInfo::ParseRect(Absent()), (Rect{0, 0, 0, 0}));
    EXPECT_TRUE(XmlInfo::ParseListInt(Absent()).empty());
}

// Blanks around the number and one sign are accepted. 2147483647 is the largest 32-bit int, so the
// next number must throw instead of wrapping round.
TEST_F(XmlValueTest, ParseInt) {
    ExpectCases<int>(XmlInfo::ParseInt, {{"42", 42},
                                         {" -12 ", -12},
                                         {"+7", 7},
                                         {"\t9\n", 9},
                                         {"2147483647", 2147483647},
                                         {"2147483648", std::nullopt},
                                         {"1.5", std::nullopt},
                                         {"12a", std::nullopt},
                                         {"+-1", std::nullopt},
                                         {"+", std::nullopt},
                                         {"", std::nullopt},
                                         {"1 2", std::nullopt}});
}

// "1,5" must fail even on a device whose locale writes decimals with a comma. "1e99" is a
// well-formed number but lies beyond a float's range of about 3.4e38.
TEST_F(XmlValueTest, ParseFloatUsesTheDecimalPointOnEveryDevice) {
    ExpectCases<float>(XmlInfo::ParseFloat, {{"1.5", 1.5f},
                                             {" -2.5e1 ", -25.f},
                                             {".5", .5f},
                                             {"+3", 3.f},
                                             {"1,5", std::nullopt},
                                             {"1.5.", std::nullopt},
                                             {"nan", std::nullopt},
                                             {"1e99", std::nullopt},
                                             {"abc", std::nullopt},
                                             {"", std::nullopt}});
}

TEST_F(XmlValueTest, ParseBoolTakesAnyLetterCaseOnly) {
    ExpectCases<bool>(XmlInfo::ParseBool, {{"True", true},
                                           {"TRUE", true},
                                           {"tRuE", true},
                                           {"  false \r\n", false},
                                           {"FALSE", false},
                                           {"1", std::nullopt},
                                           {"0", std::nullopt},
                                           {"yes", std::nullopt},
                                           {"truex", std::nullopt},
                                           {"", std::nullopt}});
}

TEST_F(XmlValueTest, ParseStringKeepsTheTextAsItIs) {
    EXPECT_EQ(XmlInfo::ParseString(Attr(" a, b ")), " a, b ");
}

TEST_F(XmlValueTest, VectorsTakeTheRestUnsplitAsTheLastPiece) {
    // The lambda lets ExpectCases call with the attribute alone, although ParseVector2 can also
    // take separators.
    auto v2 = [](const pugi::xml_attribute& a) { return XmlInfo::ParseVector2(a); };
    // A run of separators counts as one and missing pieces stay 0, so "5" gives (5, 0). The last
    // piece is whatever remains: "1, 2, 3" splits into "1" and "2, 3", and the second is not a
    // number.
    ExpectCases<Vector2>(v2, {{"3 4", Vector2(3, 4)},
                              {"3,4", Vector2(3, 4)},
                              {" 3 ,, 4 ", Vector2(3, 4)},
                              {"5", Vector2(5, 0)},
                              {"3,", Vector2(3, 0)},
                              {"", Vector2(0, 0)},
                              {"1, 2, 3", std::nullopt},
                              {"1 x", std::nullopt}});
    auto v3 = [](const pugi::xml_attribute& a) { return XmlInfo::ParseVector3(a); };
    ExpectCases<Vector3>(v3, {{"1 2", Vector3(1, 2, 0)},
                              {"1,,2  3", Vector3(1, 2, 3)},
                              {"-1.5 0 2e1", Vector3(-1.5f, 0, 20)},
                              {"1 2 3 4", std::nullopt}});
    auto rect = [](const pugi::xml_attribute& a) { return XmlInfo::ParseRect(a); };
    ExpectCases<Rect>(
        rect,
        {{"1 2 3 4", Rect{1, 2, 3, 4}}, {"1,2", Rect{1, 2, 0, 0}}, {"1 2 3 4 5", std::nullopt}});
}

TEST_F(XmlValueTest, CustomSeparators) {
    auto semicolon = [](const pugi::xml_attribute& a) { return XmlInfo::ParseVector2(a, {";"}); };
    // Given separators replace the usual ones, so "1 2" stays in one piece and fails as a number.
    ExpectCases<Vector2>(semicolon, {{"1;2", Vector2(1, 2)}, {"1 2", std::nullopt}});
    auto multiChar = [](const pugi::xml_attribute& a) {
        return XmlInfo::ParseVector3(a, {"--", "|"});
    };
    // In "--1----2" the leading separator and the doubled one in the middle yield no pieces, which
    // leaves 1 and 2, with 0 for the third.
    ExpectCases<Vector3>(multiChar, {{"1--2|3", Vector3(1, 2, 3)}, {"--1----2", Vector3(1, 2, 0)}});
    // An empty separator never matches (it would cut everywhere).
    auto none = [](const pugi::xml_attribute& a) { return XmlInfo::ParseVector2(a, {""}); };
    ExpectCases<Vector2>(none, {{"12", Vector2(12, 0)}, {"1 2", std::nullopt}});
}

TEST_F(XmlValueTest, ParseListIntHasNoLimit) {
    auto list = [](const pugi::xml_attribute& a) { return XmlInfo::ParseListInt(a); };
    using List = std::vector<int>;
    // With no fixed count there is no unsplit last piece: every number becomes an item. A text of
    // separators alone gives an empty list, not an error.
    ExpectCases<List>(list, {{",,7,, 8", List{7, 8}},
                             {"1, 2,3", List{1, 2, 3}},
                             {"1 2 3 4 5 6", List{1, 2, 3, 4, 5, 6}},
                             {"", List{}},
                             {" , ", List{}},
                             {"1 x", std::nullopt},
                             {"1.5", std::nullopt}});
    auto tabs = [](const pugi::xml_attribute& a) { return XmlInfo::ParseListInt(a, {"\t"}); };
    ExpectCases<List>(tabs, {{"4\t\t5", List{4, 5}}});
}

TEST_F(XmlValueTest, FormatErrorNamesTheAttributeAndItsText) {
    try {
        // text() keeps the whole attribute value, while the message also quotes the piece that
        // failed, here the unsplit rest "2, 3".
        XmlInfo::ParseVector2(Attr("1, 2, 3"));
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.attribute(), "v");
        EXPECT_EQ(e.text(), "1, 2, 3");
        EXPECT_STREQ(e.what(), "attribute 'v' value '1, 2, 3': '2, 3' is not a valid number");
    }
}

class XmlInfoTest : public testing::Test {
protected:
    // Makes short names such as "item" resolve in the test data instead of the shipped resources.
    void SetUp() override { Resources::SetRoots({CURBSIDE_TEST_DATA_DIR "/localisation"}); }
};

TEST_F(XmlInfoTest, ItemReadsItsAttributesFromAResource) {
    ItemInfo item("item");
    EXPECT_EQ(item.x(), 3);
    EXPECT_EQ(item.y(), -4);
    EXPECT_EQ(item.level(), 7);
    EXPECT_EQ(item.rows(), 2);
    EXPECT_EQ(item.cols(), 5);
}

TEST_F(XmlInfoTest, ItemFromDocumentAndFromElement) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<grid><item x='1' cols='9'/></grid>"));
    ItemInfo fromDoc(&doc);  // the root element <grid> has none of the attributes
    EXPECT_EQ(fromDoc.x(), 0);
    ItemInfo fromElement;
    // Parse reads the attributes of the very element it is given, whereas the document constructor
    // above starts at the root element.
    fromElement.Parse(doc.child("grid").child("item"));
    EXPECT_EQ(fromElement.x(), 1);
    EXPECT_EQ(fromElement.y(), 0);
    EXPECT_EQ(fromElement.cols(), 9);
    // The cast says which constructor is meant, since ItemInfo also takes a path. A null document
    // leaves the values at 0.
    ItemInfo none(static_cast<const pugi::xml_document*>(nullptr));
    EXPECT_EQ(none.level(), 0);
}

TEST_F(XmlInfoTest, MissingAndEmptyPaths) {
    // The sink must exist before the items are made, because their constructors do the logging.
    LogSink sink;
    ItemInfo empty("");
    // An empty path counts as "nothing to load" and stays silent; a name that cannot be found is
    // logged once and leaves zero values.
    EXPECT_TRUE(sink.Lines().empty());
    ItemInfo missing("no_such_item");
    EXPECT_EQ(sink.Count("Asset no_such_item not found!"), 1);
    EXPECT_EQ(missing.x(), 0);
    XmlInfo base("no_such_info");
    EXPECT_EQ(sink.Count("Asset no_such_info not found!"), 1);
}

TEST_F(XmlInfoTest, MalformedXmlRaisesTheReadersErrorWithItsOffset) {
    try {
        ItemInfo item("broken");
        FAIL() << "no error";
    } catch (const XmlParseError& e) {
        EXPECT_GT(e.offset(), 0);
        EXPECT_FALSE(e.description().empty());
        // The message must name the resource, so that a broken file can be found from the log
        // alone.
        EXPECT_NE(std::string(e.what()).find("broken: XML error at offset "), std::string::npos);
    }
    // The base class raises the same error by itself, without a derived class's parsing.
    EXPECT_THROW(XmlInfo("broken"), XmlParseError);
}

TEST_F(XmlInfoTest, BadValueInAResourceRaisesFormatError) {
    try {
        ItemInfo item("bad_value");
        FAIL() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.attribute(), "y");
        EXPECT_EQ(e.text(), "two");
        // A value read from a resource has the resource's name in front of the message; the
        // directly parsed attribute above had none.
        EXPECT_STREQ(e.what(), "bad_value: attribute 'y' value 'two': not a valid integer");
    }
}

}  // namespace
}  // namespace cs
