// The window "Своё расписание" driven as a user does: opened from the chart window's and the best window's menus,
// boxes dragged along their rows and moved with the keys, a circle refused, undo and redo, the critical outline,
// and the order saved to and opened from a sequence file.

#include "ProgramFixture.h"

#include "DispatchRules.h"
#include "PartColours.h"
#include "SequenceFile.h"
#include "SequenceFileDialog.h"
#include "TBestForm.h"
#include "THandForm.h"
#include "TRulesForm.h"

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

// Machine 1's works and machine 2's, 1-based parts, on the ten machines of the tables.
std::vector<std::vector<TScheduledWork>> Works(std::vector<TScheduledWork> First, std::vector<TScheduledWork> Second)
{
    std::vector<std::vector<TScheduledWork>> Machines(10);
    for (TScheduledWork& Work : First)
        Machines[0].push_back({ Work.Part - 1, Work.Start, Work.Finish });
    for (TScheduledWork& Work : Second)
        Machines[1].push_back({ Work.Part - 1, Work.Start, Work.Finish });
    return Machines;
}

// The worked example as the run leaves it, and with part 2 first on both machines, worked by hand: part 2 takes
// 1 on machine 2 and then 4 on machine 1 (1–5), so part 1 waits for machine 1 until 5 (5–8) and goes on to
// machine 2 (8–10).
const auto RunWorks = Works({ { 1, 0, 3 }, { 2, 3, 7 } }, { { 2, 0, 1 }, { 1, 3, 5 } });
const auto PartTwoFirstWorks = Works({ { 2, 1, 5 }, { 1, 5, 8 } }, { { 2, 0, 1 }, { 1, 8, 10 } });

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
    EXPECT_EQ(Hand->Evaluated().Schedule.Machines, RunWorks);
    // No search has run: no best is named.
    EXPECT_EQ(Figures(),
        "Время обработки партии: 7 · нижняя граница: 7 · начало (от алгоритма 5): 7, разница: 0 · Алгоритм 5: 7, "
        "разница: 0");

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
    EXPECT_EQ(Hand->Evaluated().Schedule.Machines, PartTwoFirstWorks);
    EXPECT_EQ(Hand->Evaluated().BatchTime, 10);
    EXPECT_EQ(Figures(),
        "Время обработки партии: 10 · нижняя граница: 7 · начало (от алгоритма 5): 7, разница: +3 · Алгоритм 5: 7, "
        "разница: +3");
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
    // Both machines' orders are named, each once, in the same words as the companion's.
    const std::string Circle = "Так нельзя: Станки ждут друг друга по кругу: станок 1: деталь 2 раньше детали 1; "
                               "станок 2: деталь 1 раньше детали 2";
    EXPECT_EQ(Note(), Circle);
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
    EXPECT_EQ(Note(), Circle);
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
    EXPECT_EQ(Hand->Evaluated().Schedule.Machines, PartTwoFirstWorks);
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
             Case{ "1: 2 1\n2: 1 2\n", "по кругу: станок 1: деталь 2 раньше детали 1; станок 2: деталь 1 раньше" },
             Case{ "1: 1 2\nстанок 2: 2 1\n", "Строка 2" } }) {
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
    EXPECT_EQ(Hand->Sequence(), SequenceOf(ScheduleFromWorkLogs(Best->Model())));
    const std::string Bound = std::to_string(TrivialLowerBound(RoutesOf(Shop)));
    const std::string FromBest = "Время обработки партии: 55 · нижняя граница: " + Bound
        + " · начало (от лучшего): 55, разница: 0 · лучшее: 55, разница: 0 · Алгоритм 5: 67, разница: −12";
    EXPECT_EQ(Figures(), FromBest);
    EXPECT_EQ(OriginText(Hand->Origin()), "своё расписание (от лучшего)");

    // From the chart window again: the run's schedule, the best still named, and the best a step back.
    ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, HandText);
    EXPECT_EQ(Hand->Sequence(), SequenceOf(ScheduleFromWorkLogs(Shop)));
    EXPECT_EQ(Figures(),
        "Время обработки партии: 67 · нижняя граница: " + Bound
            + " · начало (от алгоритма 5): 67, разница: 0 · лучшее: 55, разница: +12 · Алгоритм 5: 67, разница: 0");
    QTest::mouseClick(Hand->UndoButton, Qt::LeftButton);
    EXPECT_EQ(Figures(), FromBest);
    QTest::mouseClick(Hand->RedoButton, Qt::LeftButton);
    EXPECT_EQ(Hand->Sequence(), SequenceOf(ScheduleFromWorkLogs(Shop)));

    // Other tables: the window keeps its own and says so.
    TypeCells(Form1->StringGrid1, { { 2, 2, "3" } });
    Click(Form1->Button1);
    EXPECT_EQ(Hand->windowTitle().toStdString(), "Своё расписание (прежние таблицы)");
    EXPECT_NE(Figures().find("для прежних таблиц"), std::string::npos) << Figures();
    EXPECT_EQ(OriginText(Hand->Origin()), "своё расписание (от алгоритма 5) · прежние таблицы");

    // The best window of the earlier tables starts the editor on those tables, and it says so.
    ASSERT_EQ(Best->windowTitle().toStdString(), "Лучшее расписание (прежние таблицы)");
    ChooseFromMenu(Best, Best->Image1, Best->PopupMenu1, HandText);
    EXPECT_EQ(Hand->Sequence(), SequenceOf(ScheduleFromWorkLogs(Best->Model())));
    EXPECT_EQ(Hand->windowTitle().toStdString(), "Своё расписание (прежние таблицы)");
    EXPECT_EQ(Figures(), FromBest + " · для прежних таблиц");
    EXPECT_EQ(OriginText(Hand->Origin()), "своё расписание (от лучшего) · прежние таблицы");
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(HandScheduleWindow, ANewStartIsOneMoreStepAndUndoBringsTheEarlierScheduleBackWithItsMoves)
{
    OpenOnTheWorkedExample();
    const std::string RunText = SequenceText(Hand->Sequence());
    ASSERT_TRUE(Hand->MoveOperation(0, 0, 1, true));
    const TSequence Moved = Hand->Sequence();

    // The comparison window's first rule, opened by hand.
    ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, "Сравнить правила…");
    TRulesForm* Rules = Form2->RulesWindow();
    ASSERT_TRUE(Rules);
    Rules->ChooseRow(1);
    ChooseFromMenu(Rules, Rules->Image1, Rules->PopupMenu1, HandText);
    const std::string Rule = "от правила " + std::string(RuleCode(DispatchRules[0]));
    EXPECT_EQ(Hand->Sequence(), SequenceOf(Rules->ShownSchedule()));
    EXPECT_NE(Figures().find("начало (" + Rule + ")"), std::string::npos) << Figures();
    EXPECT_EQ(OriginText(Hand->Origin()), "своё расписание (" + Rule + ")");

    // Undo: the moved schedule from the run, then its move undone too, back to the run's order byte for byte.
    ASSERT_TRUE(Hand->UndoButton->isEnabled());
    QTest::mouseClick(Hand->UndoButton, Qt::LeftButton);
    EXPECT_EQ(Hand->Sequence(), Moved);
    EXPECT_NE(Figures().find("начало (от алгоритма 5)"), std::string::npos) << Figures();
    EXPECT_EQ(OriginText(Hand->Origin()), "своё расписание (от алгоритма 5)");
    QTest::mouseClick(Hand->UndoButton, Qt::LeftButton);
    EXPECT_EQ(SequenceText(Hand->Sequence()), RunText);
    EXPECT_FALSE(Hand->UndoButton->isEnabled());
    // And forward again to the rule's start.
    QTest::mouseClick(Hand->RedoButton, Qt::LeftButton);
    QTest::mouseClick(Hand->RedoButton, Qt::LeftButton);
    EXPECT_EQ(Hand->Sequence(), SequenceOf(Rules->ShownSchedule()));
    EXPECT_NE(Figures().find("начало (" + Rule + ")"), std::string::npos) << Figures();
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(HandScheduleWindow, BackToTheStartIsOneStepThatUndoTakesBack)
{
    RunFile(ClassicFile("FT06"));
    ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, HandText);
    Hand = Form2->HandForm();
    ASSERT_TRUE(Hand);
    const std::string StartText = SequenceText(Hand->Sequence());
    const TSequenceSchedule Start = Hand->Evaluated();
    EXPECT_FALSE(Hand->StartButton->isEnabled());
    EXPECT_FALSE(Hand->StartItem->isEnabled());
    int Moves = 0;
    for (int Machine = 0; Machine < 6; Machine += 2)
        Moves += Hand->MoveOperation(Machine, 0, 2, true);
    ASSERT_GE(Moves, 2);
    const TSequence Moved = Hand->Sequence();
    ASSERT_NE(SequenceText(Moved), StartText);
    // The figures compare with the start as well.
    const int Difference = Hand->Evaluated().BatchTime - Start.BatchTime;
    const std::string Signed = (Difference > 0          ? "+"
                                       : Difference < 0 ? "−"
                                                        : "")
        + std::to_string(std::abs(Difference));
    EXPECT_NE(
        Figures().find("начало (от алгоритма 5): " + std::to_string(Start.BatchTime) + ", разница: " + Signed + " · "),
        std::string::npos)
        << Figures();

    struct Case {
        const char* How;
        std::function<void()> Back;
    };
    for (const Case& C : { Case{ "the button", [&] { QTest::mouseClick(Hand->StartButton, Qt::LeftButton); } },
             Case{ "the menu", [&] { ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "К началу"); } } }) {
        ASSERT_TRUE(Hand->StartButton->isEnabled()) << C.How;
        const int Steps = Hand->UndoStack()->index();
        C.Back();
        EXPECT_EQ(SequenceText(Hand->Sequence()), StartText) << C.How;
        EXPECT_EQ(Hand->Evaluated().Schedule.Machines, Start.Schedule.Machines) << C.How;
        EXPECT_EQ(Hand->UndoStack()->index(), Steps + 1) << C.How;
        EXPECT_FALSE(Hand->StartButton->isEnabled()) << C.How;
        // One undo brings every move back, and the moves are still there to undo one by one.
        QTest::mouseClick(Hand->UndoButton, Qt::LeftButton);
        EXPECT_EQ(Hand->Sequence(), Moved) << C.How;
    }
    for (int Step = 0; Step < Moves; ++Step)
        QTest::mouseClick(Hand->UndoButton, Qt::LeftButton);
    EXPECT_EQ(SequenceText(Hand->Sequence()), StartText);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(HandScheduleWindow, ADragWhoseReleaseIsLostEndsWithoutAMove)
{
    OpenOnTheWorkedExample();
    ASSERT_TRUE(Hand->Image1->hasFocus());
    const TSequence Start = Hand->Sequence();
    const QPoint From = Middle(Box(0, 0));
    const QPoint Past(Box(0, 1).Rect.Right + 10, From.y());
    QTest::mouseClick(Hand->Image1, Qt::LeftButton, {}, From);
    const QImage Chosen = Hand->Image1->Picture();

    struct Case {
        const char* How;
        std::function<void()> LoseRelease;
    };
    const Case Cases[] = {
        { "a move without the button held",
            [&] {
                QMouseEvent Move(QEvent::MouseMove, QPointF(Past - QPoint(5, 0)),
                    QPointF(Hand->Image1->mapToGlobal(Past - QPoint(5, 0))), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
                QApplication::sendEvent(Hand->Image1, &Move);
            } },
        { "the focus gone", [&] { Hand->Image1->clearFocus(); } },
    };
    for (const Case& C : Cases) {
        Hand->Image1->setFocus();
        QTest::mousePress(Hand->Image1, Qt::LeftButton, {}, From);
        for (int Step = 1; Step <= 4; ++Step)
            QTest::mouseMove(Hand->Image1, From + (Past - From) * Step / 4);
        ASSERT_NE(Hand->Image1->Picture(), Chosen) << C.How; // the ghost box follows the pointer
        C.LoseRelease();
        // The ghost is gone at once and the box stays chosen where it was.
        EXPECT_EQ(Hand->Image1->Picture(), Chosen) << C.How;
        // A release that comes late moves nothing.
        QTest::mouseRelease(Hand->Image1, Qt::LeftButton, {}, Past);
        EXPECT_EQ(Hand->Sequence(), Start) << C.How;
        EXPECT_EQ(Hand->UndoStack()->count(), 0) << C.How;
        EXPECT_EQ(Hand->Image1->Picture(), Chosen) << C.How;
    }
}

TEST_F(HandScheduleWindow, SequenceFilesAreSeqFilesInTheFolderUsedLast)
{
    struct Case {
        const char* Asked;
        const char* Named;
    };
    for (const Case& C : { Case{ "/дом/порядок", "/дом/порядок.seq" }, Case{ "порядок", "порядок.seq" },
             Case{ "/дом/порядок.txt", "/дом/порядок.txt" }, Case{ "/дом.1/порядок", "/дом.1/порядок.seq" },
             Case{ "/дом/.порядок", "/дом/.порядок.seq" }, Case{ "/дом/порядок.seq", "/дом/порядок.seq" } })
        EXPECT_EQ(WithSequenceExtension(C.Asked), C.Named) << C.Asked;

    OpenOnTheWorkedExample();
    EXPECT_EQ(Hand->SequenceFolder(), "");
    // The dialogs offer sequence files first, then all files, and start in the folder given.
    for (const auto Mode : { QFileDialog::AcceptSave, QFileDialog::AcceptOpen }) {
        const auto Dialog = SequenceFileDialog(Hand, Mode, Dir.Path().string());
        EXPECT_EQ(Dialog->nameFilters(), QStringList({ "Последовательность (*.seq)", "Все файлы (*)" }));
        EXPECT_EQ(Dialog->directory().absolutePath().toStdString(), Dir.Path().string());
        EXPECT_EQ(Dialog->acceptMode(), Mode);
        EXPECT_EQ(Dialog->defaultSuffix(), "seq");
    }

    // A name without an extension is saved with ".seq", and the folder is kept for the next dialog.
    std::filesystem::create_directory(Dir.Path() / "ответы");
    Hand->AskSaveSequenceFile = [&] { return Dir.File("ответы/своё"); };
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Сохранить последовательность…");
    EXPECT_EQ(ReadBytes(Dir.File("ответы/своё.seq")), SequenceText(Hand->Sequence()));
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() / "ответы" / "своё"));
    EXPECT_EQ(Hand->SequenceFolder(), Dir.File("ответы"));

    // A file over 1 MB is refused unread; the folder it was in is the next dialog's.
    const std::string Large = Dir.File("большой.seq");
    WriteBytes(Large, SequenceText(Hand->Sequence()));
    std::filesystem::resize_file(Large, 3 * 1024 * 1024);
    Hand->AskOpenSequenceFile = [&] { return Large; };
    ChooseFromMenu(Hand, Hand->Image1, Hand->PopupMenu1, "Открыть последовательность…");
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Text, "Файл «" + Large + "» не открыт: файл больше 1 МБ, это не последовательность");
    EXPECT_EQ(Hand->SequenceFolder(), Dir.Path().string());
    EXPECT_EQ(Hand->UndoStack()->count(), 0);
}

} // namespace
