/*
 * Exercises the string grid as its users and the program do: moves by key, mouse and call, range
 * selection, the in-place editor, the character filter, pasting, scrolling and drawing. The
 * fixture's OnSelectCell handler records a move before it may refuse it or throw, so tests compare
 * both the order of events and the state left behind. Typed characters pass OnKeyPress as single
 * bytes on their way to a cell, and the tests that care install a filter there. Many tests rely on
 * the grid starting at column 1, row 1 with the focus.
 */
#include "TStringGrid.h"
#include "TBoxRecorder.h"
#include "TestInput.h"

#include <QClipboard>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Found by the test printer next to TGridRect itself.
std::ostream& operator<<(std::ostream& Out, const TGridRect& R);
std::ostream& operator<<(std::ostream& Out, const TGridRect& R)
{
    return Out << "[" << R.Left << "," << R.Top << " - " << R.Right << "," << R.Bottom << "]";
}

namespace {

// What one OnSelectCell call saw: { 4, 3, 3, 3 } is a move to column 4, row 3, asked while column
// 3, row 3 was still current.
struct TMove {
    int Col, Row; // the cell about to become current
    int FromCol, FromRow; // the current cell while the handler runs
    bool operator==(const TMove&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TMove& M)
{
    return Out << "(" << M.Col << "," << M.Row << ") from (" << M.FromCol << "," << M.FromRow << ")";
}

// A grid the size of the program's tables in a window of its own, next to a line edit that takes
// the focus when Tab leaves the grid; every selection and every key press is recorded.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        Grid = new TStringGrid(Window.get());
        // A cell takes 31 x 21 pixels with its line and the frame takes 4, so 11 columns and 11
        // rows need 345 x 235 and nothing has to scroll.
        Grid->setGeometry(10, 10, 353, 248);
        Next = new QLineEdit(Window.get());
        Next->setGeometry(10, 270, 100, 20);
        Grid->OnSelectCell = [this](TObject*, int ACol, int ARow, bool& CanSelect) {
            // Recorded before the refusal or the error below, so a stopped move shows up in the
            // list as well.
            Moves.push_back({ ACol, ARow, Grid->Col(), Grid->Row() });
            if (RefuseMoves)
                CanSelect = false;
            if (RaiseOnMove)
                throw EInvalidGridOperation("Grid index out of range");
        };
        ASSERT_TRUE(ShowActive(Window.get()));
        Grid->setFocus();
    }

    // Meaningful for cells in sight: one that is scrolled away has an empty rectangle and cannot
    // be clicked through it.
    QPoint Centre(int ACol, int ARow) const { return Grid->CellRect(ACol, ARow).center(); }
    void Click(int ACol, int ARow, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        QTest::mouseClick(Grid, Qt::LeftButton, Mods, Centre(ACol, ARow));
    }
    // Searches the grid's own children, so the line edit beside the grid is not mistaken for the
    // editor.
    QLineEdit* Editor() const { return Grid->findChild<QLineEdit*>(); }
    // Lets only digits and control codes up to 16 through, as the program's tables do.
    void FilterDigits()
    {
        Grid->OnKeyPress = [this](TObject*, char& Key) {
            // Where char is signed, a Cyrillic code such as 0xE0 would be -32 and slip through the
            // filter below as a code up to 16.
            const auto Code = static_cast<unsigned char>(Key);
            Keys.push_back(Code);
            // Setting the key to 0 drops the character.
            if (!(Code <= 16 || (Code >= '0' && Code <= '9')))
                Key = 0;
        };
    }

    TBoxRecorder Boxes;
    std::unique_ptr<QWidget> Window;
    TStringGrid* Grid = nullptr;
    QLineEdit* Next = nullptr;
    std::vector<TMove> Moves;
    std::vector<int> Keys;
    bool RefuseMoves = false;
    bool RaiseOnMove = false;
};

TEST_F(GridTest, StartsAtTheFirstDataCellWithEmptyCellsAndAllCellsInSight)
{
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 1, 1, 1, 1 }));
    EXPECT_EQ(Grid->Cells(4, 4), "");
    // Row 11 lies one past the last row, yet reading it gives an empty text and no error.
    EXPECT_EQ(Grid->Cells(4, 11), "");
    for (int C = 0; C < TStringGrid::ColCount; ++C)
        for (int R = 0; R < TStringGrid::RowCount; ++R)
            EXPECT_FALSE(Grid->CellRect(C, R).isEmpty()) << C << "," << R;
    EXPECT_EQ(Grid->CellRect(1, 1).size(), QSize(30, 20));
}

TEST_F(GridTest, ProgramMovesCheckTheRangeBeforeAnythingChanges)
{
    Grid->SetSelection({ 2, 3, 4, 5 });
    // Just below the range, just past its end of 10, and far outside.
    for (const int Bad : { -1, 11, 100 }) {
        try {
            Grid->SetCol(Bad);
            ADD_FAILURE() << "no error for column " << Bad;
        } catch (const EInvalidGridOperation& E) {
            EXPECT_EQ(E.Message(), "Grid index out of range");
        }
        EXPECT_THROW(Grid->SetRow(Bad), EInvalidGridOperation);
    }
    EXPECT_TRUE(Moves.empty());
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 2, 3, 4, 5 }));

    // The same value is no move at all, not even an event.
    Grid->SetCol(4);
    // Column 4 and row 5 are current already, as SetSelection makes the bottom right corner of its
    // range the current cell.
    Grid->SetRow(5);
    EXPECT_TRUE(Moves.empty());
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 2, 3, 4, 5 }));
}

TEST_F(GridTest, HandlerSeesTheTargetBeforeTheMoveAndTheMoveCollapsesTheSelection)
{
    Grid->SetSelection({ 1, 1, 3, 4 });
    Grid->SetCol(7);
    Grid->SetRow(0);
    // SetCol keeps row 4 and asks for (7,4) while (3,4) is current; SetRow then starts from column
    // 7. Row 0 is a header row, which the program may enter though the arrow keys may not.
    EXPECT_EQ(Moves, (std::vector<TMove>{ { 7, 4, 3, 4 }, { 7, 0, 7, 4 } }));
    EXPECT_EQ(Grid->Col(), 7);
    EXPECT_EQ(Grid->Row(), 0);
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 7, 0, 7, 0 }));
}

TEST_F(GridTest, HandlerStopsAMoveByRefusingOrRaising)
{
    RefuseMoves = true;
    // A refusal is silent: the call returns normally and the row stays at 1.
    Grid->SetRow(6);
    EXPECT_EQ(Grid->Row(), 1);

    RefuseMoves = false;
    RaiseOnMove = true;
    // An error raised during a move made by the program reaches the caller and shows no box.
    EXPECT_THROW(Grid->SetCol(6), EInvalidGridOperation);
    EXPECT_EQ(Grid->Col(), 1);

    // A user's move that the handler stops by an error is reported, and the grid stays where it was.
    Click(5, 5);
    Press(Qt::Key_Down);
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Boxes.Boxes,
        (std::vector<TBox>{
            { "Grid index out of range.", "Алгоритм 5", 0x10 }, { "Grid index out of range.", "Алгоритм 5", 0x10 } }));
}

TEST_F(GridTest, SettingTheSelectionFiresNothingAndChecksNothing)
{
    Grid->SetSelection({ 3, 1, 3, 10 });
    EXPECT_TRUE(Moves.empty());
    EXPECT_EQ(Grid->Col(), 3);
    EXPECT_EQ(Grid->Row(), 10);
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 3, 1, 3, 10 }));
}

TEST_F(GridTest, KeysMoveTheCurrentCellAndShiftExtendsTheRange)
{
    // The start cell is also the fixed corner of a Shift range. Shift+Left from (3,3) makes column
    // 2 current and the range columns 2 to 3, so the current cell may be at either end.
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int StartCol, StartRow;
        int Col, Row;
        TGridRect Selection;
    };
    const Case Cases[] = {
        { Qt::Key_Down, Qt::NoModifier, 3, 3, 3, 4, { 3, 4, 3, 4 } },
        { Qt::Key_Up, Qt::NoModifier, 3, 3, 3, 2, { 3, 2, 3, 2 } },
        { Qt::Key_Right, Qt::NoModifier, 3, 3, 4, 3, { 4, 3, 4, 3 } },
        { Qt::Key_Left, Qt::NoModifier, 3, 3, 2, 3, { 2, 3, 2, 3 } },
        { Qt::Key_Home, Qt::NoModifier, 3, 3, 1, 3, { 1, 3, 1, 3 } },
        { Qt::Key_End, Qt::NoModifier, 3, 3, 10, 3, { 10, 3, 10, 3 } },
        { Qt::Key_Home, Qt::ControlModifier, 3, 3, 1, 1, { 1, 1, 1, 1 } },
        { Qt::Key_End, Qt::ControlModifier, 3, 3, 10, 10, { 10, 10, 10, 10 } },
        { Qt::Key_PageDown, Qt::NoModifier, 3, 3, 3, 10, { 3, 10, 3, 10 } },
        { Qt::Key_PageUp, Qt::NoModifier, 3, 8, 3, 1, { 3, 1, 3, 1 } },
        { Qt::Key_Down, Qt::ShiftModifier, 3, 3, 3, 4, { 3, 3, 3, 4 } },
        { Qt::Key_Left, Qt::ShiftModifier, 3, 3, 2, 3, { 2, 3, 3, 3 } },
        { Qt::Key_End, Qt::ShiftModifier, 3, 3, 10, 3, { 3, 3, 10, 3 } },
        { Qt::Key_PageDown, Qt::ShiftModifier, 3, 3, 3, 10, { 3, 3, 3, 10 } },
    };
    for (const Case& C : Cases) {
        // Places the current cell and the fixed corner together without an event; clearing the
        // list then drops what the previous key recorded.
        Grid->SetSelection({ C.StartCol, C.StartRow, C.StartCol, C.StartRow });
        Moves.clear();
        Press(C.Key, C.Mods);
        SCOPED_TRACE(testing::Message() << "key " << C.Key << " mods " << C.Mods);
        EXPECT_EQ(Grid->Col(), C.Col);
        EXPECT_EQ(Grid->Row(), C.Row);
        EXPECT_EQ(Grid->Selection(), C.Selection);
        // A jump over many cells, such as Ctrl+End, still asks the handler just once, with the
        // final target.
        EXPECT_EQ(Moves, (std::vector<TMove>{ { C.Col, C.Row, C.StartCol, C.StartRow } }));
    }
}

TEST_F(GridTest, KeysStopAtTheDataCellsWithoutAnEvent)
{
    // The starts lie at the edges of the data, 1 and 10, so the key would lead onto a header or
    // out of the grid.
    const std::pair<Qt::Key, TGridRect> Edges[] = { { Qt::Key_Up, { 4, 1, 4, 1 } }, { Qt::Key_Left, { 1, 4, 1, 4 } },
        { Qt::Key_Down, { 4, 10, 4, 10 } }, { Qt::Key_Right, { 10, 4, 10, 4 } } };
    for (const auto& [Key, Start] : Edges) {
        Grid->SetSelection(Start);
        Moves.clear();
        Press(Key);
        EXPECT_TRUE(Moves.empty()) << Key;
        EXPECT_EQ(Grid->Selection(), Start);
    }
}

TEST_F(GridTest, ShiftAndArrowsSelectARangeAndAPlainMoveCollapsesIt)
{
    // The click fixes the corner at (2,2); two steps down and one right make (3,4) current. The
    // plain Up then leaves from that current cell, not from the corner, and arrives at (3,3).
    Click(2, 2);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 2, 2, 3, 4 }));
    Press(Qt::Key_Up);
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 3, 3, 3, 3 }));
}

TEST_F(GridTest, MouseSelectsCellsButNotHeadersAndDoesNotDragARange)
{
    Click(4, 6);
    EXPECT_EQ(Moves, (std::vector<TMove>{ { 4, 6, 1, 1 } }));
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 4, 6, 4, 6 }));

    Click(0, 3);
    Click(5, 0);
    // Still the one move of the first click: a click on a header does not even ask the handler.
    EXPECT_EQ(Moves.size(), 1u);
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 4, 6, 4, 6 }));

    // The press selects (2,2), and passing over other cells with the button held does not extend
    // the range.
    QTest::mousePress(Grid, Qt::LeftButton, {}, Centre(2, 2));
    QTest::mouseMove(Grid, Centre(6, 8));
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, Centre(6, 8));
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 2, 2, 2, 2 }));

    // The fixed corner is the cell selected by the press above.
    Click(5, 4, Qt::ShiftModifier);
    EXPECT_EQ(Grid->Selection(), (TGridRect{ 2, 2, 5, 4 }));
}

TEST_F(GridTest, EveryKindOfMovePassesTheSameHandlerInOrder)
{
    Click(3, 3);
    Press(Qt::Key_Right);
    Grid->SetRow(7);
    Press(Qt::Key_Home);
    Grid->SetCol(9);
    // The second pair of each entry equals the first pair of the entry before, so no move went
    // past the handler.
    EXPECT_EQ(
        Moves, (std::vector<TMove>{ { 3, 3, 1, 1 }, { 4, 3, 3, 3 }, { 4, 7, 4, 3 }, { 1, 7, 4, 7 }, { 9, 7, 1, 7 } }));
}

TEST_F(GridTest, EditorOpensByTypingEnterF2OrASecondClickAndWritesTheCellAtOnce)
{
    Grid->SetCells(2, 2, "15");
    // The grid starts at (1,1), so this click is a move and opens nothing. The next one hits the
    // cell that is current by then and opens the editor.
    Click(2, 2);
    EXPECT_FALSE(Grid->EditorMode());
    Click(2, 2);
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Editor()->text(), "15");
    EXPECT_EQ(FocusWidget(), Editor());
    // Puts the cursor behind the text, so the 7 is appended to 15.
    Press(Qt::Key_End);
    Type("7");
    EXPECT_EQ(Grid->Cells(2, 2), "157"); // in the cell while the editor is still open
    Press(Qt::Key_Return);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(FocusWidget(), Grid);

    // Enter works both ways: it opens the editor on a closed cell and closes an open one.
    Press(Qt::Key_Return);
    EXPECT_TRUE(Grid->EditorMode());
    Press(Qt::Key_Return);
    Press(Qt::Key_F2);
    EXPECT_TRUE(Grid->EditorMode());
    // F2 opens with the whole text selected, so typing at once would replace it.
    EXPECT_EQ(Editor()->selectedText(), "157");
}

TEST_F(GridTest, TypingIntoAClosedCellReplacesItsText)
{
    Grid->SetCells(3, 1, "42");
    Grid->SetCol(3);
    Type("9");
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(3, 1), "9");
    // The editor is open now, so this character is added to the 9 instead of replacing it.
    Type("1");
    EXPECT_EQ(Grid->Cells(3, 1), "91");

    // Backspace on a closed cell empties it the same way.
    Press(Qt::Key_Down);
    Grid->SetCells(3, 2, "88");
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Grid->Cells(3, 2), "");
}

TEST_F(GridTest, DeleteArrowsHomeAndEndWorkInsideTheEditor)
{
    // Home and Delete remove the 1; Right steps past the 2 and Delete removes the 3, leaving 24.
    // End and Left put the cursor between 2 and 4, where Backspace removes the 2.
    Grid->SetCells(1, 1, "1234");
    Press(Qt::Key_F2);
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Grid->Cells(1, 1), "234");
    Press(Qt::Key_Right);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Grid->Cells(1, 1), "24");
    Press(Qt::Key_End);
    Press(Qt::Key_Left);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Grid->Cells(1, 1), "4");
    // Left, Right, Home and End moved the cursor in the text, so the grid saw no move.
    EXPECT_TRUE(Moves.empty());
    EXPECT_TRUE(Grid->EditorMode());

    // Up and down leave the editor for the next cell.
    Press(Qt::Key_Down);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(FocusWidget(), Grid);
}

TEST_F(GridTest, KeyPressSeesEveryCharacterInTheOldCodePageBeforeTheCell)
{
    FilterDigits();
    Grid->SetCells(1, 1, "5");
    struct Case {
        const char* Name;
        std::function<void()> Input;
        // The Cyrillic codes are those of Windows-1251, one byte a letter, where UTF-8 would need
        // two.
        int Code;
        bool OnlyInEditor = false; // on the closed cells the key pastes or copies a block of cells
    };
    const Case Cases[] = {
        { "digit", [] { Type("7"); }, '7' },
        { "Latin a", [] { Type("a"); }, 'a' },
        { "Cyrillic а", [] { Type(QString::fromUtf8("а")); }, 0xE0 },
        { "Cyrillic Я", [] { Type(QString::fromUtf8("Я")); }, 0xDF },
        { "Cyrillic ё", [] { Type(QString::fromUtf8("ё")); }, 0xB8 },
        { "blank", [] { Type(" "); }, ' ' },
        { "minus", [] { Type("-"); }, '-' },
        { "Ctrl+C", [] { Press(Qt::Key_C, Qt::ControlModifier); }, 3, true },
        { "Escape", [] { Press(Qt::Key_Escape); }, 27 },
        { "Backspace", [] { Press(Qt::Key_Backspace); }, 8 },
        { "Enter", [] { Press(Qt::Key_Return); }, 13 },
        { "Ctrl+Enter", [] { Press(Qt::Key_Return, Qt::ControlModifier); }, 10 },
    };
    // Every case but Ctrl+C runs twice, on the closed cell and in the editor. A case may itself
    // open or close the editor, so the wanted state is restored before the next.
    for (const bool Open : { false, true })
        for (const Case& C : Cases) {
            if (C.OnlyInEditor && !Open)
                continue;
            if (Open && !Grid->EditorMode())
                Press(Qt::Key_F2);
            if (!Open && Grid->EditorMode())
                Press(Qt::Key_Return);
            // Cleared after the state is restored, as the Enter that closes the editor is itself
            // recorded as 13.
            Keys.clear();
            C.Input();
            EXPECT_EQ(Keys, std::vector<int>{ C.Code }) << C.Name << (Open ? " in the editor" : "");
        }
    // Keys that type nothing are not characters.
    Keys.clear();
    for (const Qt::Key K : { Qt::Key_Delete, Qt::Key_Left, Qt::Key_F2, Qt::Key_Home, Qt::Key_Shift })
        Press(K);
    EXPECT_TRUE(Keys.empty());
}

TEST_F(GridTest, ADroppedCharacterLeavesTheCellAsItWas)
{
    FilterDigits();
    Grid->SetCells(1, 1, "12");
    Type(QString::fromUtf8("aа -+.,"));
    // Ctrl+V has code 22 and Escape 27, both above the filter's limit of 16, so they are dropped
    // like the characters before them.
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Escape);
    EXPECT_EQ(Grid->Cells(1, 1), "12");
    // The first character opened the editor before the filter dropped it; the text is still whole.
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Editor()->text(), "12");
    Press(Qt::Key_End);
    Type("3");
    EXPECT_EQ(Grid->Cells(1, 1), "123");
}

TEST_F(GridTest, PasteFromTheEditorsMenuIsNotAKeyAndPassesUnfiltered)
{
    FilterDigits();
    QApplication::clipboard()->setText("12a");
    Press(Qt::Key_F2);
    // Changes the editor's text without a key event, so the filter is not asked, yet the cell
    // still follows the text.
    Editor()->paste(); // what the editor's context menu does
    EXPECT_EQ(Grid->Cells(1, 1), "12a");
    EXPECT_TRUE(Keys.empty());
}

TEST_F(GridTest, CtrlVInTheEditorReachesKeyPressWithASingleValueAndHandsABlockToOnPaste)
{
    FilterDigits();
    std::vector<TTextBlock> Pasted;
    // The handler leaves its bool as it found it, and the grid then writes the block into the
    // cells itself.
    Grid->OnPaste = [&](TObject*, const TTextBlock& Block, bool&) { Pasted.push_back(Block); };
    Grid->SetCells(1, 1, "5");
    Press(Qt::Key_F2);
    // A single value: Ctrl+V meets the handler as its code 22, which the digits filter drops.
    QApplication::clipboard()->setText("78");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Keys, (std::vector<int>{ 22 }));
    EXPECT_EQ(Grid->Cells(1, 1), "5");
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_TRUE(Pasted.empty());
    // A block: the editor closes and the block lands at the cell, as Ctrl+V on the cells does.
    Keys.clear();
    // A tab parts columns and a line feed ends a row: one row of two values, with no empty row
    // after it.
    QApplication::clipboard()->setText("1\t2\n");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Keys.empty());
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Pasted, (std::vector<TTextBlock>{ { { "1", "2" } } }));
    EXPECT_EQ(Grid->Cells(1, 1), "1");
    EXPECT_EQ(Grid->Cells(2, 1), "2");
}

TEST_F(GridTest, AHandlerCanReplaceTheTypedCharacter)
{
    Grid->OnKeyPress = [](TObject*, char& Key) {
        if (Key == 'x')
            Key = static_cast<char>(0xE6); // ж
    };
    // The code the handler leaves is turned back into a letter by the same code page, where 0xE6
    // is ж.
    Type("x");
    EXPECT_EQ(Grid->Cells(1, 1), "ж");
}

TEST_F(GridTest, TabLeavesTheGridWhetherTheEditorIsOpenOrNot)
{
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusWidget(), Next);
    Grid->setFocus();
    Type("5");
    ASSERT_TRUE(Grid->EditorMode());
    // Closes the editor with its text kept, and goes to the next widget rather than the next cell,
    // so the column stays 1.
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusWidget(), Next);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "5");
    EXPECT_EQ(Grid->Col(), 1);
}

TEST_F(GridTest, AMoveClosesTheEditor)
{
    Type("5");
    ASSERT_TRUE(Grid->EditorMode());
    Grid->SetRow(4);
    EXPECT_FALSE(Grid->EditorMode());
    // The move gave the keys back to the grid, so this opens the editor anew at (1,4) and leaves
    // the 5 in row 1 alone.
    Type("6");
    Click(6, 6);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "5");
    EXPECT_EQ(Grid->Cells(1, 4), "6");
}

TEST_F(GridTest, AMoveOrAResizeScrollsTheCellIntoView)
{
    // The first data cell in sight sits right of the header column and below the header row.
    const QPoint FirstPlace = Grid->CellRect(1, 1).topLeft();
    Grid->resize(4 + 4 * 31, 4 + 4 * 21); // headers and three data cells each way
    Grid->SetRow(10);
    Grid->SetCol(9);
    // With (9,10) current and three data cells each way in sight, columns 7 to 9 and rows 8 to 10
    // show, so (7,8) takes the first place.
    EXPECT_EQ(Grid->CellRect(7, 8).topLeft(), FirstPlace);
    EXPECT_FALSE(Grid->CellRect(9, 10).isEmpty());
    EXPECT_TRUE(Grid->CellRect(6, 8).isEmpty());
    EXPECT_TRUE(Grid->CellRect(1, 1).isEmpty());
    Grid->SetRow(2);
    // Scrolls up just far enough to make row 2 the first one, and leaves the columns where they
    // were.
    EXPECT_EQ(Grid->CellRect(7, 2).topLeft(), FirstPlace);
    // The header row stays in sight whatever is scrolled.
    Grid->SetRow(0);
    EXPECT_FALSE(Grid->CellRect(9, 0).isEmpty());

    // A grid made smaller brings the current cell back in sight.
    Grid->resize(353, 248);
    Grid->SetRow(10);
    Grid->SetCol(10);
    Grid->resize(4 + 4 * 31, 4 + 4 * 21);
    EXPECT_EQ(Grid->CellRect(8, 8).topLeft(), FirstPlace);
    // A click on the current cell opens the editor, so this also shows that a point is matched to
    // the right cell after scrolling.
    Click(10, 10);
    EXPECT_TRUE(Grid->EditorMode());
}

TEST_F(GridTest, AHeaderCellMadeCurrentIsShownHighlighted)
{
    Grid->SetCells(3, 0, "3");
    // The point lies near the top right corner of the 30 x 20 cell, clear of the digit, so the
    // background is what is read.
    const QColor Header = Grid->grab().toImage().pixelColor(Grid->CellRect(3, 0).topLeft() + QPoint(25, 3));
    Grid->SetRow(0);
    Grid->SetCol(3);
    const QColor Current = Grid->grab().toImage().pixelColor(Grid->CellRect(3, 0).topLeft() + QPoint(25, 3));
    EXPECT_EQ(Header, Grid->palette().color(QPalette::Button));
    EXPECT_EQ(Current, Grid->palette().color(QPalette::Highlight));
    // Typing there changes no header number.
    Type("7");
    EXPECT_EQ(Grid->Cells(3, 0), "3");
    EXPECT_FALSE(Grid->EditorMode());
}

TEST_F(GridTest, AnEditOfTheTableReachesTheOpenEditorEvenWhenItEndsByAnError)
{
    Grid->SetCells(1, 1, "12");
    Press(Qt::Key_F2);
    ASSERT_TRUE(Grid->EditorMode());
    try {
        // The edit ends when Table is destroyed, here as the exception leaves the block. The open
        // editor must have the new text by then, or the next key typed would write the old one
        // back.
        auto Table = Grid->EditTable();
        Table->SetCell(1, 1, "34");
        throw EConvertError("'x' is not a valid integer value");
    } catch (const EConvertError&) { }
    EXPECT_EQ(Editor()->text(), "34");
    // Typing goes on from the new text, not from the one the editor held before.
    Press(Qt::Key_End);
    Type("5");
    EXPECT_EQ(Grid->Cells(1, 1), "345");
}

TEST_F(GridTest, CellsWrittenByProgramShowAndFireNothing)
{
    Grid->SetCells(5, 5, "123");
    // The temporary is destroyed at the end of this statement, so the edit is over before the
    // picture is taken.
    Grid->EditTable()->SetCell(6, 6, "9");
    EXPECT_TRUE(Moves.empty());
    const QImage Shot = Grid->grab().toImage();
    // Tells whether a cell shows text by looking for a dark pixel, below 100 on a scale to 255.
    // The empty cell (7,7) serves as the check that background and lines do not count.
    auto HasInk = [&](int C, int R) {
        const QRect Cell = Grid->CellRect(C, R);
        for (int X = Cell.left(); X <= Cell.right(); ++X)
            for (int Y = Cell.top(); Y <= Cell.bottom(); ++Y)
                if (Shot.pixelColor(X, Y).lightness() < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(HasInk(5, 5));
    EXPECT_TRUE(HasInk(6, 6));
    EXPECT_FALSE(HasInk(7, 7));
}

} // namespace
