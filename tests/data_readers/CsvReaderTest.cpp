/*
 * Checks the splitting of translation tables into rows and cells, first on plain strings through
 * SplitCsvTable and then through CSVReader, which loads a resource and keeps both its text and its
 * rows. The reader tests depend on the resource roots the fixture sets before a reader is
 * constructed.
 */
#include <gtest/gtest.h>

#include "data/CSVReader.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {

// The name also becomes the suffix of the generated test's name, so it must be unique and hold
// only letters, digits and underscores.
struct SplitCase {
    const char* name;
    std::string text;
    CsvTable rows;
};
// GoogleTest finds this overload by argument lookup and prints the name in place of the raw
// structure.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(CsvSplitTest, SplitsRowsAtCommasAndCellsAtTabs) {
    EXPECT_EQ(SplitCsvTable(GetParam().text), GetParam().rows);
}

// The carriage return rule traced: in "k\tx\r\nk2\ty" the tabs give k, x\r\nk2 and y, and the
// middle cell is cut to x, so k2 is lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvSplitTest,
    testing::Values(SplitCase{"TwoRows", "a\tb,c\td", {{"a", "b"}, {"c", "d"}}},
                    SplitCase{
                        "CommaAfterLineBreak", "k\tx\r\n,k2\ty\r\n", {{"k", "x"}, {"k2", "y"}}},
                    // Without a comma the line break does not end the row, and the
                    // carriage return cuts the rest of that cell away.
                    SplitCase{"LineBreakWithoutComma", "k\tx\r\nk2\ty", {{"k", "x", "y"}}},
                    SplitCase{"EmptyText", "", {{""}}},
                    SplitCase{"TrailingCommaGivesEmptyRow", "a,", {{"a"}, {""}}},
                    SplitCase{"EmptyCellsKept", "\t\ta\t", {{"", "", "a", ""}}},
                    // A comma before the line break leaves the line feed in the next key.
                    SplitCase{"CommaBeforeLineBreak", "a\tb,\nc\td", {{"a", "b"}, {"\nc", "d"}}},
                    SplitCase{"NoQuoting", "\"a,b\"", {{"\"a"}, {"b\""}}},
                    SplitCase{"LoneCarriageReturnCell", "\r\tx\ry", {{"", "x"}}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

class CsvReaderTest : public testing::Test {
protected:
    void SetUp() override { Resources::SetRoots({CURBSIDE_TEST_DATA_DIR "/localisation"}); }
};

TEST_F(CsvReaderTest, ReadsResourceAndKeepsItsText) {
    CSVReader reader("table");
    ASSERT_NE(reader.data(), nullptr);
    EXPECT_EQ(*reader.data(), (CsvTable{{"hello", "bonjour"}, {"bye", "au revoir"}}));
    EXPECT_EQ(reader.text(), "hello\tbonjour\r\n,bye\tau revoir\r\n");
}

// The table is held by a shared pointer, so a caller may keep the rows after the reader is
// destroyed.
TEST_F(CsvReaderTest, RowsOutliveTheReader) {
    std::shared_ptr<const CsvTable> rows;
    {
        CSVReader reader("table");
        rows = reader.data();
    }
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->size(), 2u);
}

TEST_F(CsvReaderTest, MissingResourceGivesNoDataAndNoMessage) {
    // Opened before the reader so that a message from its constructor would be caught.
    LogSink sink;
    CSVReader reader("no_such_table");
    EXPECT_EQ(reader.data(), nullptr);
    EXPECT_TRUE(reader.text().empty());
    EXPECT_TRUE(sink.Lines().empty());
}

}  // namespace
}  // namespace cs
