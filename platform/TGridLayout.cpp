#include "TGridLayout.h"

#include <algorithm>

namespace {
constexpr int ColStep = TGridLayout::ColWidth + TGridLayout::LineWidth;
constexpr int RowStep = TGridLayout::RowHeight + TGridLayout::LineWidth;

// How many whole steps fit into Free pixels, but at least one: a cell the user moves to is always shown, even in
// a grid too small to hold it.
int WholeSteps(int Free, int Step)
{
    return std::max(1, Free / Step);
}

// The first of Count places in sight, moved as little as possible so that Place is among them.
int ScrolledFor(int Place, int First, int Count)
{
    if (Place < First)
        return Place;
    if (Place >= First + Count)
        return Place - Count + 1;
    return First;
}
} // namespace

TGridLayout::TGridLayout(int Width, int Height, const TGridCell& FirstInSight)
    : FWidth(Width)
    , FHeight(Height)
    , FFirstInSight(FirstInSight)
    , FDataCols(WholeSteps(Width - 2 * Border - FixedCols * ColStep, ColStep))
    , FDataRows(WholeSteps(Height - 2 * Border - FixedRows * RowStep, RowStep))
{ }

TGridCell TGridLayout::FirstInSightFor(const TGridCell& Cell) const
{
    TGridCell First = FFirstInSight;
    if (Cell.Col >= FixedCols)
        First.Col = ScrolledFor(Cell.Col, First.Col, FDataCols);
    if (Cell.Row >= FixedRows)
        First.Row = ScrolledFor(Cell.Row, First.Row, FDataRows);
    return First;
}

int TGridLayout::ColumnX(int ACol) const
{
    if (ACol < FixedCols)
        return Border + ACol * ColStep;
    if (ACol < FFirstInSight.Col)
        return -1;
    return Border + (FixedCols + ACol - FFirstInSight.Col) * ColStep;
}

int TGridLayout::RowY(int ARow) const
{
    if (ARow < FixedRows)
        return Border + ARow * RowStep;
    if (ARow < FFirstInSight.Row)
        return -1;
    return Border + (FixedRows + ARow - FFirstInSight.Row) * RowStep;
}

TRect TGridLayout::CellRect(const TGridCell& Cell) const
{
    if (Cell.Col < 0 || Cell.Col >= ColCount || Cell.Row < 0 || Cell.Row >= RowCount)
        return {};
    const int X = ColumnX(Cell.Col);
    const int Y = RowY(Cell.Row);
    if (X < 0 || Y < 0 || X >= FWidth - Border || Y >= FHeight - Border)
        return {};
    return { X, Y, X + ColWidth, Y + RowHeight };
}

std::optional<TGridCell> TGridLayout::CellAt(int X, int Y) const
{
    for (int C = 0; C < ColCount; ++C)
        for (int R = 0; R < RowCount; ++R) {
            const TRect Rect = CellRect({ C, R });
            if (X >= Rect.Left && X < Rect.Right && Y >= Rect.Top && Y < Rect.Bottom)
                return TGridCell{ C, R };
        }
    return std::nullopt;
}
