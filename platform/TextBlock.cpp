/*
 * Turns clipboard text into rows of values, turns a rectangle of table cells back into text, and
 * checks a parsed block against the table. ParseTextBlock cuts the text into lines and SplitRow
 * cuts each line at its tabs; FindPasteFault walks such a block and stops at the first fault.
 * Nothing here writes to a table.
 */
#include "TextBlock.h"

#include <algorithm>

namespace {

std::string Trimmed(std::string_view Value)
{
    const auto Blank = [](char C) { return C == ' ' || C == '\t' || C == '\v' || C == '\f'; };
    while (!Value.empty() && Blank(Value.front()))
        Value.remove_prefix(1);
    while (!Value.empty() && Blank(Value.back()))
        Value.remove_suffix(1);
    return std::string(Value);
}

std::vector<std::string> SplitRow(std::string_view Line)
{
    std::vector<std::string> Values;
    // A line with n tabs gives n + 1 values, so an empty line still gives one empty value.
    for (;;) {
        const size_t Tab = Line.find('\t');
        Values.push_back(Trimmed(Line.substr(0, Tab)));
        if (Tab == std::string_view::npos)
            return Values;
        Line.remove_prefix(Tab + 1);
    }
}

bool DigitsOnly(const std::string& Value)
{
    return std::all_of(Value.begin(), Value.end(), [](char C) { return C >= '0' && C <= '9'; });
}

// Compared digit by digit, so that any number of digits is safe.
bool Above(const std::string& Digits, int Limit)
{
    // Leading zeros carry no weight: "007" is compared as "7". For "000" the search finds nothing,
    // min turns that into the full length, and the empty rest is shorter than any bound.
    const size_t First = std::min(Digits.find_first_not_of('0'), Digits.size());
    const std::string Significant = Digits.substr(First);
    const std::string Bound = std::to_string(Limit);
    if (Significant.size() != Bound.size())
        return Significant.size() > Bound.size();
    // At equal length, text order is number order: "12" is above "11".
    return Significant > Bound;
}

} // namespace

TTextBlock ParseTextBlock(std::string_view Text)
{
    TTextBlock Block;
    while (!Text.empty()) {
        const size_t End = Text.find_first_of("\r\n");
        Block.push_back(SplitRow(Text.substr(0, End)));
        if (End == std::string_view::npos)
            break;
        // CR LF is one line end; taken as two, it would add a row between the lines.
        const bool CrLf = Text[End] == '\r' && End + 1 < Text.size() && Text[End + 1] == '\n';
        Text.remove_prefix(End + (CrLf ? 2 : 1));
    }
    return Block;
}

std::string FormatTextBlock(const TCellTable& Table, int Left, int Top, int Right, int Bottom)
{
    std::string Text;
    for (int R = Top; R <= Bottom; ++R) {
        for (int C = Left; C <= Right; ++C) {
            if (C > Left)
                Text += '\t';
            Text += Table.Cells(C, R);
        }
        Text += '\n';
    }
    return Text;
}

std::optional<TPasteFault> FindPasteFault(const TTextBlock& Block, int Col, int Row, std::optional<int> Limit)
{
    for (size_t R = 0; R < Block.size(); ++R) {
        for (size_t C = 0; C < Block[R].size(); ++C) {
            const int AtCol = Col + static_cast<int>(C);
            const int AtRow = Row + static_cast<int>(R);
            const std::string& Value = Block[R][C];
            // Tested before the value, so even an empty value past the edge is a fault: three
            // values from column 9 fail at column 11.
            if (AtCol >= TCellTable::Size || AtRow >= TCellTable::Size)
                return TPasteFault{ AtCol, AtRow, TPasteFaultKind::PastTheEdge };
            if (!DigitsOnly(Value))
                return TPasteFault{ AtCol, AtRow, TPasteFaultKind::NotDigits };
            if (Limit && !Value.empty() && Above(Value, *Limit))
                return TPasteFault{ AtCol, AtRow, TPasteFaultKind::AboveLimit };
        }
    }
    return std::nullopt;
}
