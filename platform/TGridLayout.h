#pragma once

// Where the cells of the input grid lie for one widget size and one scroll position, computed once for a paint
// or a click. The header row and column stay in place; the data cells behind them scroll so that the cell the
// user works in is in sight. Painting, mouse hit-testing and the editor's place all ask it, so they agree to the
// pixel; it paints nothing.

#include "TCanvas.h"

#include <optional>

struct TGridCell {
    int Col = 0;
    int Row = 0;
    bool operator==(const TGridCell&) const = default;
};

class TGridLayout {
public:
    static constexpr int ColCount = 11;
    static constexpr int RowCount = 11;
    // The header column and row: they carry the numbers of parts and machines and never scroll.
    static constexpr int FixedCols = 1;
    static constexpr int FixedRows = 1;
    static constexpr int ColWidth = 30;
    static constexpr int RowHeight = 20;
    static constexpr int LineWidth = 1;
    // The sunken frame around the cells.
    static constexpr int Border = 2;

    // FirstInSight: the first data column and row in sight, the grid's scroll position.
    TGridLayout(int Width, int Height, const TGridCell& FirstInSight = { FixedCols, FixedRows });

    const TGridCell& FirstInSight() const { return FFirstInSight; }
    // The scroll position that brings the cell in sight with the least scrolling from this one. The header row
    // and column are always in sight.
    TGridCell FirstInSightFor(const TGridCell& Cell) const;
    // How many data rows fit whole, at least one even in a grid too small for it: how far Page Up and Page Down
    // go.
    int DataRowsInSight() const { return FDataRows; }

    // The cell's rectangle without its grid lines (Right and Bottom exclusive); all zero for a cell outside the
    // table or out of sight. A cell cut by the right or bottom edge keeps its full size.
    TRect CellRect(const TGridCell& Cell) const;
    // The cell whose rectangle holds the point, if any.
    std::optional<TGridCell> CellAt(int X, int Y) const;

private:
    int ColumnX(int ACol) const;
    int RowY(int ARow) const;

    int FWidth;
    int FHeight;
    TGridCell FFirstInSight;
    int FDataCols;
    int FDataRows;
};
