/*
 * Checks how the program starts and closes: what the tables, options, message boxes and model hold
 * once it is up, and what the data file holds after a close. Tests bring the program up with
 * Start, or with StartWith when a data file must exist first, and only then touch the global
 * Form1. From there they edit cells by typing or by SetCells, call close, and compare the boxes
 * gathered in Boxes.Boxes with the exact list expected, so an extra message fails a test too.
 */
#include "ProgramFixture.h"

#include "TGroupBox.h"
#include "TLabel.h"

#include <QFontInfo>

namespace {

TEST_F(ProgramTest, StartsWithoutADataFileShowingHeadersEmptyCellsAndTheOptions)
{
    Start();
    for (const TStringGrid* Grid : { Form1->StringGrid1, Form1->StringGrid2 }) {
        EXPECT_EQ(Grid->Cells(0, 0), "");
        // Cells takes the column first: (0, N) runs down the left header and (N, 0) along the top
        // one.
        for (int N = 1; N <= 10; ++N) {
            EXPECT_EQ(Grid->Cells(0, N), std::to_string(N));
            EXPECT_EQ(Grid->Cells(N, 0), std::to_string(N));
        }
        // The 10 by 10 cells inside the headers, 100 in all.
        EXPECT_EQ(DataCells(Grid), std::vector<std::string>(100, ""));
    }
    EXPECT_FALSE(Form1->CheckBox1->Checked());
    EXPECT_TRUE(Form1->CheckBox2->Checked());
    EXPECT_TRUE(Form1->CheckBox3->Checked());
    // Ticking the options while building ran nothing: no file, no chart window, nothing said.
    EXPECT_FALSE(DataFileExists());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_EQ(Shop.BatchTime, 1);
    EXPECT_TRUE(Shop.ShowPlaceholder);
    EXPECT_EQ(OperationCount(Shop), 0);
}

TEST_F(ProgramTest, StartsWithTheTablesOfTheDataFile)
{
    // Each line is part, machine, time. "1 3 5" puts 5 in column 1, row 3 of the time table.
    StartWith("1 3 5\r\n1 1 12\r\n2 2 7\r\n");
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 3), "5");
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "12");
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 2), "7");
    // In the route table the row is the step, so file order counts: part 1 visits machine 3 first
    // and machine 1 second because its lines come that way round.
    EXPECT_EQ(Form1->StringGrid2->Cells(1, 1), "3");
    EXPECT_EQ(Form1->StringGrid2->Cells(1, 2), "1");
    EXPECT_EQ(Form1->StringGrid2->Cells(2, 1), "2");
    EXPECT_EQ(Form1->StringGrid2->Cells(2, 2), "");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, ARangeErrorInTheDataFileIsShownBeforeTheWindow)
{
    // Starts as true, so the test also fails if no box opens and the callback never runs.
    bool WindowShownDuringBox = true;
    // Form1 is tested first because the box may open before the form exists.
    Boxes.WhileOpen = [&](const TBox&) { WindowShownDuringBox = Form1 && Form1->isVisible(); };
    StartWith("1 1 4\r\n11 5 5\r\n2 2 2\r\n");
    EXPECT_EQ(Boxes.Boxes,
        (std::vector<TBox>{ { "Номер детали или станка не может быть больше 10", "Ошибка в исходных данных", 0x30 } }));
    EXPECT_FALSE(WindowShownDuringBox);
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "4");
    // Loading stops at the bad line: "1 1 4" before it is kept, while "2 2 2" after it is valid
    // yet never reaches the table.
    EXPECT_EQ(Form1->StringGrid1->Cells(2, 2), "");
}

TEST_F(ProgramTest, MainWindowHasItsLayoutCaptionsAndFonts)
{
    Start();
    EXPECT_EQ(Form1->windowTitle(), "Минимизация времени обработки - алгоритм 5");
    EXPECT_EQ(Form1->size(), QSize(825, 403));
    struct Control {
        QWidget* Widget;
        QRect Geometry;
        QString Caption;
    };
    const Control Controls[] = {
        { Form1->Button1, { 12, 370, 229, 25 }, "Построить диаграмму Ганта" },
        { Form1->CheckBox1, { 256, 376, 289, 17 }, "Показать дополнительную информацию" },
        { Form1->GroupBox1, { 8, 8, 401, 305 }, "Задайте время обработки" },
        { Form1->StringGrid1, { 32, 41, 353, 248 }, "" },
        { Form1->GroupBox2, { 416, 8, 401, 305 }, "Задайте последовательность обработки" },
        { Form1->StringGrid2, { 32, 41, 353, 248 }, "" },
        { Form1->GroupBox3, { 8, 320, 809, 41 }, "Оптимизация" },
        { Form1->CheckBox2, { 120, 16, 201, 17 }, "Использовать приоритеты" },
        { Form1->CheckBox3, { 320, 16, 177, 17 }, "Использовать очереди" },
    };
    for (const Control& C : Controls) {
        // Geometry is relative to the parent widget, which is how both grids can share one
        // rectangle while their frames stand at x 8 and x 416.
        EXPECT_EQ(C.Widget->geometry(), C.Geometry) << C.Caption.toStdString();
        QString Caption;
        // A grid is neither a button nor a group box, so both casts give null and its caption
        // stays empty, as the table expects.
        if (auto* Button = dynamic_cast<QAbstractButton*>(C.Widget))
            Caption = Button->text();
        if (auto* Box = dynamic_cast<QGroupBox*>(C.Widget))
            Caption = Box->title();
        EXPECT_EQ(Caption, C.Caption);
        EXPECT_EQ(QFontInfo(C.Widget->font()).pixelSize(), 13) << C.Caption.toStdString();
    }
    // The form's own font is smaller than the 13 pixels of the controls listed above, so they
    // cannot simply be inheriting it.
    EXPECT_EQ(QFontInfo(Form1->font()).pixelSize(), 11);
    EXPECT_EQ(Form1->Label1->Caption(), "Номер детали");
    EXPECT_EQ(Form1->Label3->Caption(), "Номер детали");
    EXPECT_EQ(Form1->Label2->Caption(), "Н\nо\nм\nе\nр\n \nс\nт\nа\nн\nк\nа");
    EXPECT_EQ(Form1->Label4->Caption(), "Н\nо\nм\nе\nр\n \nо\nп\nе\nр\na\nц\nи\nи");
    EXPECT_EQ(Form1->Label4->Caption().find("\xD0\xB0"), std::string::npos); // no Cyrillic "а" in it
    // Each vertical label grows down to one line per letter and stays inside its frame.
    const int Line = QFontMetrics(Form1->Label2->font()).lineSpacing();
    // "Номер станка" has 12 characters with the space and "Номер операции" has 14, each on its own
    // line; one pixel of slack is allowed.
    EXPECT_GE(Form1->Label2->height(), 12 * Line - 1);
    EXPECT_GE(Form1->Label4->height(), 14 * Line - 1);
    EXPECT_LE(Form1->Label4->geometry().bottom(), Form1->GroupBox2->height());
    // The stand-in face has the Russian letters.
    EXPECT_TRUE(QFontMetrics(Form1->Button1->font()).inFontUcs4(U'Ж'));
}

TEST_F(ProgramTest, TabVisitsTheControlsInTheirOrder)
{
    Start();
    // Starting on the button, five presses reach the other controls and the sixth must wrap round
    // to the button again.
    Form1->Button1->setFocus();
    std::vector<QWidget*> Visited;
    for (int I = 0; I < 6; ++I) {
        Press(Qt::Key_Tab);
        Visited.push_back(FocusWidget());
    }
    EXPECT_EQ(Visited,
        (std::vector<QWidget*>{ Form1->CheckBox1, Form1->StringGrid1, Form1->StringGrid2, Form1->CheckBox2,
            Form1->CheckBox3, Form1->Button1 }));
}

TEST_F(ProgramTest, ClosingSavesTheTablesAndFreesTheModel)
{
    Start();
    TypeWorkedExample();
    Click(Form1->Button1);
    // Without a run that filled the model, the zero count after closing would prove nothing.
    ASSERT_GT(OperationCount(Shop), 0);
    // Column 3 is part 3: time 8 on machine 4, and machine 4 as its first step. Together the two
    // cells make the single saved line "3 4 8".
    TypeCells(Form1->StringGrid1, { { 3, 4, "8" } });
    TypeCells(Form1->StringGrid2, { { 3, 1, "4" } });
    EXPECT_TRUE(Form1->close());
    EXPECT_EQ(DataFile(), std::string(WorkedExampleFile) + "3 4 8\r\n");
    EXPECT_EQ(OperationCount(Shop), 0);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, AConversionErrorAtCloseKeepsTheWindowOpen)
{
    StartWith(WorkedExampleFile);
    Form1->StringGrid2->SetCells(3, 1, "abc"); // pasted: typing could not put letters there
    EXPECT_FALSE(Form1->close());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { "'abc' is not a valid integer value.", "Алгоритм 5", 0x10 } }));
    // The refused close leaves the file exactly as it was loaded, with no partly written table.
    EXPECT_EQ(DataFile(), WorkedExampleFile);
    // Mended, the window closes.
    Form1->StringGrid2->SetCells(3, 1, "");
    EXPECT_TRUE(Form1->close());
}

TEST_F(ProgramTest, AFailedSaveAtCloseAsksWhetherToCloseWithoutSaving)
{
    StartWith(WorkedExampleFile);
    // The edit makes the tables differ from the file, so the last check can tell that the 9 was
    // not saved.
    TypeCells(Form1->StringGrid1, { { 1, 1, "9" } });
    // Replaces all the file's permissions with read-only for the owner, so opening it for writing
    // fails; this relies on an account that file permissions bind.
    std::filesystem::permissions(DataPath(), std::filesystem::perms::owner_read);
    const TBox Question{ "Не удалось сохранить данные в файл " + DataPath() + ". Закрыть программу без сохранения?",
        "Алгоритм 5", 0x34 };

    // Answering no cancels the close, and the window stays with its edit.
    Boxes.Answers = { IDNO };
    EXPECT_FALSE(Form1->close());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Boxes.Boxes, std::vector<TBox>{ Question });

    Boxes.Answers = { IDYES };
    EXPECT_TRUE(Form1->close());
    // The list was not cleared in between, so it holds one question from each attempt: the second
    // close tries to save again and asks again.
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ Question, Question }));
    EXPECT_EQ(DataFile(), WorkedExampleFile);
}

} // namespace
