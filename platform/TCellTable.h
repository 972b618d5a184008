#pragma once

// The texts of one 11 x 11 input table, addressed as [column][row]. A table holds only texts; what they
// mean (times, routes, header numbers) is decided by its readers.

#include <array>
#include <string>

class TCellTable {
public:
    static constexpr int Size = 11;

    // The text of a cell; "" for a cell never written and for any address outside the table.
    const std::string& Cells(int ACol, int ARow) const;
    // Writes a cell; a write outside the table is dropped, as nothing could ever show or read it.
    void SetCell(int ACol, int ARow, std::string Text);

    bool operator==(const TCellTable&) const = default;

private:
    std::array<std::array<std::string, Size>, Size> FCells;
};
