#pragma once

// Lets GoogleTest print a cell table as its non-empty cells instead of raw bytes.

#include "TCellTable.h"

#include <ostream>

inline void PrintTo(const TCellTable& Table, std::ostream* Out)
{
    *Out << "{";
    for (int C = 0; C < TCellTable::Size; ++C)
        for (int R = 0; R < TCellTable::Size; ++R)
            if (!Table.Cells(C, R).empty())
                *Out << " [" << C << "][" << R << "]=\"" << Table.Cells(C, R) << "\"";
    *Out << " }";
}
