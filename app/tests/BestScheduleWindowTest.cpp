// The search for the best schedule from the chart window, driven as a user does: the menu entry, the
// progress dialog with its stop button, the best-schedule window and its menu, a new run, closing the window.

#include "ProgramFixture.h"

#include "BestSearchJob.h"
#include "GanttChart.h"
#include "TBestForm.h"
#include "TLabel.h"
#include "TQtCanvas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>

#include <fstream>
#include <sstream>

namespace {

constexpr const char* BestText = "Найти лучшее расписание…";

std::string ClassicFile(const char* Name)
{
    std::ifstream In(std::string(A5_EXAMPLES_DIR) + "/classic/" + Name + ".txt", std::ios::binary);
    std::ostringstream Bytes;
    Bytes << In.rdbuf();
    return Bytes.str();
}

class BestScheduleWindow : public ProgramTest {
protected:
    void RunFile(const std::string& Bytes)
    {
        StartWith(Bytes);
        Click(Form1->Button1);
        ASSERT_TRUE(Form2->isVisible());
    }

    static void ChooseFromMenu(QWidget* Window, QWidget* Image, QMenu* Menu, const char* Text)
    {
        ASSERT_TRUE(ShowActive(Window));
        QTest::mouseClick(Window->windowHandle(), Qt::RightButton, {}, Image->mapTo(Window, QPoint(300, 150)));
        ASSERT_TRUE(Menu->isVisible());
        bool Found = false;
        for (QAction* Action : Menu->actions())
            if (Action->text() == QString::fromUtf8(Text)) {
                QTest::mouseClick(Menu, Qt::LeftButton, {}, Menu->actionGeometry(Action).center());
                Found = true;
            }
        EXPECT_TRUE(Found) << Text;
        EXPECT_FALSE(Menu->isVisible());
    }

    static void AskForTheBest() { ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, BestText); }

    // Waits, letting events through, until the best-schedule window shows a result.
    static bool WaitForResult(int Milliseconds = 60000)
    {
        return QTest::qWaitFor([] { return Form2->BestForm() && Form2->BestForm()->isVisible(); }, Milliseconds);
    }

    static std::string Summary() { return Form2->BestForm()->Label1->Caption(); }

    // The window's picture must be the chart drawing of the schedule it holds, at the image's size.
    static void ExpectDrawnByTheChartDrawing()
    {
        const TBestForm* Best = Form2->BestForm();
        const QImage& Shown = Best->Image1->Picture();
        QImage Expected(Shown.size(), QImage::Format_RGB32);
        {
            TQtCanvas Canvas(Expected);
            DrawGanttChart(Canvas, Best->Model(), Shown.width(), Shown.height());
        }
        EXPECT_EQ(Shown, Expected);
        EXPECT_EQ(CheckSchedule(RoutesOf(Shop), ScheduleOf(Best->Model())), "");
    }
};

} // namespace

TEST_F(BestScheduleWindow, TheMenuEntrySearchesAndShowsTheBestScheduleBesideTheRun)
{
    // FT06: the run takes 67, the best 55.
    RunFile(ClassicFile("FT06"));
    const int Dispatch = Shop.BatchTime;
    Form2->BestBudgetSeconds = 30;
    AskForTheBest();
    ASSERT_TRUE(Form2->BestSearch());
    ASSERT_TRUE(WaitForResult());
    EXPECT_FALSE(Form2->BestSearch()->Dialog->isVisible());
    EXPECT_EQ(Summary(), "Алгоритм 5: 67 · лучшее: 55 (оптимум доказан)");
    EXPECT_EQ(Form2->BestForm()->windowTitle().toStdString(), "Лучшее расписание");
    EXPECT_EQ(Form2->BestForm()->Model().BatchTime, 55);
    ExpectDrawnByTheChartDrawing();
    // The run's own chart is left as it was.
    EXPECT_EQ(ScheduleOf(Shop).Makespan(), Dispatch);
    EXPECT_TRUE(Boxes.Boxes.empty());

    // Its menu copies the picture, as the chart window's does.
    QApplication::clipboard()->clear();
    TBestForm* Best = Form2->BestForm();
    ChooseFromMenu(Best, Best->Image1, Best->PopupMenu1, "Копировать");
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Best->Image1->Picture());
}

TEST_F(BestScheduleWindow, SavingTheBestScheduleWritesItsOwnChart)
{
    RunFile(ClassicFile("FT06"));
    AskForTheBest();
    ASSERT_TRUE(WaitForResult());
    TBestForm* Best = Form2->BestForm();
    const std::string Path = Dir.File("best.svg");
    Best->AskChartFile = [&] { return TChartFileChoice{ Path, ChartSvgFilter }; };
    ChooseFromMenu(Best, Best->Image1, Best->PopupMenu1, "Сохранить диаграмму…");
    const std::string Svg = ReadBytes(Path);
    // The best schedule ends at 55; the run's ends at 67.
    EXPECT_NE(Svg.find(">55<"), std::string::npos);
    EXPECT_EQ(Svg.find(">67<"), std::string::npos);
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(BestScheduleWindow, TheProgressDialogTellsTheSearchAndItsButtonKeepsTheBestSoFar)
{
    // ORB01 takes several seconds to prove: the search is still on when the user stops it.
    RunFile(ClassicFile("ORB01"));
    Form2->BestBudgetSeconds = 600;
    AskForTheBest();
    QProgressDialog* Dialog = Form2->BestSearch()->Dialog;
    ASSERT_TRUE(Dialog->isVisible());
    EXPECT_EQ(Dialog->windowTitle().toStdString(), "Поиск лучшего расписания");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialog->labelText().contains("Нижняя граница"); }, 30000));
    EXPECT_TRUE(Dialog->labelText().startsWith("Прошло: "));
    EXPECT_TRUE(Dialog->labelText().contains("Лучшее время обработки партии: "));

    QPushButton* Stop = Dialog->findChild<QPushButton*>();
    ASSERT_TRUE(Stop);
    EXPECT_EQ(Stop->text().toStdString(), "Остановить");
    QTest::mouseClick(Stop, Qt::LeftButton);
    ASSERT_TRUE(WaitForResult(10000));
    EXPECT_NE(Summary().find("поиск остановлен)"), std::string::npos) << Summary();
    EXPECT_LE(Form2->BestForm()->Model().BatchTime, Shop.BatchTime);
    EXPECT_GE(Form2->BestForm()->Model().BatchTime, 1059);
    ExpectDrawnByTheChartDrawing();
}

TEST_F(BestScheduleWindow, ASpentBudgetShowsTheGapToTheLowerBound)
{
    RunFile(ClassicFile("ORB01"));
    Form2->BestBudgetSeconds = 0.05;
    AskForTheBest();
    ASSERT_TRUE(WaitForResult());
    EXPECT_NE(Summary().find("(нижняя граница "), std::string::npos) << Summary();
    EXPECT_NE(Summary().find(" %, время поиска истекло)"), std::string::npos) << Summary();
}

TEST(BestScheduleSummary, ASearchWhoseScheduleFailedItsCheckSaysSoRatherThanThatTimeRanOut)
{
    TBestResult Result;
    Result.Outcome = TBestOutcome::CheckFailed;
    Result.BatchTime = 60;
    Result.LowerBound = 48;
    EXPECT_EQ(TBestForm::Summary(Result, 67),
        "Алгоритм 5: 67 · лучшее: 60 (нижняя граница 48, разрыв 20,0 %, одно из найденных расписаний не прошло "
        "проверку)");
}

TEST_F(BestScheduleWindow, ClosingTheChartWindowStopsTheSearchAtOnce)
{
    RunFile(ClassicFile("ORB01"));
    Form2->BestBudgetSeconds = 600;
    AskForTheBest();
    ASSERT_TRUE(Form2->BestSearch()->Running());
    Form2->close();
    EXPECT_FALSE(Form2->isVisible());
    ASSERT_TRUE(WaitForResult(10000));
    EXPECT_NE(Summary().find("поиск остановлен)"), std::string::npos) << Summary();
}

TEST_F(BestScheduleWindow, ANewRunOnOtherTablesLeavesTheWindowMarkedAsEarlier)
{
    RunFile(ClassicFile("FT06"));
    AskForTheBest();
    ASSERT_TRUE(WaitForResult());
    TBestForm* Best = Form2->BestForm();
    const std::string Before = Summary();
    const QImage Picture = Best->Image1->Picture();

    // The same tables again: still the best schedule of the tables shown.
    Click(Form1->Button1);
    EXPECT_EQ(Summary(), Before);

    TypeCells(Form1->StringGrid1, { { 2, 2, "3" } });
    Click(Form1->Button1);
    EXPECT_EQ(Summary(), Before + " · для прежних таблиц");
    EXPECT_EQ(Best->windowTitle().toStdString(), "Лучшее расписание (прежние таблицы)");
    EXPECT_EQ(Best->Image1->Picture(), Picture);

    // Asked again, it belongs to the new tables.
    ASSERT_TRUE(ShowActive(Form2));
    AskForTheBest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form2->BestSearch()->Running(); }, 60000));
    EXPECT_EQ(Best->windowTitle().toStdString(), "Лучшее расписание");
    EXPECT_EQ(Summary().find("прежних"), std::string::npos);
}

TEST_F(BestScheduleWindow, TablesWithoutStepsHaveNothingToSearch)
{
    RunFile("");
    AskForTheBest();
    EXPECT_EQ(Boxes.Boxes,
        (std::vector<TBox>{
            { "Искать нечего: в маршрутах нет ни одной операции", "Алгоритм 5", MB_OK | MB_ICONWARNING } }));
    EXPECT_FALSE(Form2->BestSearch());
    EXPECT_FALSE(Form2->BestForm());
}
