// How long a redraw of the chart takes, as on every resize of the chart window: a full schedule of ten machines
// with ten records each, drawn into the chart window's picture of 812 x 498 pixels. And the colour chart of
// Taillard's ta71 (100 parts on 20 machines, 2,000 boxes): its layout and paint, a hand-made move with the
// repaint that follows it, and everything the comparison of the rules computes.

#include "BarChart.h"
#include "ColourChart.h"
#include "DispatchRules.h"
#include "GanttChart.h"
#include "ScheduleOrigin.h"
#include "TQtCanvas.h"
#include "TSequence.h"
#include "TSvgCanvas.h"
#include "Ta71.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every machine processes every part once, in a rotated order, one after the other without a gap.
void FillFullSchedule(ShopModel& Model)
{
    int BatchTime = 1;
    for (int Machine = 0; Machine < MachineCount; ++Machine) {
        int Clock = Machine * 3;
        for (int I = 0; I < PartCount; ++I) {
            const int Start = Clock;
            Clock += 5 + (Machine * 7 + I * 3) % 11;
            Model.Machines[Machine].AppendWork((Machine + I) % PartCount, Start, Clock);
        }
        BatchTime = std::max(BatchTime, Clock);
    }
    Model.MachinesUsed = MachineCount;
    Model.BatchTime = BatchTime;
    Model.ShowPlaceholder = false;
}

// The bars of the comparison window: Алгоритм 5's run and the six rules, named as the window names them, with
// the lower bound across them.
TBarChartContents ComparisonBars(const std::vector<TSchedule>& Schedules, int LowerBound)
{
    TBarChartContents Contents;
    Contents.Bars.push_back({ "Алгоритм 5 (" + OriginText(DispatchOrigin(true, true)) + ")", Schedules[0].Makespan() });
    for (size_t R = 0; R < DispatchRules.size() && R + 1 < Schedules.size(); ++R)
        Contents.Bars.push_back(
            { std::string(RuleCode(DispatchRules[R])) + " · " + std::string(RuleName(DispatchRules[R])),
                Schedules[R + 1].Makespan() });
    Contents.Lines.push_back({ "Нижняя граница", LowerBound });
    Contents.Chosen = Contents.Focused = 0;
    return Contents;
}

void BM_RedrawFullScheduleOnQImage(benchmark::State& State)
{
    ShopModel Model;
    FillFullSchedule(Model);
    QImage Image(812, 498, QImage::Format_RGB32);
    for (auto _ : State) {
        TQtCanvas Canvas(Image);
        DrawGanttChart(Canvas, Model, 812, 498);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RedrawFullScheduleOnQImage)->Unit(benchmark::kMicrosecond);

// The first drawing after a run: every time label is new to the canvas and must be laid out.
void BM_FirstDrawingOfNewScheduleOnQImage(benchmark::State& State)
{
    ShopModel Model;
    FillFullSchedule(Model);
    QImage Image(812, 498, QImage::Format_RGB32);
    for (auto _ : State) {
        State.PauseTiming();
        Model.BatchTime += 1000;
        for (auto& Machine : Model.Machines)
            for (TWorkRec* Work = Machine.First.get(); Work != nullptr; Work = Work->Next.get()) {
                Work->Start += 1000;
                Work->Finish += 1000;
            }
        State.ResumeTiming();
        TQtCanvas Canvas(Image);
        DrawGanttChart(Canvas, Model, 812, 498);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FirstDrawingOfNewScheduleOnQImage)->Unit(benchmark::kMicrosecond);

void BM_FullScheduleAsSvg(benchmark::State& State)
{
    ShopModel Model;
    FillFullSchedule(Model);
    for (auto _ : State) {
        TSvgCanvas Canvas(812, 498);
        DrawGanttChart(Canvas, Model, 812, 498);
        benchmark::DoNotOptimize(Canvas.Svg());
    }
}
BENCHMARK(BM_FullScheduleAsSvg)->Unit(benchmark::kMicrosecond);

// The colour chart of the same schedule at the same size, laid out and painted as a window's redraw does it.
void BM_ColourChartOfFullScheduleOnQImage(benchmark::State& State)
{
    ShopModel Model;
    FillFullSchedule(Model);
    const TSchedule Schedule = ScheduleFromWorkLogs(Model);
    QImage Image(812, 498, QImage::Format_RGB32);
    for (auto _ : State) {
        TQtCanvas Canvas(Image);
        const TColourLayout Layout(Schedule, {}, 812, 498, Canvas);
        DrawColourChart(Canvas, Layout);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColourChartOfFullScheduleOnQImage)->Unit(benchmark::kMicrosecond);

// The comparison window's bars, laid out and painted: seven of them, that schedule's batch time each, and the lower
// bound's line.
void BM_BarChartOfSevenSchedules(benchmark::State& State)
{
    ShopModel Model;
    FillFullSchedule(Model);
    const std::vector<TSchedule> Schedules(7, ScheduleFromWorkLogs(Model));
    const TBarChartContents Contents = ComparisonBars(Schedules, Model.BatchTime / 2);
    QImage Image(812, 300, QImage::Format_RGB32);
    for (auto _ : State) {
        TQtCanvas Canvas(Image);
        const TBarLayout Layout(Contents, 812, Canvas);
        DrawBarChart(Canvas, Layout);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BarChartOfSevenSchedules)->Unit(benchmark::kMicrosecond);

// The layout of the colour chart alone, its texts measured as the window's picture draws them; at the chart
// window's size and at a large window's.
void BM_Ta71ColourLayout(benchmark::State& State)
{
    const TSchedule Schedule = Ta71RunSchedule(Ta71Routes());
    const int Width = static_cast<int>(State.range(0));
    const int Height = static_cast<int>(State.range(1));
    QImage Nothing;
    const TQtCanvas Measure(Nothing);
    for (auto _ : State) {
        const TColourLayout Layout(Schedule, {}, Width, Height, Measure);
        benchmark::DoNotOptimize(Layout.Boxes().data());
    }
}
BENCHMARK(BM_Ta71ColourLayout)->Args({ 812, 498 })->Args({ 1600, 900 })->Unit(benchmark::kMicrosecond);

// The paint of a layout made once, as a repaint without a change of size.
void BM_Ta71ColourPaint(benchmark::State& State)
{
    const TSchedule Schedule = Ta71RunSchedule(Ta71Routes());
    const int Width = static_cast<int>(State.range(0));
    const int Height = static_cast<int>(State.range(1));
    QImage Image(Width, Height, QImage::Format_RGB32);
    QImage Nothing;
    const TQtCanvas Measure(Nothing);
    const TColourLayout Layout(Schedule, {}, Width, Height, Measure);
    for (auto _ : State) {
        TQtCanvas Canvas(Image);
        DrawColourChart(Canvas, Layout);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ta71ColourPaint)->Args({ 812, 498 })->Args({ 1600, 900 })->Unit(benchmark::kMicrosecond);

// The critical works outlined, as the hand-made editor shows them.
TColourChartOptions CriticalOptions(const TSequenceSchedule& Evaluated)
{
    TColourChartOptions Options;
    for (size_t M = 0; M < Evaluated.Slack.size(); ++M)
        for (size_t I = 0; I < Evaluated.Slack[M].size(); ++I)
            if (Evaluated.Critical(static_cast<int>(M), static_cast<int>(I)))
                Options.Critical.push_back({ static_cast<int>(M), static_cast<int>(I) });
    return Options;
}

// What the editor does when a dragged box is let go: the move with its circle check, the new order's schedule,
// the layout the pointer is then looked up in, and the picture laid out and painted again. The picture is about
// the editor's at its opening size.
void BM_Ta71HandMoveAndRepaint(benchmark::State& State)
{
    constexpr int Width = 880, Height = 510;
    const TShopRoutes Routes = Ta71Routes();
    const TSequence Sequence = SequenceOf(Ta71RunSchedule(Routes));
    if (!MoveWork(Routes, Sequence, 0, 0, 1, true).Refusal.empty()) {
        State.SkipWithError("the move is refused on ta71");
        return;
    }
    QImage Image(Width, Height, QImage::Format_RGB32);
    QImage Nothing;
    const TQtCanvas Measure(Nothing);
    for (auto _ : State) {
        const TSequenceEdit Edit = MoveWork(Routes, Sequence, 0, 0, 1, true);
        const TSequenceSchedule Evaluated = EvaluateSequence(Routes, Edit.Sequence);
        const TColourChartOptions Options = CriticalOptions(Evaluated);
        const TColourLayout Pointer(Evaluated.Schedule, Options, Width, Height, Measure);
        TQtCanvas Canvas(Image);
        const TColourLayout Layout(Evaluated.Schedule, Options, Width, Height, Canvas);
        DrawColourChart(Canvas, Layout);
        benchmark::DoNotOptimize(Pointer.Boxes().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ta71HandMoveAndRepaint)->Unit(benchmark::kMicrosecond);

// The comparison of the rules after a run, in the comparison window's picture of 812 x 640: Алгоритм 5's run and
// the six rules' schedules, the lower bound, the bars laid out and painted, and each schedule's colour chart laid
// out (the bars choose among them) with the chosen one painted below the bars.
void BM_Ta71Comparison(benchmark::State& State)
{
    constexpr int Width = 812, Height = 640;
    const TShopRoutes Routes = Ta71Routes();
    QImage Picture(Width, Height, QImage::Format_RGB32);
    QImage Nothing;
    const TQtCanvas Measure(Nothing);
    for (auto _ : State) {
        std::vector<TSchedule> Schedules{ Ta71RunSchedule(Routes) };
        for (const TDispatchRule Rule : DispatchRules)
            Schedules.push_back(ScheduleByRule(Routes, Rule).Schedule);
        TQtCanvas Canvas(Picture);
        const TBarLayout Bars(ComparisonBars(Schedules, TrivialLowerBound(Routes)), Width, Canvas);
        DrawBarChart(Canvas, Bars);
        std::vector<TColourLayout> Charts;
        for (const TSchedule& Schedule : Schedules)
            Charts.emplace_back(Schedule, TColourChartOptions{}, Width, Height - Bars.Height(), Measure);
        QImage Below(Width, Height - Bars.Height(), QImage::Format_RGB32);
        TQtCanvas ChartCanvas(Below);
        DrawColourChart(ChartCanvas, Charts.front());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Ta71Comparison)->Unit(benchmark::kMillisecond);

} // namespace

// Fonts need a QGuiApplication; the offscreen platform serves without a display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QGuiApplication App(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
