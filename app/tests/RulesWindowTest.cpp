// The window "Сравнение правил", driven as a user does: the chart window's menu entry, a click on a bar, the
// keys that walk the bars, saving and copying the picture, and later runs and searches on the tables.

#include "ProgramFixture.h"

#include "ChartExport.h"
#include "ColourChart.h"
#include "DispatchRules.h"
#include "TBestForm.h"
#include "TQtCanvas.h"
#include "TRulesForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <fstream>
#include <sstream>

namespace {

class RulesWindow : public ProgramTest {
protected:
    static TRulesForm* OpenRules()
    {
        ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, "Сравнить правила…");
        TRulesForm* Rules = Form2->RulesWindow();
        EXPECT_TRUE(Rules && Rules->isVisible());
        return Rules;
    }

    // The schedule the rule gives the last run's tables.
    static TSchedule RuleSchedule(TDispatchRule Rule) { return ScheduleByRule(RoutesOf(Shop), Rule).Schedule; }

    // Below the bars, the picture is the colour chart of the schedule shown, at the size left to it.
    static QImage ChartPart(const TRulesForm* Rules)
    {
        const QImage& Shown = Rules->Image1->Picture();
        const int Top = Rules->Bars(Shown.width()).Height();
        return Shown.copy(0, Top, Shown.width(), Shown.height() - Top);
    }
    static QImage ColourChart(const TSchedule& Schedule, QSize Size)
    {
        QImage Expected(Size, QImage::Format_RGB32);
        TQtCanvas Canvas(Expected);
        DrawColourChart(Canvas, Schedule, {}, Size.width(), Size.height());
        return Expected;
    }
    static void ExpectShows(const TRulesForm* Rules, const TSchedule& Schedule)
    {
        EXPECT_EQ(Rules->ShownSchedule().Machines, Schedule.Machines);
        const QImage Part = ChartPart(Rules);
        EXPECT_EQ(Part, ColourChart(Schedule, Part.size()));
    }

    // A click in the middle of a row's band.
    static void ClickRow(TRulesForm* Rules, int Row)
    {
        const TBarLayout Bars = Rules->Bars(Rules->Image1->width());
        const TBarRow& Band = Bars.Rows().at(static_cast<std::size_t>(Row));
        QTest::mouseClick(
            Rules->Image1, Qt::LeftButton, {}, QPoint(Rules->Image1->width() / 3, (Band.Top + Band.Bottom) / 2));
    }
};

} // namespace

TEST_F(RulesWindow, TheMenuEntryComparesTheRunWithEveryRuleAndShowsTheRunsChart)
{
    // FT06: the run takes 67.
    RunFile(ClassicFile("FT06"));
    TRulesForm* Rules = OpenRules();
    ASSERT_TRUE(Rules);
    EXPECT_EQ(Rules->windowTitle().toStdString(), "Сравнение правил");
    ASSERT_EQ(Rules->RowCount(), 7);
    EXPECT_EQ(Rules->RowName(0), "Алгоритм 5 (приоритеты: да · очереди: да)");
    EXPECT_EQ(Rules->RowBatchTime(0), 67);
    for (std::size_t R = 0; R < DispatchRules.size(); ++R) {
        const int Row = static_cast<int>(R) + 1;
        EXPECT_EQ(Rules->RowName(Row),
            std::string(RuleCode(DispatchRules[R])) + " · " + std::string(RuleName(DispatchRules[R])));
        EXPECT_EQ(Rules->RowBatchTime(Row), ScheduleByRule(RoutesOf(Shop), DispatchRules[R]).BatchTime);
    }
    EXPECT_EQ(Rules->ChosenRow(), 0);
    ExpectShows(Rules, ScheduleFromWorkLogs(Shop));
    EXPECT_EQ(Rules->Routes(), RoutesOf(Shop));
    // The lower bound is a line; no search has run, so there is no best.
    const TBarLayout Bars = Rules->Bars(Rules->Image1->width());
    ASSERT_EQ(Bars.Lines().size(), 1u);
    EXPECT_EQ(Bars.Lines()[0].X, Bars.ValueX(TrivialLowerBound(RoutesOf(Shop))));
    EXPECT_TRUE(Boxes.Boxes.empty());
    // Asked again, the same window comes forward.
    EXPECT_EQ(OpenRules(), Rules);
}

TEST_F(RulesWindow, AClickOnABarShowsThatSchedulesChartBelowTheBars)
{
    RunFile(ClassicFile("FT06"));
    TRulesForm* Rules = OpenRules();
    ASSERT_TRUE(ShowActive(Rules));
    const QImage RunChart = ChartPart(Rules);
    for (const int Row : { 3, 1, 6, 0, 5 }) {
        SCOPED_TRACE(Row);
        ClickRow(Rules, Row);
        EXPECT_EQ(Rules->ChosenRow(), Row);
        EXPECT_EQ(Rules->FocusedRow(), Row);
        EXPECT_EQ(Rules->ShownName(), Rules->RowName(Row));
        const TSchedule Expected
            = Row == 0 ? ScheduleFromWorkLogs(Shop) : RuleSchedule(DispatchRules[static_cast<std::size_t>(Row - 1)]);
        ExpectShows(Rules, Expected);
        // On FT06 every rule's schedule differs from the run's.
        EXPECT_EQ(ChartPart(Rules) == RunChart, Row == 0);
    }
    // The boxes of the chart shown tell their operations under the pointer.
    const int Top = Rules->Bars(Rules->Image1->width()).Height();
    const QImage Part = ChartPart(Rules);
    QImage Nothing;
    const TQtCanvas Measure(Nothing);
    const TColourLayout Chart(Rules->ShownSchedule(), {}, Part.width(), Part.height(), Measure);
    ASSERT_FALSE(Chart.Boxes().empty());
    const TColourBox& Box = Chart.Boxes().front();
    EXPECT_EQ(Rules->ChartTooltipAt((Box.Rect.Left + Box.Rect.Right) / 2, Top + (Box.Rect.Top + Box.Rect.Bottom) / 2),
        "Деталь №" + std::to_string(Box.Part + 1) + ", станок №" + std::to_string(Box.Machine + 1) + ": "
            + std::to_string(Box.Start) + "–" + std::to_string(Box.Finish) + ", время "
            + std::to_string(Box.Finish - Box.Start));
    // Above the bars' rows, where the lines are named, nothing has a tip.
    EXPECT_EQ(Rules->ChartTooltipAt(Part.width() / 2, 1), "");

    // A click on the chart below the bars chooses nothing.
    const int Chosen = Rules->ChosenRow();
    QTest::mouseClick(Rules->Image1, Qt::LeftButton, {}, QPoint(200, Rules->Image1->height() - 40));
    EXPECT_EQ(Rules->ChosenRow(), Chosen);
}

TEST_F(RulesWindow, TheKeyboardWalksTheBarsAndEnterShowsTheOneItStandsOn)
{
    RunFile(ClassicFile("FT06"));
    TRulesForm* Rules = OpenRules();
    ASSERT_TRUE(ShowActive(Rules));
    Rules->Image1->setFocus();
    ASSERT_EQ(FocusWidget(), Rules->Image1);
    const QImage RunChart = ChartPart(Rules);
    const TSchedule Lwkr = RuleSchedule(TDispatchRule::LWKR);

    struct Step {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Focused, Chosen;
    };
    const Step Steps[] = {
        { Qt::Key_Down, Qt::NoModifier, 1, 0 },
        { Qt::Key_Down, Qt::NoModifier, 2, 0 },
        { Qt::Key_Tab, Qt::NoModifier, 3, 0 },
        { Qt::Key_Tab, Qt::NoModifier, 4, 0 },
        { Qt::Key_Tab, Qt::ShiftModifier, 3, 0 },
        { Qt::Key_Down, Qt::NoModifier, 4, 0 },
        { Qt::Key_Return, Qt::NoModifier, 4, 4 },
        { Qt::Key_Home, Qt::NoModifier, 0, 4 },
        // From the first bar, up goes round to the last.
        { Qt::Key_Up, Qt::NoModifier, 6, 4 },
        { Qt::Key_Down, Qt::NoModifier, 0, 4 },
        { Qt::Key_Space, Qt::NoModifier, 0, 0 },
    };
    for (std::size_t I = 0; I < std::size(Steps); ++I) {
        const Step& S = Steps[I];
        SCOPED_TRACE("step " + std::to_string(I + 1));
        Press(S.Key, S.Modifiers);
        EXPECT_EQ(Rules->FocusedRow(), S.Focused);
        EXPECT_EQ(Rules->ChosenRow(), S.Chosen);
        // The keys stay with the bars.
        EXPECT_EQ(FocusWidget(), Rules->Image1);
        if (S.Chosen == 4)
            ExpectShows(Rules, Lwkr);
        else
            EXPECT_EQ(ChartPart(Rules), RunChart);
    }
    // The screen reader hears the bar the keyboard stands on.
    Press(Qt::Key_Down);
    EXPECT_TRUE(Rules->Image1->accessibleDescription().startsWith(
        QString::fromStdString("SPT · " + std::string(RuleName(TDispatchRule::SPT)) + ": ")))
        << Rules->Image1->accessibleDescription().toStdString();
}

TEST_F(RulesWindow, TheShortestBarsAreHighlighted)
{
    RunFile(ClassicFile("FT10"));
    TRulesForm* Rules = OpenRules();
    const TBarLayout Bars = Rules->Bars(Rules->Image1->width());
    int Least = *Rules->RowBatchTime(0);
    for (int R = 1; R < Rules->RowCount(); ++R)
        Least = std::min(Least, *Rules->RowBatchTime(R));
    const QImage& Picture = Rules->Image1->Picture();
    // A pixel in the middle of a bar, clear of its number.
    const auto BarColour = [&](int Row) {
        const TRect& Bar = *Bars.Rows()[static_cast<std::size_t>(Row)].Bar;
        return Picture.pixel(Bar.Left + 3, (Bar.Top + Bar.Bottom) / 2);
    };
    std::optional<QRgb> Highlight;
    std::optional<QRgb> Plain;
    for (int R = 0; R < Rules->RowCount(); ++R) {
        const bool Shortest = *Rules->RowBatchTime(R) == Least;
        EXPECT_EQ(Bars.Rows()[static_cast<std::size_t>(R)].Shortest, Shortest) << R;
        std::optional<QRgb>& Expected = Shortest ? Highlight : Plain;
        if (!Expected)
            Expected = BarColour(R);
        EXPECT_EQ(BarColour(R), *Expected) << R;
    }
    ASSERT_TRUE(Highlight && Plain);
    EXPECT_NE(*Highlight, *Plain);
}

TEST_F(RulesWindow, TheWindowFollowsLaterRunsAndShowsTheBestOfItsTablesAsALine)
{
    // FT06 takes 67 with both options, 65 without priorities.
    RunFile(ClassicFile("FT06"));
    TRulesForm* Rules = OpenRules();
    ClickRow(Rules, 2);
    const std::optional<int> Lpt = Rules->RowBatchTime(2);
    Click(Form1->CheckBox2);
    EXPECT_EQ(Rules->RowBatchTime(0), 65);
    EXPECT_EQ(Rules->RowBatchTime(2), Lpt);
    EXPECT_EQ(Rules->ChosenRow(), 2);

    // A search (a test's own, which needs no time) finds the optimum: it becomes a line.
    const TSchedule Best = RuleSchedule(TDispatchRule::MWKR);
    Form2->BestSearchFunction = [Best](const TShopRoutes&, const TBestOptions&) {
        TBestResult Result;
        Result.Outcome = TBestOutcome::Proven;
        Result.Proven = true;
        Result.Schedule = Best;
        Result.BatchTime = Best.Makespan();
        Result.LowerBound = Best.Makespan();
        return Result;
    };
    ASSERT_TRUE(ShowActive(Form2));
    ChooseFromMenu(Form2, Form2->Image1, Form2->PopupMenu1, "Найти лучшее расписание…");
    ASSERT_TRUE(QTest::qWaitFor([] { return Form2->BestForm() && Form2->BestForm()->isVisible(); }, 10000));
    TBarLayout Bars = Rules->Bars(Rules->Image1->width());
    ASSERT_EQ(Bars.Lines().size(), 2u);
    for (const TBarLine& Line : Bars.Lines())
        EXPECT_EQ(Line.X, Bars.ValueX(Best.Makespan()));
    bool Named = false;
    for (const TBarText& Text : Bars.Texts())
        Named = Named || Text.Text.Text == "Оптимум: " + std::to_string(Best.Makespan());
    EXPECT_TRUE(Named);

    // Other tables: the rules are worked out again, and the best of the earlier tables is no longer a line.
    TypeCells(Form1->StringGrid1, { { 2, 2, "30" } });
    Click(Form1->Button1);
    EXPECT_EQ(Rules->RowBatchTime(0), ScheduleFromWorkLogs(Shop).Makespan());
    EXPECT_EQ(Rules->RowBatchTime(2), ScheduleByRule(RoutesOf(Shop), TDispatchRule::LPT).BatchTime);
    EXPECT_EQ(Rules->ShownSchedule().Machines, RuleSchedule(TDispatchRule::LPT).Machines);
    Bars = Rules->Bars(Rules->Image1->width());
    EXPECT_EQ(Bars.Lines().size(), 1u);
    ExpectShows(Rules, RuleSchedule(TDispatchRule::LPT));
}

TEST_F(RulesWindow, SavingAndCopyingTakeTheBarsAndTheChartShown)
{
    RunFile(ClassicFile("FT06"));
    TRulesForm* Rules = OpenRules();
    ClickRow(Rules, 1);
    const std::string Svg = Dir.File("rules.svg");
    Rules->AskChartFile = [&] { return TChartFileChoice{ Svg, ChartSvgFilter }; };
    ChooseFromMenu(Rules, Rules->Image1, Rules->PopupMenu1, "Сохранить диаграмму…");
    const std::string Text = ReadBytes(Svg);
    for (int R = 0; R < Rules->RowCount(); ++R)
        EXPECT_NE(Text.find(">" + Rules->RowName(R) + "<"), std::string::npos) << Rules->RowName(R);
    EXPECT_NE(Text.find(">Станок 1<"), std::string::npos);
    const std::string Png = Dir.File("rules.png");
    Rules->AskChartFile = [&] { return TChartFileChoice{ Png, ChartPngFilter }; };
    ChooseFromMenu(Rules, Rules->Image1, Rules->PopupMenu1, "Сохранить диаграмму…");
    EXPECT_EQ(QImage(QString::fromStdString(Png)).convertToFormat(QImage::Format_RGB32), Rules->Image1->Picture());
    QApplication::clipboard()->clear();
    ChooseFromMenu(Rules, Rules->Image1, Rules->PopupMenu1, "Копировать");
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), Rules->Image1->Picture());
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(RulesWindow, TablesWithoutStepsShowNoBars)
{
    RunFile("");
    TRulesForm* Rules = OpenRules();
    const TBarLayout Bars = Rules->Bars(Rules->Image1->width());
    for (int R = 0; R < Rules->RowCount(); ++R) {
        EXPECT_FALSE(Rules->RowBatchTime(R)) << R;
        EXPECT_FALSE(Bars.Rows()[static_cast<std::size_t>(R)].Bar) << R;
    }
    EXPECT_TRUE(Bars.Lines().empty());
    ExpectShows(Rules, {});
    EXPECT_TRUE(Boxes.Boxes.empty());
}

TEST_F(RulesWindow, ARefusedRunsBarSaysItHasNoScheduleAndIsNeverTheShortest)
{
    // FT06 with every time 15000000 times as long: the run (67 before) would end past 999999999 and is refused,
    // while MWKR (61), MOPNR (59) and FIFO (65) still finish.
    RunFile(ClassicFile("FT06"));
    TRulesForm* Rules = OpenRules();
    for (int Col = 1; Col <= 10; ++Col)
        for (int Row = 1; Row <= 10; ++Row)
            if (const std::string Time = Form1->StringGrid1->Cells(Col, Row); !Time.empty())
                Form1->StringGrid1->SetCells(Col, Row, std::to_string(std::stoll(Time) * 15000000));
    Click(Form1->Button1);
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_EQ(Boxes.Boxes[0].Text, "Время обработки партии должно быть меньше 1000000000");
    Boxes.Boxes.clear();

    EXPECT_FALSE(Rules->RowBatchTime(0));
    EXPECT_EQ(Rules->RowBatchTime(3), 61 * 15000000);
    const TBarLayout Bars = Rules->Bars(Rules->Image1->width());
    EXPECT_FALSE(Bars.Rows()[0].Bar);
    EXPECT_FALSE(Bars.Rows()[0].Shortest);
    EXPECT_TRUE(Bars.Rows()[5].Shortest); // MOPNR
    bool Told = false;
    for (const TBarText& Text : Bars.Texts())
        if (Text.Kind == TBarTextKind::Number && Text.Index == 0)
            Told = Text.Text.Text == "нет расписания";
    EXPECT_TRUE(Told);
    // The document and a screen reader say so too.
    Rules->Image1->setFocus();
    Press(Qt::Key_Home);
    EXPECT_TRUE(Rules->Image1->accessibleDescription().contains("нет расписания"))
        << Rules->Image1->accessibleDescription().toStdString();
    // Refused again without queues (84 before): the bar names the options the run was refused with.
    Click(Form1->CheckBox3);
    ASSERT_EQ(Boxes.Boxes.size(), 1u);
    EXPECT_FALSE(Rules->RowBatchTime(0));
    EXPECT_NE(Rules->RowName(0).find("приоритеты: да · очереди: нет"), std::string::npos) << Rules->RowName(0);
}

TEST_F(RulesWindow, EachBarNamesItsRuleByCodeAndTellsItInOneSentenceAndTheRunsBarItsOptions)
{
    RunFile(ClassicFile("FT06"));
    Click(Form1->CheckBox2); // no priorities
    TRulesForm* Rules = OpenRules();
    const TBarLayout Bars = Rules->Bars(Rules->Image1->width());
    struct Case {
        int Row;
        const char* Name;
        const char* Sentence;
    };
    const Case Cases[] = {
        { 0, "Алгоритм 5 (приоритеты: нет · очереди: да)", "расписание последнего запуска" },
        { 1, "SPT · Кратчайшая операция", "первой идёт операция с кратчайшим временем" },
        { 2, "LPT · Длиннейшая операция", "первой идёт операция с наибольшим временем" },
        { 3, "MWKR · Наибольший остаток работы", "больше всего работы" },
        { 4, "LWKR · Наименьший остаток работы", "меньше всего работы" },
        { 5, "MOPNR · Больше всего операций впереди", "больше всего операций" },
        { 6, "FIFO · Первым пришёл — первым обслужен", "ждёт дольше всех" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(Rules->RowName(C.Row), C.Name);
        // The bar's name is drawn in full, and its tooltip, over the whole band, names it and tells the rule.
        bool Drawn = false;
        for (const TBarText& Text : Bars.Texts())
            Drawn = Drawn || (Text.Kind == TBarTextKind::Name && Text.Index == C.Row && Text.Text.Text == C.Name);
        EXPECT_TRUE(Drawn);
        const TBarRow& Band = Bars.Rows()[static_cast<std::size_t>(C.Row)];
        const std::string Tip = Rules->ChartTooltipAt(Rules->Image1->width() - 10, (Band.Top + Band.Bottom) / 2);
        EXPECT_EQ(Tip.rfind(std::string(C.Name) + ": ", 0), 0u) << Tip;
        EXPECT_NE(Tip.find(C.Sentence), std::string::npos) << Tip;
    }
}
