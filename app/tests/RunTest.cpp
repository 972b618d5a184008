/*
 * Drives a run of the program through the main window: the tables are typed or loaded, a button or
 * option box starts the run, and the outcome is read back from the recorded message boxes, Shop,
 * the data file, the tables on screen and the pixels of the chart. The forms, Shop and Boxes are
 * shared state, so each test calls Start or StartWith before it touches them. A test that goes
 * through several tables destroys the forms in between and starts again. Cells are addressed by
 * column (the part), then row.
 */
#include "ProgramFixture.h"

#include "Reports.h"

namespace {

// The picture's pixel is black: something was drawn there.
bool Ink(int X, int Y)
{
    // Only pure black counts, so a pixel of another colour reads as no ink.
    return Form2->Image1->Picture().pixelColor(X, Y) == QColor(Qt::black);
}

TEST_F(ProgramTest, TheButtonRunsTheWorkedExampleAndShowsTheChart)
{
    Start();
    TypeWorkedExample();
    Click(Form1->Button1);
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_EQ(DataFile(), WorkedExampleFile);
    EXPECT_EQ(Shop.BatchTime, 7);
    EXPECT_EQ(Shop.MachinesUsed, 2);
    EXPECT_FALSE(Shop.ShowPlaceholder);
    ASSERT_TRUE(Form2->isVisible());
    // The pixels probed below hold for a picture of this size only.
    EXPECT_EQ(Form2->Image1->Picture().size(), QSize(812, 498));
    // The axis, the time axis and the left edge of the first box of machine 1 (x 25, 358 to 478).
    EXPECT_TRUE(Ink(25, 300));
    EXPECT_TRUE(Ink(400, 478));
    EXPECT_TRUE(Ink(355, 400));
    EXPECT_FALSE(Ink(600, 50));
}

TEST_F(ProgramTest, ARunRewritesTheTablesOnScreenInTheirNormalForm)
{
    Start();
    // Machine 5's time is named by no step; step 2 is a gap; step 4 names a machine without a time.
    TypeCells(Form1->StringGrid1, { { 1, 1, "3" }, { 1, 2, "02" }, { 1, 5, "9" } });
    // Routes 1, gap, 2, 4 become 1, 2: step 3 moves up into the gap and step 4 is dropped. "01"
    // and "02" lose their leading zeros.
    TypeCells(Form1->StringGrid2, { { 1, 1, "01" }, { 1, 3, "2" }, { 1, 4, "4" } });
    Click(Form1->Button1);
    EXPECT_EQ(DataFile(), "1 1 3\r\n1 2 2\r\n");
    // The cells are listed column by column, so indexes 0 and 1 are rows 1 and 2 of part 1, and
    // the lost 9 of machine 5 would have been index 4.
    std::vector<std::string> Times(100, "");
    Times[0] = "3";
    Times[1] = "2";
    std::vector<std::string> Routes(100, "");
    Routes[0] = "1";
    Routes[1] = "2";
    EXPECT_EQ(DataCells(Form1->StringGrid1), Times);
    EXPECT_EQ(DataCells(Form1->StringGrid2), Routes);
}

TEST_F(ProgramTest, OptionBoxesRunTheScheduleAndKeepTheLongerTimeSpan)
{
    // Three parts on three machines: 5 time units with queues, 6 without.
    StartWith("1 1 1\r\n1 3 2\r\n2 3 2\r\n2 2 1\r\n3 3 1\r\n3 2 1\r\n");
    struct Step {
        QWidget* Control;
        bool Priorities, Queues;
        int BatchTime;
    };
    // The rows build on one another: both boxes start ticked, and each click changes the state the
    // row before left. In the fourth row the schedule takes 5 again, but the longer 6 stays until
    // the button is pressed.
    const Step Steps[] = {
        { Form1->CheckBox2, false, true, 5 }, // a box runs even before the button was ever pressed
        { Form1->CheckBox3, false, false, 6 },
        { Form1->Button1, false, false, 6 },
        { Form1->CheckBox3, false, true, 6 }, // the box keeps the span of the run before
        { Form1->Button1, false, true, 5 }, // the button starts it afresh
        { Form1->CheckBox2, true, true, 5 },
    };
    for (const Step& S : Steps) {
        // Hidden first, so that a visible chart at the end of the step can only come from this
        // step's run.
        Form2->hide();
        ASSERT_TRUE(ShowActive(Form1));
        Click(S.Control);
        SCOPED_TRACE(S.Control->objectName().toStdString() + " " + std::to_string(S.BatchTime));
        EXPECT_EQ(Form1->CheckBox2->Checked(), S.Priorities);
        EXPECT_EQ(Form1->CheckBox3->Checked(), S.Queues);
        EXPECT_EQ(Shop.BatchTime, S.BatchTime);
        EXPECT_TRUE(Form2->isVisible());
    }
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, SpaceOnAnOptionBoxRunsTooAndWritesTheDataFile)
{
    StartWith(WorkedExampleFile);
    // With the file gone, finding it again below proves that this run wrote it.
    std::filesystem::remove(DataPath());
    Form1->CheckBox3->setFocus();
    Press(Qt::Key_Space);
    EXPECT_FALSE(Form1->CheckBox3->Checked());
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Shop.BatchTime, 7);
    EXPECT_EQ(DataFile(), WorkedExampleFile);
}

TEST_F(ProgramTest, TheReportBoxRunsNothingByItself)
{
    StartWith(WorkedExampleFile);
    // Removed so that a run, which saves the tables, would betray itself by bringing the file
    // back.
    std::filesystem::remove(DataPath());
    Click(Form1->CheckBox1);
    EXPECT_TRUE(Form1->CheckBox1->Checked());
    EXPECT_FALSE(DataFileExists());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(ProgramTest, WithTheReportBoxTickedTheRunShowsBothReportsBeforeTheChart)
{
    Start();
    TypeWorkedExample();
    Click(Form1->CheckBox1);
    std::vector<bool> ChartShownDuringBox;
    // Noted while each box is still open: neither the chart window nor the end of the placeholder
    // may come before the reports are closed. Two entries also mean two boxes.
    Boxes.WhileOpen = [&](const TBox&) { ChartShownDuringBox.push_back(Form2->isVisible() || !Shop.ShowPlaceholder); };
    Click(Form1->Button1);
    // Part 2 takes 1 and then 4, so its bottleneck is operation 2. Machine 2 stands idle from 1 to
    // 3, because part 1 leaves machine 1 only at 3.
    EXPECT_EQ(Boxes.Boxes,
        (std::vector<TBox>{
            { "Дополнительная информация. Узкие места деталей:\nУ детали №1 узкое место на 1 операции\nУ детали №2 "
              "узкое место на 2 операции\n",
                "Алгоритм 5", 0 },
            { "Дополнительная информация. Работа станков:\nСтанок №1 начал обрабатывать деталь №1 в 0 закончил в "
              "3\nСтанок №1 начал обрабатывать деталь №2 в 3 закончил в 7\nСтанок №2 начал обрабатывать деталь №2 в 0 "
              "закончил в 1\nСтанок №2 начал обрабатывать деталь №1 в 3 закончил в 5\n\nВсего задействовано станков - "
              "2\nВремя обработки партии - 7",
                "Алгоритм 5", 0 },
        }));
    EXPECT_EQ(ChartShownDuringBox, (std::vector<bool>{ false, false }));
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(ProgramTest, AConversionErrorEndsTheRunLeavingTheModelEmptyAndTheTablesAsTheyWere)
{
    StartWith(WorkedExampleFile);
    Click(Form1->Button1);
    // Without operations here, the count of 0 after the failed run would prove nothing.
    ASSERT_GT(OperationCount(Shop), 0);
    Form2->hide();
    // The step comes with the bad time because a time that no step names is dropped, not
    // scheduled.
    Form1->StringGrid2->SetCells(3, 1, "1");
    Form1->StringGrid1->SetCells(3, 1, "12a"); // pasted into the time of a step
    const std::vector<std::string> Times = DataCells(Form1->StringGrid1);
    const std::vector<std::string> Routes = DataCells(Form1->StringGrid2);
    Click(Form1->Button1);
    EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { "'12a' is not a valid integer value.", "Алгоритм 5", 0x10 } }));
    EXPECT_EQ(OperationCount(Shop), 0);
    EXPECT_EQ(DataCells(Form1->StringGrid1), Times);
    EXPECT_EQ(DataCells(Form1->StringGrid2), Routes);
    EXPECT_EQ(DataFile(), WorkedExampleFile);
    EXPECT_FALSE(Form2->isVisible());
    // The failed run empties the operations but leaves the time span of the run before.
    EXPECT_EQ(Shop.BatchTime, 7);
}

TEST_F(ProgramTest, AFailedSaveIsReportedAndTheRunGoesOnFromTheTablesOnScreen)
{
    StartWith("1 1 5\r\n");
    // Read-only, the file can still be loaded and compared, but not written.
    std::filesystem::permissions(DataPath(), std::filesystem::perms::owner_read);
    TypeWorkedExample();
    Click(Form1->Button1);
    EXPECT_EQ(Boxes.Boxes,
        (std::vector<TBox>{ { "Не удалось сохранить данные в файл " + DataPath(), "Алгоритм 5", MB_ICONWARNING } }));
    EXPECT_EQ(DataFile(), "1 1 5\r\n");
    EXPECT_EQ(Form1->StringGrid1->Cells(1, 1), "3"); // the edits survive
    EXPECT_EQ(Form1->StringGrid2->Cells(2, 1), "2");
    // The file's single operation would give 5, so 7 shows that the run used the tables on screen.
    EXPECT_EQ(Shop.BatchTime, 7);
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(ProgramTest, EmptyTablesGiveAChartWithTheAxisOnlyAndResizesRedrawIt)
{
    Start();
    Click(Form1->Button1);
    EXPECT_TRUE(Boxes.Boxes.empty());
    ASSERT_TRUE(Form2->isVisible());
    EXPECT_EQ(Shop.MachinesUsed, 0);
    EXPECT_TRUE(Ink(25, 300));
    EXPECT_FALSE(Ink(326, 249) || Ink(340, 255)); // no placeholder text
    Form2->resize(500, 300);
    Form1->resize(700, 380);
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_EQ(Form2->Image1->Picture().size(), QSize(500, 300));
    // The picture now has rows 0 to 299, so the axis is probed at 200 instead of 300.
    EXPECT_TRUE(Ink(25, 200));
}

TEST_F(ProgramTest, OnlyBatchesThatWouldReachTimeInfinityOrNegativeTimesAreRefused)
{
    const std::string TooLong = "Время обработки партии должно быть меньше 1000000000";
    struct Case {
        const char* File;
        std::string Message; // "" when the run goes through
        int BatchTime;
    };
    // The limit applies to the finish time, not to the sum of all times: the first case adds up to
    // 1200000000 but runs in parallel and ends at 600000000. In the last case the sum, 999999994,
    // is below the limit, so only the negative time can refuse it.
    const Case Cases[] = {
        { "1 1 600000000\r\n2 2 600000000\r\n", "", 600000000 }, // two parts on two machines
        { "1 1 400000000\r\n1 2 599999999\r\n", "", 999999999 }, // the last finish below the limit
        { "1 1 600000000\r\n2 1 600000000\r\n", TooLong, 0 }, // the same two parts on one machine
        { "1 1 400000000\r\n2 1 600000000\r\n", TooLong, 0 }, // a finish of exactly 1000000000
        { "1 1 2147483647\r\n", TooLong, 0 },
        { "1 1 999999999\r\n1 2 -5\r\n", "Время обработки не может быть отрицательным", 0 },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.File);
        StartWith(C.File);
        Click(Form1->Button1);
        if (C.Message.empty()) {
            EXPECT_TRUE(Boxes.Boxes.empty());
            EXPECT_EQ(Shop.BatchTime, C.BatchTime);
            EXPECT_TRUE(Form2->isVisible());
        } else {
            EXPECT_EQ(Boxes.Boxes, (std::vector<TBox>{ { C.Message, "Ошибка в исходных данных", 0x30 } }));
            EXPECT_FALSE(Form2->isVisible());
        }
        Boxes.Boxes.clear();
        // The next case loads its own file into new forms, with no chart window left visible from
        // this one.
        Application->DestroyForms();
    }
}

TEST_F(ProgramTest, ARedrawAfterARefusedRunShowsTheAxisOnly)
{
    Start();
    TypeWorkedExample();
    Click(Form1->Button1);
    ASSERT_TRUE(Ink(355, 400)); // a box of machine 1
    // Part 1 still needs 2 on machine 2 afterwards, so it would end at 1000000001 at the earliest.
    Form1->StringGrid1->SetCells(1, 1, "999999999");
    Click(Form1->Button1);
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    Form1->resize(700, 380); // a resize of the main window redraws the chart
    // Held by value, because the form that owns the picture is destroyed before the comparison.
    const QImage Refused = Form2->Image1->Picture();

    Application->DestroyForms();
    StartWith(""); // empty tables: nothing scheduled
    Click(Form1->Button1);
    EXPECT_EQ(Refused, Form2->Image1->Picture());
    // Two blank pictures would be equal as well; this makes sure that the axis was drawn.
    EXPECT_TRUE(Ink(25, 300));
}

} // namespace
