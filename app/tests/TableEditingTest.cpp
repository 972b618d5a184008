#include "ProgramFixture.h"

#include <QClipboard>

namespace {

class TableEditingTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Start();
    }
    TStringGrid* Times() const { return Form1->StringGrid1; }
    TStringGrid* Routes() const { return Form1->StringGrid2; }
    static TGridRect At(const TStringGrid* Grid) { return Grid->Selection(); }
    static TGridRect Cell(int C, int R) { return { C, R, C, R }; }
    static TGridRect Column(int C) { return { C, 1, C, 10 }; }
    static TBox Refusal() { return { "Номер станка не может быть больше 10", "Ошибка в исходных данных", 0x30 }; }
};

TEST_F(TableEditingTest, OnlyDigitsCanBeTypedInEitherTable)
{
    // Ctrl+V in the editor with a single value reaches the key filter, which drops it.
    QApplication::clipboard()->setText("77");
    for (TStringGrid* Grid : { Times(), Routes() }) {
        SCOPED_TRACE(Grid->objectName().toStdString());
        ClickCell(Grid, 4, 4);
        Type("12");
        Press(Qt::Key_Return);
        ASSERT_EQ(Grid->Cells(4, 4), "12");

        // Dropped whether the editor is closed (the first one opens it) or open.
        Type(QString::fromUtf8("aZа Ж-+.,/"));
        Press(Qt::Key_Escape);
        Press(Qt::Key_V, Qt::ControlModifier);
        Press(Qt::Key_X, Qt::ControlModifier);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Grid->Cells(4, 4), "12");
        EXPECT_TRUE(Grid->EditorMode());

        // Digits, Backspace and Enter work; Delete still deletes.
        Press(Qt::Key_End);
        Type("345");
        Press(Qt::Key_Backspace);
        EXPECT_EQ(Grid->Cells(4, 4), "1234");
        Press(Qt::Key_Home);
        Press(Qt::Key_Delete);
        EXPECT_EQ(Grid->Cells(4, 4), "234");
        Press(Qt::Key_Return);
        EXPECT_FALSE(Grid->EditorMode());
        Press(Qt::Key_Backspace);
        EXPECT_EQ(Grid->Cells(4, 4), "");
        Type("0099");
        EXPECT_EQ(Grid->Cells(4, 4), "0099");
        Press(Qt::Key_Return);
    }
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(TableEditingTest, ATimeCellMovesTheRouteTableToTheStepOnThatMachine)
{
    Routes()->SetCells(3, 1, "2");
    Routes()->SetCells(3, 3, "5");
    Routes()->SetCells(3, 4, "5");
    Routes()->SetCells(4, 2, "07");
    ClickCell(Times(), 3, 5);
    EXPECT_EQ(At(Routes()), Cell(3, 3)); // row 2 skipped, the first match wins
    EXPECT_EQ(At(Times()), Cell(3, 5));
    ClickCell(Times(), 4, 7);
    EXPECT_EQ(At(Routes()), Cell(4, 2)); // compared as numbers
    // A machine the part never visits highlights its whole route.
    ClickCell(Times(), 3, 9);
    EXPECT_EQ(At(Routes()), Column(3));
    EXPECT_EQ(Routes()->Row(), 10);
    // The same by keyboard.
    Press(Qt::Key_Up, Qt::NoModifier);
    Press(Qt::Key_Up, Qt::NoModifier);
    Press(Qt::Key_Up, Qt::NoModifier);
    Press(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(At(Times()), Cell(3, 5));
    EXPECT_EQ(At(Routes()), Cell(3, 3));
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(TableEditingTest, AMatchAtTheLastRowOfAHighlightedColumnMovesNothing)
{
    Routes()->SetCells(2, 10, "4");
    ClickCell(Times(), 2, 6);
    ASSERT_EQ(At(Routes()), Column(2));
    ClickCell(Times(), 2, 4);
    EXPECT_EQ(At(Routes()), Column(2));
}

TEST_F(TableEditingTest, ARouteCellMovesTheTimeTableToItsMachine)
{
    struct Case {
        const char* Text;
        TGridRect TimeSelection;
    };
    const Case Cases[]
        = { { "7", Cell(5, 7) }, { "10", Cell(5, 10) }, { "", Column(5) }, { "0", Cell(5, 0) }, { "00", Cell(5, 0) } };
    for (const Case& C : Cases) {
        ClickCell(Routes(), 1, 1);
        Routes()->SetCells(5, 2, C.Text);
        ClickCell(Routes(), 5, 2);
        EXPECT_EQ(At(Times()), C.TimeSelection) << C.Text;
        EXPECT_EQ(At(Routes()), Cell(5, 2));
    }
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(TableEditingTest, AMachineAboveTenIsRefusedWhenItsCellIsSelected)
{
    for (const char* Text : { "11", "011", "99" }) {
        Boxes.Boxes.clear();
        // Typed and left: not looked at yet.
        TypeCells(Routes(), { { 6, 3, Text } });
        ClickCell(Routes(), 6, 4);
        EXPECT_TRUE(Boxes.Boxes.empty());
        EXPECT_EQ(Routes()->Cells(6, 3), Text);
        ClickCell(Times(), 1, 1);
        const TGridRect TimesBefore = At(Times());
        ClickCell(Routes(), 6, 3);
        EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Refusal() }) << Text;
        EXPECT_EQ(Routes()->Cells(6, 3), "");
        EXPECT_EQ(At(Routes()), Cell(6, 3));
        EXPECT_EQ(At(Times()), TimesBefore);
    }
    // Afterwards the tables follow each other as usual.
    Routes()->SetCells(6, 5, "2");
    ClickCell(Times(), 6, 2);
    EXPECT_EQ(At(Routes()), Cell(6, 5));
}

TEST_F(TableEditingTest, RouteZeroMakesThePartsHeaderCellCurrent)
{
    Routes()->SetCells(4, 1, "0");
    ClickCell(Routes(), 4, 1);
    EXPECT_EQ(Times()->Col(), 4);
    EXPECT_EQ(Times()->Row(), 0);
    EXPECT_TRUE(Boxes.Boxes.empty());
    const QRect Header = Times()->CellRect(4, 0);
    EXPECT_EQ(Times()->grab().toImage().pixelColor(Header.topLeft() + QPoint(26, 3)),
        Times()->palette().color(QPalette::Highlight));
    // The header number stays whatever is typed.
    ASSERT_TRUE(ShowActive(Form1));
    Times()->setFocus();
    Type("5");
    EXPECT_EQ(Times()->Cells(4, 0), "4");
}

TEST_F(TableEditingTest, ANegativeMachineGivesTheGridErrorAndLeavesItsGuardSet)
{
    ClickCell(Times(), 1, 3);
    const TGridRect RoutesBefore = At(Routes());
    Routes()->SetCells(7, 2, "-3");
    Routes()->SetCells(8, 1, "4");
    ClickCell(Routes(), 7, 2);
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { "Grid index out of range.", "Алгоритм 5", 0x10 } }));
    EXPECT_EQ(At(Routes()), RoutesBefore); // the route table did not move
    EXPECT_EQ(At(Times()), Cell(7, 3)); // the time table had already moved to the column
    // While the route table's guard is stuck, time-table selections move nothing in the route table.
    ClickCell(Times(), 8, 4);
    EXPECT_EQ(At(Routes()), RoutesBefore);
    // A route selection that runs to its end frees it.
    ClickCell(Routes(), 2, 2);
    ClickCell(Times(), 8, 4);
    EXPECT_EQ(At(Routes()), Cell(8, 1));
}

TEST_F(TableEditingTest, ANumberBeyondTheIntRangeGivesTheConversionErrorInEitherDirection)
{
    Routes()->SetCells(2, 1, "99999999999");
    ClickCell(Routes(), 2, 1);
    const TBox Error{ "'99999999999' is not a valid integer value.", "Алгоритм 5", 0x10 };
    EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Error });
    EXPECT_EQ(At(Routes()), Cell(1, 1));

    // From the time table: the scan meets the cell, the time table keeps its cell and the guard sticks.
    // (First a route selection that runs to its end frees the guard the error above left set.)
    Boxes.Boxes.clear();
    ClickCell(Routes(), 4, 4);
    ClickCell(Times(), 3, 3);
    ClickCell(Times(), 2, 6);
    EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Error });
    EXPECT_EQ(At(Times()), Cell(3, 3));
    // Until a time-table selection runs to its end, route cells move nothing and refuse nothing.
    Routes()->SetCells(5, 5, "11");
    Routes()->SetCells(5, 6, "3");
    ClickCell(Routes(), 5, 5);
    ClickCell(Routes(), 5, 6);
    EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Error });
    EXPECT_EQ(Routes()->Cells(5, 5), "11");
    EXPECT_EQ(At(Times()), Cell(3, 3));
    ClickCell(Times(), 4, 4);
    ClickCell(Routes(), 5, 6);
    EXPECT_EQ(At(Times()), Cell(5, 3));
}

} // namespace
