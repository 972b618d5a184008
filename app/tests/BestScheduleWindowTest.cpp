// The search for the best schedule from the chart window, driven as a user does: the menu entry, the
// progress dialog with its stop button, the best-schedule window and its menu, a new run, closing the window.

#include "ProgramFixture.h"

#include "BestSearchJob.h"
#include "ColourChart.h"
#include "DispatchRules.h"
#include "PartColours.h"
#include "TBestForm.h"
#include "TQtCanvas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char* BestText = "Найти лучшее расписание…";

class BestScheduleWindow : public ProgramTest {
protected:
    static void AskForTheBest() { ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, BestText); }

    // Waits, letting events through, until the best-schedule window shows a result.
    // The window shows the best so far while the search runs; the result comes when it ends.
    static bool WaitForResult(int Milliseconds = 60000)
    {
        return QTest::qWaitFor(
            [] { return Form2->BestForm() && Form2->BestForm()->isVisible() && !Form2->BestSearch()->Running(); },
            Milliseconds);
    }

    static std::string Summary() { return Form2->BestForm()->Comparison(); }

    // Below the comparison line, the window's picture must be the colour chart of the schedule it holds, at the
    // size left to it, every operation in its part's colour; above it, the line's text.
    static void ExpectDrawnByTheChartDrawing()
    {
        const TBestForm* Best = Form2->BestForm();
        const QImage& Shown = Best->Image1->Picture();
        ASSERT_EQ(Shown.size(), Best->size());
        const int Top = Best->ChartTop(Shown.width());
        QImage Expected(Shown.width(), Shown.height() - Top, QImage::Format_RGB32);
        {
            TQtCanvas Canvas(Expected);
            DrawColourChart(Canvas, ScheduleFromWorkLogs(Best->Model()), {}, Expected.width(), Expected.height());
        }
        EXPECT_EQ(Shown.copy(0, Top, Shown.width(), Expected.height()), Expected);
        EXPECT_TRUE(HasInk(Shown.copy(0, 0, Shown.width(), Top)));
        // The line is black on white, whatever colour the chart drew last.
        int Coloured = 0;
        for (int Y = 0; Y < Top; ++Y)
            for (int X = 0; X < Shown.width(); ++X)
                Coloured += Shown.pixel(X, Y) != qRgb(0, 0, 0) && Shown.pixel(X, Y) != qRgb(255, 255, 255);
        EXPECT_EQ(Coloured, 0);
        EXPECT_EQ(CheckSchedule(RoutesOf(Shop), ScheduleFromWorkLogs(Best->Model())), "");

        // Each operation has a box where the window finds it for its tooltip, and the picture there has the colour
        // of the part the tooltip names (a box squeezed to a pixel may lie under its neighbour).
        const TColourLayout Layout = Best->ChartLayout(Shown.width(), Shown.height());
        int Operations = 0;
        for (const auto& Work : ScheduleFromWorkLogs(Best->Model()).Machines)
            Operations += static_cast<int>(Work.size());
        ASSERT_EQ(static_cast<int>(Layout.Boxes().size()), Operations);
        int OnTop = 0;
        for (const TColourBox& Box : Layout.Boxes()) {
            const TColourBox* Found = Layout.BoxAt(Box.Rect.Left, Box.Rect.Top);
            ASSERT_TRUE(Found);
            OnTop += Found == &Box;
            const TColour Fill = PartColour(Found->Part);
            EXPECT_EQ(Shown.pixelColor(Box.Rect.Left, Top + Box.Rect.Top), QColor(Fill.Red, Fill.Green, Fill.Blue))
                << "part " << Box.Part + 1 << " on machine " << Box.Machine + 1 << " from " << Box.Start;
        }
        EXPECT_GT(OnTop, Operations / 2);
    }

    static bool HasInk(const QImage& Picture)
    {
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X)
                if (qGray(Picture.pixel(X, Y)) < 128)
                    return true;
        return false;
    }
};

// Counts the times a window is shown.
class TShowCounter : public QObject {
public:
    explicit TShowCounter(QWidget* Window) { Window->installEventFilter(this); }
    int Shown = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override
    {
        Shown += Event->type() == QEvent::Show;
        return false;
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
    EXPECT_EQ(ScheduleFromWorkLogs(Shop).Makespan(), Dispatch);
    EXPECT_TRUE(Boxes.Boxes.empty());

    // Its menu copies the picture, comparison line and all, as the chart window's does.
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
    // The best schedule ends at 55; the run's ends at 67, and only the comparison line above the chart says so.
    EXPECT_NE(Svg.find(">55<"), std::string::npos);
    const std::string Line = "Алгоритм 5: 67 · лучшее: 55 (оптимум доказан)";
    ASSERT_NE(Svg.find(">" + Line + "<"), std::string::npos) << Svg.substr(0, 600);
    EXPECT_EQ(Svg.find(">67<"), std::string::npos);
    // As a PNG, the picture the window shows.
    const std::string Png = Dir.File("best.png");
    Best->AskChartFile = [&] { return TChartFileChoice{ Png, ChartPngFilter }; };
    ChooseFromMenu(Best, Best->Image1, Best->PopupMenu1, "Сохранить диаграмму…");
    EXPECT_EQ(QImage(QString::fromStdString(Png)).convertToFormat(QImage::Format_RGB32), Best->Image1->Picture());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(BestScheduleWindow, TheProgressDialogTellsTheSearchAndItsButtonKeepsTheBestSoFar)
{
    // ORB01 takes several seconds to prove: the search is still on when the user stops it.
    RunFile(ClassicFile("ORB01"));
    // The chart window wholly on the screen, so that the dialog centred on it is too.
    Form2->setGeometry(40, 40, 640, 400);
    Form2->BestBudgetSeconds = 60;
    AskForTheBest();
    QProgressDialog* Dialog = Form2->BestSearch()->Dialog;
    ASSERT_TRUE(Dialog->isVisible());
    EXPECT_EQ(Dialog->windowTitle().toStdString(), "Поиск лучшего расписания");
    // Centred on the chart window, wide enough for its whole title beside the title bar's buttons, and staying so
    // as the figures come in.
    const auto ExpectPlaced = [&] {
        const QPoint Off = Dialog->geometry().center() - Form2->geometry().center();
        EXPECT_LE(Off.manhattanLength(), 4) << Off.x() << ", " << Off.y();
        EXPECT_GE(Dialog->width(), QFontMetrics(Dialog->font()).horizontalAdvance(Dialog->windowTitle()) + 100);
    };
    ExpectPlaced();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialog->labelText().contains("Нижняя граница"); }, 30000));
    EXPECT_TRUE(Dialog->labelText().startsWith("Прошло: "));
    EXPECT_TRUE(Dialog->labelText().contains("Лучшее время обработки партии: "));
    EXPECT_TRUE(Dialog->labelText().contains("Разрыв с нижней границей: "));
    ExpectPlaced();
    // With a best found, the bar tells the gap it closes, not the few seconds spent of a long time limit; a
    // report coming after the stop must not bring the dialog back.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Dialog->findChild<QProgressBar*>()->text().startsWith("разрыв закрыт на "); }, 30000));

    QPushButton* Stop = Dialog->findChild<QPushButton*>();
    ASSERT_TRUE(Stop);
    EXPECT_EQ(Stop->text().toStdString(), "Остановить");
    // The search reports once more after the stop; the dialog stays away all the same.
    const TShowCounter Shows(Dialog);
    QTest::mouseClick(Stop, Qt::LeftButton);
    EXPECT_FALSE(Dialog->isVisible());
    ASSERT_TRUE(WaitForResult(10000));
    EXPECT_EQ(Shows.Shown, 0);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_NE(Summary().find("поиск остановлен)"), std::string::npos) << Summary();
    EXPECT_LE(Form2->BestForm()->Model().BatchTime, Shop.BatchTime);
    EXPECT_GE(Form2->BestForm()->Model().BatchTime, 1059);
    ExpectDrawnByTheChartDrawing();
}

TEST_F(BestScheduleWindow, TheProgressBarTellsHowMuchOfTheFirstGapIsClosed)
{
    RunFile(ClassicFile("FT06"));
    // A search of the test's own tells its figures one after another, each when the test asks, and stops when told.
    const TSchedule Found = ScheduleByRule(RoutesOf(Shop), TDispatchRule::MWKR).Schedule;
    struct TNews {
        double Seconds;
        int BatchTime;
        int LowerBound;
    };
    const std::vector<TNews> News = { { 0.1, 100, 60 }, { 0.2, 90, 70 }, { 0.3, 85, 75 }, { 0.4, 80, 80 } };
    std::atomic<int> Told = 0;
    std::atomic<int> Asked = 0;
    Form2->BestSearchFunction = [&](const TShopRoutes&, const TBestOptions& Options) {
        while (!*Options.Cancel) {
            if (Told < Asked && Told < static_cast<int>(News.size())) {
                const TNews& N = News[static_cast<std::size_t>(Told.load())];
                Options.Progress({ N.Seconds, N.BatchTime, N.LowerBound, false });
                ++Told;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        TBestResult Result;
        Result.Outcome = TBestOutcome::Cancelled;
        Result.Schedule = Found;
        Result.BatchTime = Found.Makespan();
        Result.LowerBound = 1;
        return Result;
    };
    AskForTheBest();
    QProgressBar* Bar = Form2->BestSearch()->Dialog->findChild<QProgressBar*>();
    ASSERT_TRUE(Bar);
    // Before a best, the bar counts the time limit and says so.
    EXPECT_TRUE(Bar->text().endsWith("отведённого времени")) << Bar->text().toStdString();
    // The first gap, 40, is all there is to close: 20 is half of it closed, 10 three quarters, none all of it.
    const struct {
        int Value;
        const char* Text;
    } Expected[] = { { 0, "разрыв закрыт на 0 %" }, { 500, "разрыв закрыт на 50 %" }, { 750, "разрыв закрыт на 75 %" },
        { 1000, "разрыв закрыт на 100 %" } };
    for (const auto& E : Expected) {
        SCOPED_TRACE(E.Text);
        ++Asked;
        ASSERT_TRUE(QTest::qWaitFor([&] { return Told == Asked; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Bar->text().toStdString() == E.Text; }, 10000))
            << Bar->text().toStdString();
        EXPECT_EQ(Form2->BestSearch()->Dialog->value(), E.Value);
    }
    Form2->BestSearch()->Cancel();
    ASSERT_TRUE(WaitForResult(10000));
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

TEST(BestScheduleSummary, ASearchWhoseScheduleFailedItsCheckOrThatStillRunsSaysSoRatherThanThatTimeRanOut)
{
    TBestResult Result;
    Result.Outcome = TBestOutcome::CheckFailed;
    Result.BatchTime = 60;
    Result.LowerBound = 48;
    EXPECT_EQ(TBestForm::Summary(Result, 67),
        "Алгоритм 5: 67 · лучшее: 60 (нижняя граница 48, разрыв 20,0 %, одно из найденных расписаний не прошло "
        "проверку)");
    Result.Outcome = TBestOutcome::Searching;
    EXPECT_EQ(
        TBestForm::Summary(Result, 67), "Алгоритм 5: 67 · лучшее: 60 (нижняя граница 48, разрыв 20,0 %, поиск идёт)");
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
    // The chart below the comparison line.
    const auto Chart = [Best] {
        const QImage& Picture = Best->Image1->Picture();
        const int Top = Best->ChartTop(Picture.width());
        return Picture.copy(0, Top, Picture.width(), Picture.height() - Top);
    };
    const QImage ChartBefore = Chart();

    // The same tables again: still the best schedule of the tables shown.
    Click(Form1->Button1);
    EXPECT_EQ(Summary(), Before);

    TypeCells(Form1->StringGrid1, { { 2, 2, "3" } });
    Click(Form1->Button1);
    EXPECT_EQ(Summary(), Before + " · для прежних таблиц");
    EXPECT_EQ(Best->windowTitle().toStdString(), "Лучшее расписание (прежние таблицы)");
    EXPECT_EQ(Chart(), ChartBefore);

    // Asked again, it belongs to the new tables.
    ASSERT_TRUE(ShowActive(Form2));
    AskForTheBest();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Form2->BestSearch()->Running(); }, 60000));
    EXPECT_EQ(Best->windowTitle().toStdString(), "Лучшее расписание");
    EXPECT_EQ(Summary().find("прежних"), std::string::npos);
}

TEST_F(BestScheduleWindow, AnOptionChangeOnTheSameTablesPutsItsBatchTimeIntoTheLine)
{
    // FT06 takes 67 with both options, 65 without priorities, 84 without queues.
    RunFile(ClassicFile("FT06"));
    AskForTheBest();
    ASSERT_TRUE(WaitForResult());
    ASSERT_EQ(Summary(), "Алгоритм 5: 67 · лучшее: 55 (оптимум доказан)");
    Click(Form1->CheckBox2);
    EXPECT_EQ(ScheduleFromWorkLogs(Shop).Makespan(), 65);
    EXPECT_EQ(Summary(), "Алгоритм 5: 65 · лучшее: 55 (оптимум доказан)");
    Click(Form1->CheckBox2);
    Click(Form1->CheckBox3);
    EXPECT_EQ(Summary(), "Алгоритм 5: 84 · лучшее: 55 (оптимум доказан)");
    EXPECT_EQ(Form2->BestForm()->windowTitle().toStdString(), "Лучшее расписание");
    ExpectDrawnByTheChartDrawing();
}

TEST_F(BestScheduleWindow, TheComparisonLineWrapsToANarrowWindowAndTheChartMovesDown)
{
    RunFile(ClassicFile("ORB01"));
    Form2->BestBudgetSeconds = 0.05;
    AskForTheBest();
    ASSERT_TRUE(WaitForResult());
    TBestForm* Best = Form2->BestForm();
    const QFontMetrics Metrics(TQtCanvas::DefaultFont());
    const int OneLine = Best->ChartTop(Best->width());
    ASSERT_EQ(Best->ComparisonLines(Best->width()).size(), 1u);
    for (const int Width : { 420, 300, 200, 120 }) {
        SCOPED_TRACE(Width);
        Best->resize(Width, 300);
        ASSERT_EQ(Best->Image1->Picture().width(), Width);
        const std::vector<std::string> Lines = Best->ComparisonLines(Width);
        EXPECT_GT(Lines.size(), 1u);
        std::string Joined;
        for (const std::string& Line : Lines) {
            EXPECT_LE(Metrics.horizontalAdvance(QString::fromStdString(Line)), Width - 16) << Line;
            Joined += (Joined.empty() ? "" : " ") + Line;
        }
        EXPECT_EQ(Joined, Summary());
        EXPECT_GT(Best->ChartTop(Width), OneLine);
        ExpectDrawnByTheChartDrawing();
    }
}

TEST_F(BestScheduleWindow, AFailingSearchIsToldInABoxAndTheProgramGoesOn)
{
    RunFile(ClassicFile("FT06"));
    struct Case {
        const char* What;
        std::function<void()> Throw;
        const char* Told;
    };
    const Case Cases[] = {
        { "std::bad_alloc", [] { throw std::bad_alloc(); }, "std::bad_alloc" },
        { "a runtime error", [] { throw std::runtime_error("решатель сломался"); }, "решатель сломался" },
        { "no exception class at all", [] { throw 42; }, "неизвестная ошибка" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        Boxes.Boxes.clear();
        Form2->BestSearchFunction = [&C](const TShopRoutes&, const TBestOptions&) -> TBestResult {
            C.Throw();
            return {};
        };
        AskForTheBest();
        ASSERT_TRUE(Form2->BestSearch());
        ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->BestSearch()->Running(); }, 10000));
        EXPECT_EQ(Boxes.Boxes,
            (std::vector<TBox>{ { std::string("Поиск лучшего расписания не удался: ") + C.Told, "Алгоритм 5",
                MB_OK | MB_ICONERROR } }));
        EXPECT_FALSE(Form2->BestSearch()->Dialog->isVisible());
        EXPECT_FALSE(Form2->BestForm());
    }
    // The program goes on, and the next search finds the best schedule.
    Boxes.Boxes.clear();
    Form2->BestSearchFunction = FindBestSchedule;
    AskForTheBest();
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(Summary(), "Алгоритм 5: 67 · лучшее: 55 (оптимум доказан)");
    EXPECT_TRUE(Boxes.Boxes.empty());
    EXPECT_TRUE(Form1->isVisible());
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

TEST_F(BestScheduleWindow, TheSearchGoesOnUntilItHasProvedWithATenMinuteLimitForSafety)
{
    RunFile(ClassicFile("FT06"));
    std::optional<TBestOptions> Given;
    Form2->BestSearchFunction = [&Given](const TShopRoutes& Routes, const TBestOptions& Options) {
        Given = Options;
        return SptStandIn(Routes, TBestOutcome::Cancelled);
    };
    AskForTheBest();
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->BestSearch()->Running(); }, 10000));
    ASSERT_TRUE(Given);
    EXPECT_EQ(Given->BudgetSeconds, 600);
    EXPECT_FALSE(Given->Start);
}

TEST_F(BestScheduleWindow, AStoppedSearchGoesOnFromItsBestScheduleWhenAsked)
{
    // FT06: the run takes 67; the search a test's own, which answers at once.
    RunFile(ClassicFile("FT06"));
    const TShopRoutes Routes = RoutesOf(Shop);
    TSchedule SoFar = ScheduleByRule(Routes, TDispatchRule::MWKR).Schedule;
    ASSERT_LT(SoFar.Makespan(), 67);
    std::vector<TBestOptions> Searches;
    TBestOutcome Outcome = TBestOutcome::Cancelled;
    Form2->BestSearchFunction = [&](const TShopRoutes&, const TBestOptions& Options) {
        Searches.push_back(Options);
        TBestResult Result;
        Result.Outcome = Outcome;
        Result.Proven = Outcome == TBestOutcome::Proven;
        Result.Schedule = SoFar;
        Result.BatchTime = SoFar.Makespan();
        Result.LowerBound = Result.Proven ? SoFar.Makespan() : TrivialLowerBound(Routes);
        return Result;
    };
    const auto Continue = [] {
        TBestForm* Best = Form2->BestForm();
        ChooseFromMenu(Best, Best->Image1, Best->PopupMenu1, "Продолжить поиск");
        ASSERT_TRUE(QTest::qWaitFor([] { return !Form2->BestSearch()->Running(); }, 10000));
    };

    AskForTheBest();
    ASSERT_TRUE(WaitForResult(10000));
    ASSERT_EQ(Searches.size(), 1u);
    EXPECT_FALSE(Searches[0].Start);
    EXPECT_NE(Summary().find("поиск остановлен)"), std::string::npos) << Summary();
    EXPECT_TRUE(Form2->BestForm()->ContinueItem->isEnabled());

    // It goes on from the best so far, as its upper bound, and this time proves it.
    const TSchedule Stopped = SoFar;
    SoFar = ScheduleByRule(Routes, TDispatchRule::MOPNR).Schedule;
    Outcome = TBestOutcome::Proven;
    Continue();
    ASSERT_EQ(Searches.size(), 2u);
    ASSERT_TRUE(Searches[1].Start);
    EXPECT_EQ(Searches[1].Start->Machines, Stopped.Machines);
    EXPECT_EQ(Searches[1].BudgetSeconds, 600);
    EXPECT_EQ(Summary(), "Алгоритм 5: 67 · лучшее: " + std::to_string(SoFar.Makespan()) + " (оптимум доказан)");
    EXPECT_EQ(ScheduleFromWorkLogs(Form2->BestForm()->Model()).Machines, SoFar.Machines);
    // A proof leaves nothing to go on with.
    EXPECT_FALSE(Form2->BestForm()->ContinueItem->isEnabled());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(BestScheduleWindow, ASearchOfEarlierTablesCannotGoOnWithTheNewOnes)
{
    RunFile(ClassicFile("FT06"));
    Form2->BestSearchFunction = [](const TShopRoutes& Routes, const TBestOptions&) { return SptStandIn(Routes); };
    AskForTheBest();
    ASSERT_TRUE(WaitForResult(10000));
    EXPECT_TRUE(Form2->BestForm()->ContinueItem->isEnabled());
    TypeCells(Form1->StringGrid1, { { 2, 2, "3" } });
    Click(Form1->Button1);
    EXPECT_FALSE(Form2->BestForm()->ContinueItem->isEnabled());
    // Even asked directly, nothing starts.
    const TBestSearchJob* Last = Form2->BestSearch();
    Form2->ContinueBestSearch();
    EXPECT_EQ(Form2->BestSearch(), Last);
    EXPECT_FALSE(Form2->BestSearch()->Running());
}
