/*
 * Checks blocks of cells as tab-separated text: read into rows, written from a table, and searched
 * for the first fault before a paste. The parser also feeds the other two tests, so a mistake in
 * it can show there as well.
 */
#include "TextBlock.h"

#include <gtest/gtest.h>

namespace {

TEST(TextBlock, ReadsRowsOfTabSeparatedValuesWhateverTheLineEnds)
{
    struct Case {
        const char* Name;
        std::string Text;
        TTextBlock Block;
    };
    // A line end closes a row instead of separating two, so a single one at the end adds nothing,
    // and CR LF counts once. An empty line is a row with one empty value, whereas an empty text
    // has no rows at all.
    const Case Cases[] = {
        { "one value", "7", { { "7" } } },
        { "CR LF", "1\t2\r\n3\t4\r\n", { { "1", "2" }, { "3", "4" } } },
        { "LF", "1\t2\n3\t4\n", { { "1", "2" }, { "3", "4" } } },
        { "CR", "1\t2\r3\t4\r", { { "1", "2" }, { "3", "4" } } },
        { "no line end at the end", "1\t2\n3\t4", { { "1", "2" }, { "3", "4" } } },
        { "values trimmed", " 1 \t  2\n", { { "1", "2" } } },
        { "empty values kept", "\t5\t\n", { { "", "5", "" } } },
        { "an empty line inside is an empty row", "1\n\n2\n", { { "1" }, { "" }, { "2" } } },
        { "a second line end at the end is an empty row", "1\r\n\r\n", { { "1" }, { "" } } },
        { "CR CR is two line ends", "1\r\r2", { { "1" }, { "" }, { "2" } } },
        { "rows of different lengths", "1\n2\t3\t4\n", { { "1" }, { "2", "3", "4" } } },
        { "nothing", "", {} },
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ParseTextBlock(C.Text), C.Block) << C.Name;
}

TEST(TextBlock, WritesTheCellsAsTheParserReadsThem)
{
    TCellTable Table;
    Table.SetCell(2, 3, "5");
    Table.SetCell(3, 4, "017");
    // The range is first column, first row, last column, last row. Empty cells keep their tabs, so
    // that each value stays in its column.
    EXPECT_EQ(FormatTextBlock(Table, 2, 3, 3, 4), "5\t\n\t017\n");
    EXPECT_EQ(FormatTextBlock(Table, 3, 4, 3, 4), "017\n");

    const TTextBlock Block = ParseTextBlock(FormatTextBlock(Table, 1, 1, 10, 10));
    // Must hold before the loop indexes the rows. The block counts from 0 and the data cells from
    // 1.
    ASSERT_EQ(Block.size(), 10u);
    for (int R = 1; R <= 10; ++R)
        for (int C = 1; C <= 10; ++C)
            EXPECT_EQ(Block[R - 1][C - 1], Table.Cells(C, R)) << C << ", " << R;
}

TEST(TextBlock, APasteIsRefusedAtItsFirstFaultyCellRowByRow)
{
    using enum TPasteFaultKind;
    struct Case {
        const char* Name;
        std::string Text;
        // The cell that takes the first value. Faults are given in table coordinates: from 1, 1
        // the second value of the second row is at 2, 2.
        int Col, Row;
        std::optional<int> Limit;
        std::optional<TPasteFault> Fault;
    };
    // The limit is compared by value, not by length: "0000010" passes a limit of 10, "011" does
    // not, and twenty nines are above it instead of overflowing. An empty value is no fault unless
    // it lies past the edge. In the last case the x at column 10, row 1 is reported before the 99
    // in row 2.
    const Case Cases[] = {
        { "digits", "1\t22\n0033\t\n", 3, 3, std::nullopt, std::nullopt },
        { "to the last cell", "5\t6\n7\t8", 9, 9, 10, std::nullopt },
        { "a sign", "1\t2\n3\t-4", 1, 1, std::nullopt, TPasteFault{ 2, 2, NotDigits } },
        { "a decimal point", "1.5", 4, 2, std::nullopt, TPasteFault{ 4, 2, NotDigits } },
        { "a blank inside", "1 2", 4, 2, std::nullopt, TPasteFault{ 4, 2, NotDigits } },
        { "letters after a good row", "1\nx\t2", 4, 2, std::nullopt, TPasteFault{ 4, 3, NotDigits } },
        { "above the limit", "10\t011", 1, 1, 10, TPasteFault{ 2, 1, AboveLimit } },
        { "far above the limit", "99999999999999999999", 1, 1, 10, TPasteFault{ 1, 1, AboveLimit } },
        { "no limit for times", "99999999999999999999", 1, 1, std::nullopt, std::nullopt },
        { "leading zeros under the limit", "0000010", 1, 1, 10, std::nullopt },
        { "past the last column", "1\t2\t3", 9, 1, std::nullopt, TPasteFault{ 11, 1, PastTheEdge } },
        { "past the last row", "1\n2\n3", 1, 9, std::nullopt, TPasteFault{ 1, 11, PastTheEdge } },
        { "an empty value past the edge", "1\t", 10, 1, std::nullopt, TPasteFault{ 11, 1, PastTheEdge } },
        { "the first fault wins", "1\tx\n99\t1\t1", 9, 1, 10, TPasteFault{ 10, 1, NotDigits } },
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FindPasteFault(ParseTextBlock(C.Text), C.Col, C.Row, C.Limit), C.Fault) << C.Name;
}

} // namespace
