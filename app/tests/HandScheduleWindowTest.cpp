// The window "Своё расписание" driven as a user does: opened from the chart window's and the best window's menus,
// boxes dragged along their rows and moved with the keys, a circle refused, undo and redo, the critical outline,
// and the order saved to and opened from a sequence file.

#include "ProgramFixture.h"

#include "PartColours.h"
#include "TBestForm.h"
#include "THandForm.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QUndoStack>

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

// A sequence as its file writes it, in a failure's message.
void PrintTo(const TSequence& Sequence, std::ostream* Out)
{
    *Out << SequenceText(Sequence);
}

namespace {

constexpr const char* HandText = "Изменить расписание вручную…";

// Machine 1's order and machine 2's, 1-based, as the sequence file writes them.
TSequence Orders(std::vector<int> First, std::vector<int> Second)
{
    TSequence Sequence;
    for (int& Part : First)
        Sequence.Machines[0].push_back(Part - 1);
    for (int& Part : Second)
        Sequence.Machines[1].push_back(Part - 1);
    return Sequence;
}

class HandScheduleWindow : public ProgramTest {
protected:
    // The worked example run: machine 1 works part 1 (0–3) then part 2 (3–7), machine 2 part 2 (0–1) then part 1
    // (3–5). Putting part 2 first on machine 1 makes the batch 10; doing that on both machines is a circle.
    void OpenOnTheWorkedExample()
    {
        StartWith(WorkedExampleFile);
        Click(Form1->Button1);
        ASSERT_TRUE(Form2->isVisible());
        ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, HandText);
        Hand = Form2->HandForm();
        ASSERT_TRUE(Hand);
        ASSERT_TRUE(ShowActive(Hand));
        Hand->Image1->setFocus();
        ASSERT_EQ(Hand->Sequence(), Orders({ 1, 2 }, { 2, 1 }));
    }

    const TColourBox& Box(int Machine, int Index) const
    {
        for (const TColourBox& B : Hand->Layout().Boxes())
            if (B.Machine == Machine && B.Index == Index)
                return B;
        throw std::runtime_error("no such box");
    }
    static QPoint Middle(const TColourBox& B)
    {
        return { (B.Rect.Left + B.Rect.Right) / 2, (B.Rect.Top + B.Rect.Bottom) / 2 };
    }

    // Presses on a box, moves the pointer in steps to X on the same row, and releases there; Between sees the
    // window while the button is held over X.
    void Drag(int Machine, int Index, int X, const std::function<void()>& Between = {})
    {
        const QPoint From = Middle(Box(Machine, Index));
        QTest::mousePress(Hand->Image1, Qt::LeftButton, {}, From);
        const QPoint To(X, From.y());
        for (int Step = 1; Step <= 4; ++Step)
            QTest::mouseMove(Hand->Image1, From + (To - From) * Step / 4);
        if (Between)
            Between();
        QTest::mouseRelease(Hand->Image1, Qt::LeftButton, {}, To);
    }

    std::string Figures() const { return Hand->FiguresLabel->text().toStdString(); }
    std::string Note() const { return Hand->NoteLabel->text().toStdString(); }

    THandForm* Hand = nullptr;
};

TEST_F(HandScheduleWindow, OpensOnTheRunWithItsFiguresAndCriticalOperationsOutlined)
{
    OpenOnTheWorkedExample();
    EXPECT_EQ(Hand->windowTitle().toStdString(), "Своё расписание");
    EXPECT_EQ(Hand->Evaluated().Schedule.Machines, ScheduleOf(Shop).Machines);
    // No search has run: no best is named.
    EXPECT_EQ(Figures(), "Время обработки партии: 7 · нижняя граница: 7 · Алгоритм 5: 7, разница: 0");

    // Machine 1 decides the batch; machine 2's works could start 2 later.
    for (const TColourBox& B : Hand->Layout().Boxes())
        EXPECT_EQ(B.Critical, B.Machine == 0) << B.Machine << " " << B.Index;
    // The pointer on a box names it, as in the chart window.
    for (const TColourBox& B : Hand->Layout().Boxes())
        EXPECT_EQ(Hand->ChartTooltipAt(Middle(B).x(), Middle(B).y()),
            "Деталь №" + std::to_string(B.Part + 1) + ", станок №" + std::to_string(B.Machine + 1) + ": "
                + std::to_string(B.Start) + "–" + std::to_string(B.Finish) + ", время "
                + std::to_string(B.Finish - B.Start));
    EXPECT_EQ(Hand->ChartTooltipAt(2, 2), "");
    // On screen: a critical box's edge is dark, another's is its part's colour.
    const QImage& Picture = Hand->Image1->Picture();
    const TColourBox& Critical = Box(0, 0);
    const TColourBox& Loose = Box(1, 1);
    EXPECT_EQ(Picture.pixelColor(Critical.Rect.Left, Middle(Critical).y()), QColor(Qt::black));
    const TColour Colour = PartColour(Loose.Part);
    EXPECT_EQ(Picture.pixelColor(Loose.Rect.Left, Middle(Loose).y()), QColor(Colour.Red, Colour.Green, Colour.Blue));
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(HandScheduleWindow, ADragPutsABoxAfterAnotherAndTheFiguresFollowAtOnce)
{
    OpenOnTheWorkedExample();
    const QRect ImageBefore = Hand->Image1->geometry();
    // Part 1's box on machine 1 dragged past the right of part 2's.
    const int Target = Box(0, 1).Rect.Right + 10;
    const TColourBox Last = Box(0, 1);
    const QPoint OnItsEdge(Last.Rect.Right - 1, Middle(Last).y());
    // Its critical outline is black before the drag.
    EXPECT_EQ(qGray(Hand->Image1->Picture().pixel(OnItsEdge)), 0);
    Drag(0, 0, Target, [&] {
        // While dragging, the bar shows where the box would go: after part 2's box, over its right edge.
        const THandDrop Drop = HandDropAt(Hand->Layout(), { 0, 0 }, Target);
        EXPECT_EQ(Drop.To, 1);
        EXPECT_TRUE(Drop.After);
        EXPECT_FALSE(Drop.Same);
        EXPECT_EQ(qGray(Hand->Image1->Picture().pixel(OnItsEdge)), 0x26);
        EXPECT_EQ(Hand->Sequence(), Orders({ 1, 2 }, { 2, 1 }));
    });
    const TSequence Expected = Orders({ 2, 1 }, { 2, 1 });
    ASSERT_EQ(Hand->Sequence(), Expected);
    const TSequenceSchedule Evaluated = EvaluateSequence(RoutesOf(Shop), Expected);
    EXPECT_EQ(Hand->Evaluated().Schedule.Machines, Evaluated.Schedule.Machines);
    EXPECT_EQ(Evaluated.BatchTime, 10);
    EXPECT_EQ(Figures(), "Время обработки партии: 10 · нижняя граница: 7 · Алгоритм 5: 7, разница: +3");
    // The moved box is still the chosen one, at its new place.
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 0, 1 }));
    // Only the picture changed: no widget moved.
    EXPECT_EQ(Hand->Image1->geometry(), ImageBefore);

    // Dropped back where it came from, nothing happens.
    Drag(0, 0, Box(0, 0).Rect.Left + 2);
    EXPECT_EQ(Hand->Sequence(), Expected);
    EXPECT_EQ(Hand->UndoStack()->count(), 1);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(HandScheduleWindow, TabChoosesABoxAndCtrlArrowsMoveIt)
{
    OpenOnTheWorkedExample();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 0, 0 }));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 0, 1 }));
    EXPECT_EQ(Note(), "Выбрана деталь 2 на станке 1: 3–7, критическая");
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Hand->Sequence(), Orders({ 2, 1 }, { 2, 1 }));
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 0, 0 }));
    EXPECT_EQ(Hand->Evaluated().BatchTime, 10);
    // Already first: nothing moves further.
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Hand->Sequence(), Orders({ 2, 1 }, { 2, 1 }));
    Press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Hand->Sequence(), Orders({ 1, 2 }, { 2, 1 }));
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 0, 1 }));

    // Shift+Tab goes back.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 0, 0 }));
    // A click on a box chooses it.
    QTest::mouseClick(Hand->Image1, Qt::LeftButton, {}, Middle(Box(1, 1)));
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 1, 1 }));
    EXPECT_EQ(Hand->Sequence(), Orders({ 1, 2 }, { 2, 1 }));
}

TEST_F(HandScheduleWindow, AMoveThatMakesACircleIsRefusedAndSaysWhy)
{
    OpenOnTheWorkedExample();
    ASSERT_TRUE(Hand->MoveOperation(0, 0, 1, true));
    const TSequence Before = Orders({ 2, 1 }, { 2, 1 });
    ASSERT_EQ(Hand->Sequence(), Before);
    const QImage PictureBefore = Hand->Image1->Picture();

    // Part 1 before part 2 on machine 2 as well: each machine waits for the other.
    Drag(1, 1, Box(1, 0).Rect.Left - 5);
    EXPECT_EQ(Hand->Sequence(), Before);
    EXPECT_EQ(Note(), "Так нельзя: " + MoveWork(RoutesOf(Shop), Before, 1, 1, 0, false).Refusal);
    EXPECT_NE(Note().find("ждёт по кругу"), std::string::npos) << Note();
    EXPECT_EQ(Hand->Evaluated().BatchTime, 10);
    EXPECT_EQ(Hand->UndoStack()->count(), 1);
    // The box is back where it was, and no bar is left: with the same box chosen, the picture is as before.
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 1, 1 }));
    Hand->Select(TOperationAt{ 0, 1 });
    EXPECT_EQ(Hand->Image1->Picture(), PictureBefore);

    // The keys say the same.
    Hand->Select(TOperationAt{ 1, 1 });
    Press(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Hand->Sequence(), Before);
    EXPECT_NE(Note().find("ждёт по кругу"), std::string::npos) << Note();
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(HandScheduleWindow, UndoAndRedoByKeysAndButtons)
{
    OpenOnTheWorkedExample();
    const TSequence Start = Hand->Sequence();
    const TSequence Moved = Orders({ 2, 1 }, { 2, 1 });
    EXPECT_FALSE(Hand->UndoButton->isEnabled());
    EXPECT_FALSE(Hand->RedoButton->isEnabled());
    Drag(0, 0, Box(0, 1).Rect.Right + 10);
    ASSERT_EQ(Hand->Sequence(), Moved);
    EXPECT_TRUE(Hand->UndoButton->isEnabled());

    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Hand->Sequence(), Start);
    EXPECT_EQ(Hand->Evaluated().BatchTime, 7);
    EXPECT_NE(Figures().find("Время обработки партии: 7 "), std::string::npos) << Figures();
    EXPECT_EQ(Hand->Selected(), (TOperationAt{ 0, 0 }));
    EXPECT_TRUE(Hand->RedoButton->isEnabled());
    Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Hand->Sequence(), Moved);
    EXPECT_EQ(Hand->Evaluated().BatchTime, 10);

    QTest::mouseClick(Hand->UndoButton, Qt::LeftButton);
    EXPECT_EQ(Hand->Sequence(), Start);
    QTest::mouseClick(Hand->RedoButton, Qt::LeftButton);
    EXPECT_EQ(Hand->Sequence(), Moved);
    EXPECT_EQ(Hand->Evaluated().Schedule.Machines, EvaluateSequence(RoutesOf(Shop), Moved).Schedule.Machines);
}

TEST_F(HandScheduleWindow, ASavedSequenceOpensAgainAndABadFileIsRefusedByLine)
{
    OpenOnTheWorkedExample();
    ASSERT_TRUE(Hand->MoveOperation(0, 0, 1, true));
    const TSequence Saved = Hand->Sequence();
    const std::string Path = Dir.File("своё.txt");
    Hand->AskSaveSequenceFile = [&] { return Path; };
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Сохранить последовательность…");
    EXPECT_EQ(ReadBytes(Path), "1: 2 1\n2: 2 1\n");

    Press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(Hand->Sequence(), Saved);
    Hand->AskOpenSequenceFile = [&] { return Path; };
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Открыть последовательность…");
    EXPECT_EQ(Hand->Sequence(), Saved);
    EXPECT_EQ(Hand->Evaluated().BatchTime, 10);
    EXPECT_TRUE(Boxes.Boxes.empty());
    // Opening is a step like any other.
    Press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Hand->Sequence(), Orders({ 1, 2 }, { 2, 1 }));

    struct Case {
        const char* Bytes;
        const char* Says;
    };
    for (const Case& C : { Case{ "# мой порядок\n1: 1 2\n\n2: 2\n", "Строка 4" },
             Case{ "1: 2 1\n2: 1 2\n", "ждёт по кругу" }, Case{ "1: 1 2\nстанок 2: 2 1\n", "Строка 2" } }) {
        WriteBytes(Path, C.Bytes);
        Boxes.Boxes.clear();
        ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Открыть последовательность…");
        ASSERT_EQ(Boxes.Boxes.size(), 1u) << C.Bytes;
        EXPECT_NE(Boxes.Boxes[0].Text.find(C.Says), std::string::npos) << Boxes.Boxes[0].Text;
        EXPECT_EQ(Boxes.Boxes[0].Flags, MB_OK | MB_ICONWARNING);
        EXPECT_EQ(Hand->Sequence(), Orders({ 1, 2 }, { 2, 1 })) << C.Bytes;
    }
    // A folder is never read; a file that cannot be written is told.
    Boxes.Boxes.clear();
    Hand->AskOpenSequenceFile = [&] { return Dir.Path().string(); };
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Открыть последовательность…");
    Hand->AskSaveSequenceFile = [&] { return Dir.File("нет/своё.txt"); };
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Сохранить последовательность…");
    ASSERT_EQ(Boxes.Boxes.size(), 2u);
    EXPECT_EQ(Boxes.Boxes[0].Text, "Не удалось открыть файл " + Dir.Path().string());
    EXPECT_EQ(Boxes.Boxes[1].Text, "Не удалось сохранить последовательность в файл " + Dir.File("нет/своё.txt"));
    EXPECT_EQ(Hand->Sequence(), Orders({ 1, 2 }, { 2, 1 }));

    // The chart itself is saved as the base's menu saves every chart: the picture shown.
    const std::string Png = Dir.File("своё.png");
    Hand->AskChartFile = [&] { return TChartFileChoice{ Png, ChartPngFilter }; };
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Сохранить диаграмму…");
    EXPECT_EQ(QImage(QString::fromStdString(Png)).convertToFormat(QImage::Format_RGB32), Hand->Image1->Picture());

    // A file the user cancelled writes nothing.
    Hand->AskSaveSequenceFile = [] { return std::string(); };
    Boxes.Boxes.clear();
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Сохранить последовательность…");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(HandScheduleWindow, TheCompanionGivesASavedSequenceTheWindowsBatchTime)
{
    // FT10 moved by hand a few steps away from the run, saved, and evaluated by the companion on the same tables.
    RunFile(ClassicFile("FT10"));
    ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, HandText);
    Hand = Form2->HandForm();
    ASSERT_TRUE(Hand);
    const TSequence Run = Hand->Sequence();
    for (int Machine = 0; Machine < 10; Machine += 3)
        Hand->MoveOperation(Machine, 0, 2, true);
    ASSERT_NE(Hand->Sequence(), Run);
    const std::string Path = Dir.File("ft10.seq");
    Hand->AskSaveSequenceFile = [&] { return Path; };
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Сохранить последовательность…");

    QProcess Companion;
    Companion.start(
        A5_CLI, { "--json", "--sequence", QString::fromStdString(Path), QString::fromStdString(DataPath()) });
    ASSERT_TRUE(Companion.waitForFinished(60000));
    ASSERT_EQ(Companion.exitCode(), 0) << Companion.readAllStandardError().toStdString();
    const QJsonObject Sequence
        = QJsonDocument::fromJson(Companion.readAllStandardOutput()).object()["sequence"].toObject();
    EXPECT_EQ(Sequence["batchTime"].toInt(), Hand->Evaluated().BatchTime);
    EXPECT_EQ(
        Sequence["critical"].toArray().size(), static_cast<qsizetype>(CriticalWorkLines(Hand->Evaluated()).size()));
}

TEST_F(HandScheduleWindow, FromTheBestWindowItStartsOnTheBestAndNamesIt)
{
    StartWith(ClassicFile("FT06"));
    Click(Form1->Button1);
    Form2->BestBudgetSeconds = 30;
    ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, "Найти лучшее расписание…");
    ASSERT_TRUE(QTest::qWaitFor([] { return Form2->BestForm() && Form2->BestForm()->isVisible(); }, 60000));
    TBestForm* Best = Form2->BestForm();
    ChooseFromMenu(Best, Best->Image1, Best->PopupMenu1, HandText);
    Hand = Form2->HandForm();
    ASSERT_TRUE(Hand && Hand->isVisible());
    EXPECT_EQ(Hand->Sequence(), SequenceOf(ScheduleOf(Best->Model())));
    const std::string Bound = std::to_string(TrivialLowerBound(RoutesOf(Shop)));
    EXPECT_EQ(Figures(),
        "Время обработки партии: 55 · нижняя граница: " + Bound + " · лучшее: 55 · Алгоритм 5: 67, разница: −12");

    // From the chart window again: the run's schedule, the best still named.
    ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, HandText);
    EXPECT_EQ(Hand->Sequence(), SequenceOf(ScheduleOf(Shop)));
    EXPECT_EQ(Figures(),
        "Время обработки партии: 67 · нижняя граница: " + Bound + " · лучшее: 55 · Алгоритм 5: 67, разница: 0");
    EXPECT_FALSE(Hand->UndoButton->isEnabled());

    // Other tables: the window keeps its own and says so.
    TypeCells(Form1->StringGrid1, { { 2, 2, "3" } });
    Click(Form1->Button1);
    EXPECT_EQ(Hand->windowTitle().toStdString(), "Своё расписание (прежние таблицы)");
    EXPECT_NE(Figures().find("для прежних таблиц"), std::string::npos) << Figures();
    EXPECT_TRUE(Boxes.Boxes.empty());
}

} // namespace
