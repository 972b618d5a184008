#pragma once

// Blocks of cells as spreadsheets put them on the clipboard: rows of tab-separated values, one row a line.
// Reading and writing the text, and checking where a block may land, are decided here on plain values; the grid
// and its window carry them out. What a fault means to the user is the window's to say.

#include "TCellTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rows of values, each value trimmed of blanks; rows may differ in length.
using TTextBlock = std::vector<std::vector<std::string>>;

// Lines end with CR LF, LF or CR alike; a line end at the very end of the text starts no further row, so text
// copied from a spreadsheet, which ends its last row with a line end, gives as many rows as were copied. An
// empty text is no row at all.
TTextBlock ParseTextBlock(std::string_view Text);

// The cells Left..Right x Top..Bottom of Table, rows ended with LF, values separated by tabs.
std::string FormatTextBlock(const TCellTable& Table, int Left, int Top, int Right, int Bottom);

enum class TPasteFaultKind {
    PastTheEdge, // the block runs past the last row or column of the table
    NotDigits, // a value that is not digits only
    AboveLimit, // a number above the limit
};

// The first cell, row by row, that stops the block from landing with its top-left at (Col, Row).
struct TPasteFault {
    int Col = 0;
    int Row = 0;
    TPasteFaultKind Kind = TPasteFaultKind::NotDigits;
    bool operator==(const TPasteFault&) const = default;
};

// Checks a whole block before any of it is written, so that a paste is all or nothing. An empty value is
// always fine (it empties its cell); any other must be digits only and, when Limit is given, no greater than it.
std::optional<TPasteFault> FindPasteFault(const TTextBlock& Block, int Col, int Row, std::optional<int> Limit);
