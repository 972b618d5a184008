#include "TGridLayout.h"

#include <gtest/gtest.h>

#include <ostream>

std::ostream& operator<<(std::ostream& Out, const TGridCell& C);
std::ostream& operator<<(std::ostream& Out, const TGridCell& C)
{
    return Out << "(" << C.Col << "," << C.Row << ")";
}
std::ostream& operator<<(std::ostream& Out, const TRect& R);
std::ostream& operator<<(std::ostream& Out, const TRect& R)
{
    return Out << "[" << R.Left << "," << R.Top << " - " << R.Right << "," << R.Bottom << ")";
}

namespace {

// The program's grids: all 11 x 11 cells in sight with room to spare.
constexpr int FullWidth = 353;
constexpr int FullHeight = 248;
// Room for the headers and three data cells each way, inside the frame.
constexpr int SmallWidth = 4 + 4 * 31;
constexpr int SmallHeight = 4 + 4 * 21;

TEST(TGridLayout, CellsFollowTheFrameInStepsOfCellAndLine)
{
    const TGridLayout Layout(FullWidth, FullHeight);
    EXPECT_EQ(Layout.CellRect({ 0, 0 }), (TRect{ 2, 2, 32, 22 }));
    EXPECT_EQ(Layout.CellRect({ 1, 0 }), (TRect{ 33, 2, 63, 22 }));
    EXPECT_EQ(Layout.CellRect({ 0, 1 }), (TRect{ 2, 23, 32, 43 }));
    EXPECT_EQ(Layout.CellRect({ 10, 10 }), (TRect{ 312, 212, 342, 232 }));
    // Outside the table there is no cell.
    for (const TGridCell Outside : { TGridCell{ -1, 0 }, TGridCell{ 0, -1 }, TGridCell{ 11, 3 }, TGridCell{ 3, 11 } })
        EXPECT_EQ(Layout.CellRect(Outside), TRect{}) << Outside;
}

TEST(TGridLayout, HitTestingFindsTheCellOfEveryPixelAndNoneOnLinesOrFrame)
{
    const TGridLayout Layout(FullWidth, FullHeight);
    for (int C = 0; C < TGridLayout::ColCount; ++C)
        for (int R = 0; R < TGridLayout::RowCount; ++R) {
            const TRect Rect = Layout.CellRect({ C, R });
            // Corners inside the cell.
            EXPECT_EQ(Layout.CellAt(Rect.Left, Rect.Top), (TGridCell{ C, R }));
            EXPECT_EQ(Layout.CellAt(Rect.Right - 1, Rect.Bottom - 1), (TGridCell{ C, R }));
            // The grid lines right of and below it.
            EXPECT_FALSE(Layout.CellAt(Rect.Right, Rect.Top)) << C << "," << R;
            EXPECT_FALSE(Layout.CellAt(Rect.Left, Rect.Bottom)) << C << "," << R;
        }
    EXPECT_FALSE(Layout.CellAt(1, 1));
    EXPECT_FALSE(Layout.CellAt(FullWidth - 1, FullHeight - 1));
}

TEST(TGridLayout, ScrollingMovesAsLittleAsItMustAndNeverTheHeaders)
{
    struct Case {
        TGridCell From; // the first data cell in sight before
        TGridCell Cell; // the cell to bring in sight
        TGridCell To;
    };
    const Case Cases[] = {
        { { 1, 1 }, { 3, 3 }, { 1, 1 } }, // already in sight
        { { 1, 1 }, { 4, 1 }, { 2, 1 } }, // one column beyond the right edge
        { { 1, 1 }, { 9, 10 }, { 7, 8 } }, // far: the cell becomes the last in sight
        { { 7, 8 }, { 7, 2 }, { 7, 2 } }, // above: the cell becomes the first in sight
        { { 7, 8 }, { 6, 9 }, { 6, 8 } },
        { { 7, 8 }, { 0, 0 }, { 7, 8 } }, // a header cell is always in sight
        { { 7, 8 }, { 10, 0 }, { 8, 8 } },
    };
    for (const Case& C : Cases)
        EXPECT_EQ(TGridLayout(SmallWidth, SmallHeight, C.From).FirstInSightFor(C.Cell), C.To)
            << C.Cell << " from " << C.From;
    // In the program's grids everything is in sight: nothing ever scrolls.
    EXPECT_EQ(TGridLayout(FullWidth, FullHeight).FirstInSightFor({ 10, 10 }), (TGridCell{ 1, 1 }));
}

TEST(TGridLayout, ScrolledCellsLeaveTheirPlaceToTheNextAndHeadersStay)
{
    const TGridLayout Layout(SmallWidth, SmallHeight, { 7, 8 });
    EXPECT_EQ(Layout.CellRect({ 7, 8 }), (TRect{ 33, 23, 63, 43 }));
    EXPECT_EQ(Layout.CellRect({ 9, 10 }), (TRect{ 95, 65, 125, 85 }));
    EXPECT_EQ(Layout.CellRect({ 6, 8 }), TRect{});
    EXPECT_EQ(Layout.CellRect({ 7, 7 }), TRect{});
    EXPECT_EQ(Layout.CellRect({ 1, 1 }), TRect{});
    EXPECT_EQ(Layout.CellRect({ 0, 0 }), (TRect{ 2, 2, 32, 22 }));
    EXPECT_EQ(Layout.CellRect({ 8, 0 }), (TRect{ 64, 2, 94, 22 }));
    EXPECT_EQ(Layout.CellRect({ 0, 9 }), (TRect{ 2, 44, 32, 64 }));
    // Hit-testing agrees: the first data cell in sight sits right of the header column.
    EXPECT_EQ(Layout.CellAt(40, 30), (TGridCell{ 7, 8 }));
}

TEST(TGridLayout, ACellCutByTheEdgeIsShownWholeAndOneBeyondItIsNot)
{
    // One pixel short of three whole data columns: the third is cut, and a page is two rows.
    const TGridLayout Layout(SmallWidth - 1, SmallHeight - 1);
    EXPECT_EQ(Layout.CellRect({ 3, 1 }), (TRect{ 95, 23, 125, 43 }));
    EXPECT_EQ(Layout.CellRect({ 4, 1 }), TRect{});
    EXPECT_EQ(Layout.DataRowsInSight(), 2);
    EXPECT_EQ(Layout.FirstInSightFor({ 3, 3 }), (TGridCell{ 2, 2 }));
    // A grid too small for any data cell still scrolls the current one to the first place.
    EXPECT_EQ(TGridLayout(10, 10).DataRowsInSight(), 1);
    EXPECT_EQ(TGridLayout(10, 10).FirstInSightFor({ 5, 6 }), (TGridCell{ 5, 6 }));
}

} // namespace
