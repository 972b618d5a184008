/*
 * Drives the two tables of the main window with mouse clicks and key presses, then checks what
 * Ctrl+V and Ctrl+C leave in the cells, the selection, the editor and the recorded message boxes.
 * Text travels through the application's clipboard, so a test fills it, by hand or by copying,
 * before it pastes. Whether the cell editor is open decides the path: PasteAt pastes with it
 * closed, while the last two tests click a cell that is already current to open it first. Cells,
 * clipboard and recorded boxes outlive a loop's round, so cases set up again what they depend on.
 */
#include "ProgramFixture.h"

#include <QClipboard>

namespace {

// Blocks of cells pasted from a spreadsheet and copied back to it, on the cells of the real main window.
class PasteAndCopyTest : public ProgramTest {
protected:
    // The base SetUp places the program in its temporary folder, so it must run before Start
    // builds the windows; otherwise the data file would not belong to that folder.
    void SetUp() override
    {
        ProgramTest::SetUp();
        Start();
    }
    TStringGrid* Times() const { return Form1->StringGrid1; }
    TStringGrid* Routes() const { return Form1->StringGrid2; }
    // Leaves the target cell current with its editor closed, so the key goes to the table. If the
    // cell is already current, the selection first steps aside within the row: to column 2 from
    // column 1, to column 1 from elsewhere.
    static void PasteAt(TStringGrid* Grid, int ACol, int ARow, const QString& Text)
    {
        // A click on the current cell would open its editor.
        if (Grid->Col() == ACol && Grid->Row() == ARow)
            ClickCell(Grid, ACol == 1 ? 2 : 1, ARow);
        ClickCell(Grid, ACol, ARow);
        QGuiApplication::clipboard()->setText(Text);
        Press(Qt::Key_V, Qt::ControlModifier);
    }
    // Title and flags are the same for the refusals tested here, so a case needs to give only the
    // message.
    static TBox Refusal(const char* Text) { return { Text, "Ошибка в исходных данных", 0x30 }; }
};

TEST_F(PasteAndCopyTest, ABlockLandsAtTheSelectedCellWhateverItsLineEnds)
{
    // Five spellings of one 2 × 2 block, with 3 and 4 above an empty value and 7. They differ in
    // line ends, in a missing last line end and in blanks around the values.
    for (const char* Text : { "3\t4\r\n\t7\r\n", "3\t4\n\t7\n", "3\t4\r\t7\r", "3\t4\n\t7", " 3 \t4\r\n \t 7" }) {
        SCOPED_TRACE(Text);
        for (TStringGrid* Grid : { Times(), Routes() }) {
            // Emptied so that the 3 expected here comes from this paste and not from the round
            // before.
            Grid->SetCells(2, 3, "");
            // Lies outside the pasted columns 2–3 and rows 3–4, so it must survive.
            Grid->SetCells(5, 6, "9");
            Grid->SetCells(2, 4, "5"); // emptied by the empty value
            PasteAt(Grid, 2, 3, QString::fromUtf8(Text));
            EXPECT_EQ(Grid->Cells(2, 3), "3");
            EXPECT_EQ(Grid->Cells(3, 3), "4");
            EXPECT_EQ(Grid->Cells(2, 4), "");
            EXPECT_EQ(Grid->Cells(3, 4), "7");
            // The line end at the end is no empty row: the cell below the block keeps its text.
            Grid->SetCells(2, 5, "8");
            EXPECT_EQ(Grid->Cells(2, 5), "8");
            EXPECT_EQ(Grid->Cells(5, 6), "9");
            EXPECT_FALSE(Grid->EditorMode());
            Grid->SetCells(2, 5, "");
        }
    }
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(PasteAndCopyTest, TheRouteCellPastedOnShowsItsTimeInTheTimeTable)
{
    // The 6 lands in column 4 of the routes, so the time table must select column 4, row 6.
    PasteAt(Routes(), 4, 2, "6\t1\n2\t\n");
    EXPECT_EQ(Times()->Selection(), (TGridRect{ 4, 6, 4, 6 }));
    // An empty value on the selected cell highlights all times of the part, as selecting an empty cell does.
    PasteAt(Routes(), 7, 5, "\t3");
    // Column 7 from row 1 to row 10; the 3 that landed beside it in column 8 plays no part.
    EXPECT_EQ(Times()->Selection(), (TGridRect{ 7, 1, 7, 10 }));
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(PasteAndCopyTest, ABadBlockIsRefusedWholeNamingItsFirstBadCell)
{
    struct Case {
        const char* Name;
        bool IntoRoutes;
        int Col, Row;
        const char* Text;
        const char* Message;
    };
    // Messages count rows and columns of the table, not of the block. Junk pasted at column 2, row
    // 2 has "ab" in its second line and second value, hence row 3, column 3. Three values from
    // column 9 reach column 11. "011" is refused as a route because it is read as the number 11.
    const Case Cases[] = {
        { "junk", false, 2, 2, "1\t2\r\n3\tab\r\n", "Строка 3, столбец 3: в ячейке могут быть только цифры" },
        { "sign", true, 1, 1, "-1", "Строка 1, столбец 1: в ячейке могут быть только цифры" },
        { "decimal point", false, 5, 5, "1\t2,5", "Строка 5, столбец 6: в ячейке могут быть только цифры" },
        { "route above 10", true, 3, 4, "10\n011\n", "Строка 5, столбец 3: номер станка не может быть больше 10" },
        { "past the last column", false, 9, 1, "1\t2\t3",
            "Строка 1, столбец 11: вставляемый блок выходит за край таблицы, в ней 10 строк и 10 столбцов" },
        { "past the last row", true, 1, 10, "1\r\n2\r\n",
            "Строка 11, столбец 1: вставляемый блок выходит за край таблицы, в ней 10 строк и 10 столбцов" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Boxes.Boxes.clear();
        TStringGrid* Grid = C.IntoRoutes ? Routes() : Times();
        // None of the blocks below holds a 4, so even one value written before the refusal would
        // show in the comparison.
        for (int Col = 1; Col <= 10; ++Col)
            for (int Row = 1; Row <= 10; ++Row)
                Grid->SetCells(Col, Row, "4");
        const std::vector<std::string> Before = DataCells(Grid);
        PasteAt(Grid, C.Col, C.Row, QString::fromUtf8(C.Text));
        // Exactly one box is expected, so the recorder had to be emptied for this case.
        EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Refusal(C.Message) });
        EXPECT_EQ(DataCells(Grid), Before);
    }
    // A time may be any number of digits; only a machine number has a limit.
    Boxes.Boxes.clear();
    PasteAt(Times(), 1, 1, "011\t99");
    EXPECT_EQ(Times()->Cells(1, 1), "011");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(PasteAndCopyTest, ACopiedBlockPastesBackAsItWas)
{
    TypeCells(Times(), { { 2, 2, "3" }, { 3, 2, "10" }, { 3, 3, "7" } });
    ClickCell(Times(), 2, 2);
    // Shift with the arrows stretches the selection from (2, 2) to (3, 3), the block to be copied.
    Press(Qt::Key_Right, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    // Tabs part the values and each row ends in a line feed, the last one too. The empty cell (2,
    // 3) gives nothing before its tab, which keeps the 7 in the second column.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "3\t10\n\t7\n");

    ClickCell(Routes(), 6, 8);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Routes()->Cells(6, 8), "3");
    EXPECT_EQ(Routes()->Cells(7, 8), "10");
    EXPECT_EQ(Routes()->Cells(6, 9), "");
    EXPECT_EQ(Routes()->Cells(7, 9), "7");
    // The route cell pasted on, column 6, now holds 3, so the time at column 6, row 3 is selected.
    EXPECT_EQ(Times()->Selection(), (TGridRect{ 6, 3, 6, 3 }));
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(PasteAndCopyTest, CtrlVInTheEditorThatAClickOpenedPastesABlockAsFromTheCell)
{
    struct Case {
        const char* Name;
        bool IntoRoutes;
        int Col, Row;
        const char* Text;
        std::vector<TCellText> Landed;
        const char* Refusal = nullptr; // none when the block lands
    };
    // A line end is enough to make a block: "8\n" lands and closes the editor, while the bare
    // values of the next test do neither. Its empty neighbours in Landed show that nothing spills
    // over.
    const Case Cases[] = {
        // The first cell is current at start: the first click on it opens its editor.
        { "first cell at start", false, 1, 1, "3\t4\r\n5\t6\r\n",
            { { 1, 1, "3" }, { 2, 1, "4" }, { 1, 2, "5" }, { 2, 2, "6" } } },
        { "second click on a cell", true, 4, 4, "2\t1\n3\n", { { 4, 4, "2" }, { 5, 4, "1" }, { 4, 5, "3" } } },
        { "one value and a line end", false, 6, 2, "8\n", { { 6, 2, "8" }, { 7, 2, "" }, { 6, 3, "" } } },
        { "bad block", true, 2, 2, "1\t12\n", {}, "Строка 2, столбец 3: номер станка не может быть больше 10" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Boxes.Boxes.clear();
        TStringGrid* Grid = C.IntoRoutes ? Routes() : Times();
        // A cell that is not current needs one click to become so and a second to open its editor;
        // the first cell at start needs just one.
        if (Grid->Col() != C.Col || Grid->Row() != C.Row)
            ClickCell(Grid, C.Col, C.Row);
        ClickCell(Grid, C.Col, C.Row);
        ASSERT_TRUE(Grid->EditorMode());
        const std::vector<std::string> Before = DataCells(Grid);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(C.Text));
        Press(Qt::Key_V, Qt::ControlModifier);
        // The editor closes for a refused block as well as for one that lands.
        EXPECT_FALSE(Grid->EditorMode());
        if (C.Refusal) {
            EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Refusal(C.Refusal) });
            EXPECT_EQ(DataCells(Grid), Before);
            continue;
        }
        EXPECT_TRUE(Boxes.Boxes.empty());
        for (const TCellText& Cell : C.Landed)
            EXPECT_EQ(Grid->Cells(Cell.Col, Cell.Row), Cell.Text) << Cell.Col << ", " << Cell.Row;
    }
}

TEST_F(PasteAndCopyTest, CtrlVWithASingleValueInTheOpenEditorChangesNothingAndCopyStaysTheEditors)
{
    struct Case {
        const char* Name;
        const char* Cell; // the cell's text before; the click selects it in the editor
        const char* Text;
        const char* After;
    };
    const Case Cases[] = {
        { "digits into an empty cell", "", "42", "" },
        { "digits over the selected text", "7", "105", "7" },
        { "signs and letters", "7", "-1,5 а", "7" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Times()->SetCells(3, 3, C.Cell);
        // The round before leaves (3, 3) current, so the selection moves away first; then one
        // click selects the cell and the next opens its editor.
        ClickCell(Times(), 2, 3);
        ClickCell(Times(), 3, 3);
        ClickCell(Times(), 3, 3);
        ASSERT_TRUE(Times()->EditorMode());
        QGuiApplication::clipboard()->setText(QString::fromUtf8(C.Text));
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(Times()->EditorMode());
        EXPECT_EQ(Times()->Cells(3, 3), C.After);
        EXPECT_EQ(Times()->Cells(4, 3), "");
    }
    // Ctrl+C in the open editor copies its selected text, not a block of cells.
    Times()->SetCells(3, 3, "12");
    Times()->SetCells(4, 3, "9");
    ClickCell(Times(), 2, 3);
    ClickCell(Times(), 3, 3);
    ClickCell(Times(), 3, 3);
    Press(Qt::Key_C, Qt::ControlModifier);
    // Copying the cell as a block would have added a line end, so the bare "12" shows that the
    // editor did the copying.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "12");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

} // namespace
