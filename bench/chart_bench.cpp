// How long a redraw of the chart takes, as on every resize of the chart window: a full schedule of ten machines
// with ten records each, drawn into the chart window's picture of 812 x 498 pixels.

#include "GanttChart.h"
#include "TQtCanvas.h"
#include "TSvgCanvas.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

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
