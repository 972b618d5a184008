// The grid as a screen reader meets it: a table whose cells are named by their headers, carry their
// texts, and follow the current cell and the highlighted range.

#include "TStringGrid.h"
#include "TStringGridAccessible.h"
#include "TestInput.h"

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class GridAccessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        Grid = new TStringGrid(Window.get());
        Grid->setGeometry(0, 0, 353, 248);
        SetGridHeadings(Grid, "Деталь", "Станок");
        for (int N = 1; N <= 10; ++N) {
            Grid->SetCells(0, N, std::to_string(N));
            Grid->SetCells(N, 0, std::to_string(N));
        }
        ASSERT_TRUE(ShowActive(Window.get()));
        Grid->setFocus();
        Table = QAccessible::queryAccessibleInterface(Grid);
        ASSERT_TRUE(Table);
        ASSERT_TRUE(Table->tableInterface());
    }
    static std::string Name(const QAccessibleInterface* I)
    {
        return I ? I->text(QAccessible::Name).toStdString() : "-";
    }

    std::unique_ptr<QWidget> Window;
    TStringGrid* Grid = nullptr;
    QAccessibleInterface* Table = nullptr;
};

TEST_F(GridAccessibility, CellsAreNamedByTheirHeadersAndCarryTheirTexts)
{
    EXPECT_EQ(Table->role(), QAccessible::Table);
    EXPECT_EQ(Table->tableInterface()->rowCount(), 10);
    EXPECT_EQ(Table->tableInterface()->columnCount(), 10);
    Grid->SetCells(3, 2, "17");
    // Row 1, column 2 of the data: the grid's column 3, row 2.
    QAccessibleInterface* Cell = Table->tableInterface()->cellAt(1, 2);
    ASSERT_TRUE(Cell);
    EXPECT_EQ(Cell->role(), QAccessible::Cell);
    EXPECT_EQ(Name(Cell), "Деталь 3, станок 2");
    EXPECT_EQ(Cell->text(QAccessible::Value), "17");
    EXPECT_EQ(Cell->parent(), Table);
    EXPECT_EQ(Table->child(Table->indexOfChild(Cell)), Cell);
    const QAccessibleTableCellInterface* AsCell = Cell->tableCellInterface();
    ASSERT_TRUE(AsCell);
    EXPECT_EQ(AsCell->rowIndex(), 1);
    EXPECT_EQ(AsCell->columnIndex(), 2);
    ASSERT_EQ(AsCell->columnHeaderCells().size(), 1);
    EXPECT_EQ(Name(AsCell->columnHeaderCells().front()), "Деталь 3");
    EXPECT_EQ(AsCell->columnHeaderCells().front()->role(), QAccessible::ColumnHeader);
    ASSERT_EQ(AsCell->rowHeaderCells().size(), 1);
    EXPECT_EQ(Name(AsCell->rowHeaderCells().front()), "Станок 2");
    EXPECT_EQ(Table->tableInterface()->columnDescription(9), "Деталь 10");
    // The screen reader finds the cell under the pointer, and the same one again.
    EXPECT_EQ(Table->childAt(Cell->rect().center().x(), Cell->rect().center().y()), Cell);
    EXPECT_EQ(Table->tableInterface()->cellAt(1, 2), Cell);
    EXPECT_EQ(Table->tableInterface()->cellAt(10, 0), nullptr);
}

TEST_F(GridAccessibility, TheNumberTheGridAnnouncesAMoveByIsTheCellsPlaceInTheTable)
{
    // A screen reader told "focus on child N" of the grid must find the current cell there, headers being no
    // children.
    for (int Col = 1; Col < TStringGrid::ColCount; ++Col)
        for (int Row = 1; Row < TStringGrid::RowCount; ++Row) {
            QAccessibleInterface* Cell = Table->child(TStringGrid::AccessibleIndex(Col, Row));
            ASSERT_EQ(Name(Cell), "Деталь " + std::to_string(Col) + ", станок " + std::to_string(Row));
            ASSERT_EQ(Table->indexOfChild(Cell), TStringGrid::AccessibleIndex(Col, Row));
        }
    for (const auto& [Col, Row] : { std::pair{ 0, 0 }, { 0, 5 }, { 5, 0 } })
        EXPECT_EQ(TStringGrid::AccessibleIndex(Col, Row), -1);
}

TEST_F(GridAccessibility, TheCurrentCellIsTheFocusAndTheHighlightTheSelection)
{
    // (The offscreen platform runs no screen reader, so the announcement of each move is not seen here.)
    Grid->SetCol(4);
    Grid->SetRow(7);
    QAccessibleInterface* Focus = Table->focusChild();
    EXPECT_EQ(Name(Focus), "Деталь 4, станок 7");
    EXPECT_TRUE(Focus->state().focused);
    EXPECT_FALSE(Table->tableInterface()->cellAt(0, 0)->state().focused);

    Grid->SetSelection({ 2, 1, 3, 2 });
    std::vector<std::string> Selected;
    for (const QAccessibleInterface* Cell : Table->tableInterface()->selectedCells())
        Selected.push_back(Name(Cell));
    EXPECT_EQ(Selected,
        (std::vector<std::string>{
            "Деталь 2, станок 1", "Деталь 3, станок 1", "Деталь 2, станок 2", "Деталь 3, станок 2" }));
}

} // namespace
