// Timings of the scheduling core on a full 10 parts x 10 machines instance (FT10): the run, the classic rules and
// the evaluation of a hand-made sequence; and the same on Taillard's ta71, 100 parts x 20 machines.

#include "Algorithm5Rule.h"
#include "BuildModel.h"
#include "DataFile.h"
#include "DispatchRules.h"
#include "RunSchedule.h"
#include "Simulate.h"
#include "TSequence.h"
#include "Ta71.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string Instance = std::string(A5_EXAMPLES_DIR) + "/classic/FT10.txt";

struct TTables {
    TCellTable Times, Routes;
};

TTables LoadInstance()
{
    TTables T;
    LoadData(T.Times, T.Routes, Instance, {});
    return T;
}

// Puts a simulated model back to where a build leaves it, without rebuilding its routes.
void ResetRun(ShopModel& Model)
{
    for (auto& Machine : Model.Machines) {
        Machine.ClearWork();
        Machine.Idle = true;
    }
    for (auto& Part : Model.Parts) {
        Part.Current = Part.First.get();
        Part.State = psFree;
    }
}

void BM_ResetOnly(benchmark::State& State)
{
    const TTables T = LoadInstance();
    ShopModel Model;
    BuildOperationLists(Model, T.Times, T.Routes);
    for (auto _ : State) {
        ResetRun(Model);
        benchmark::DoNotOptimize(Model.Parts[0].Current);
    }
}

void BM_BottlenecksSimulateResults(benchmark::State& State)
{
    const TTables T = LoadInstance();
    ShopModel Model;
    BuildOperationLists(Model, T.Times, T.Routes);
    const bool Priorities = State.range(0) != 0;
    const bool Queues = State.range(1) != 0;
    for (auto _ : State) {
        ResetRun(Model);
        FindBottlenecks(Model);
        Simulate(Model, Priorities, Queues);
        ComputeResults(Model, true);
        benchmark::DoNotOptimize(Model.BatchTime);
    }
}

void BM_WholeRunWithFilePass(benchmark::State& State)
{
    const TTables Start = LoadInstance();
    const auto Dir = std::filesystem::temp_directory_path() / "a5bench";
    std::filesystem::create_directories(Dir);
    const std::string Path = (Dir / "algorithm5.txt").string();
    ShopModel Model;
    InitModel(Model);
    for (auto _ : State) {
        TTables T = Start;
        RunSchedule(Model, T.Times, T.Routes, Path, {}, {});
        benchmark::DoNotOptimize(Model.BatchTime);
    }
    std::filesystem::remove_all(Dir);
}

void BM_WholeRunInMemory(benchmark::State& State)
{
    const TTables Start = LoadInstance();
    ShopModel Model;
    InitModel(Model);
    for (auto _ : State) {
        TTables T = Start;
        RunSchedule(Model, T.Times, T.Routes, "", {}, {});
        benchmark::DoNotOptimize(Model.BatchTime);
    }
}

void BM_LoadData100Lines(benchmark::State& State)
{
    TTables T;
    for (auto _ : State) {
        LoadData(T.Times, T.Routes, Instance, {});
        benchmark::DoNotOptimize(T.Times.Cells(1, 1).data());
    }
}

// The routes of the instance as a built model has them, and the schedule of a run with both options on.
struct TRoutesAndRun {
    TShopRoutes Routes;
    TSchedule Run;
};

TRoutesAndRun LoadRoutesAndRun()
{
    TTables T = LoadInstance();
    ShopModel Model;
    InitModel(Model);
    RunSchedule(Model, T.Times, T.Routes, "", {}, {});
    return { RoutesOf(Model), ScheduleFromWorkLogs(Model) };
}

void BM_DispatchRule(benchmark::State& State)
{
    const TShopRoutes Routes = LoadRoutesAndRun().Routes;
    const TDispatchRule Rule = DispatchRules[static_cast<size_t>(State.range(0))];
    State.SetLabel(std::string(RuleCode(Rule)));
    for (auto _ : State) {
        const TRuleResult R = ScheduleByRule(Routes, Rule);
        benchmark::DoNotOptimize(R.BatchTime);
    }
}

// What the sequence editor does on every drag step: the schedule of a hand-made order with its critical works.
void BM_EvaluateSequence(benchmark::State& State)
{
    const TRoutesAndRun R = LoadRoutesAndRun();
    const TSequence Sequence = SequenceOf(R.Run);
    for (auto _ : State) {
        const TSequenceSchedule Evaluated = EvaluateSequence(R.Routes, Sequence);
        benchmark::DoNotOptimize(Evaluated.BatchTime);
    }
}

// The editor's move: machine 1's first work after its second, refused or not by the circle check.
void BM_MoveWork(benchmark::State& State)
{
    const TRoutesAndRun R = LoadRoutesAndRun();
    const TSequence Sequence = SequenceOf(R.Run);
    for (auto _ : State) {
        const TSequenceEdit Edit = MoveWork(R.Routes, Sequence, 0, 0, 1, true);
        benchmark::DoNotOptimize(Edit.Sequence.Machines[0].data());
    }
}

// The shop of 100 parts on 20 machines: the six rules, Алгоритм 5's run, all four option combinations of a
// comparison, a sequence's evaluation and a hand-made move with the evaluation the editor then shows.
void BM_Ta71DispatchRule(benchmark::State& State)
{
    const TShopRoutes Routes = Ta71Routes();
    const TDispatchRule Rule = DispatchRules[static_cast<size_t>(State.range(0))];
    State.SetLabel(std::string(RuleCode(Rule)));
    for (auto _ : State) {
        const TRuleResult R = ScheduleByRule(Routes, Rule);
        benchmark::DoNotOptimize(R.BatchTime);
    }
}

void BM_Ta71Algorithm5Run(benchmark::State& State)
{
    const TShopRoutes Routes = Ta71Routes();
    ShopModel Model;
    for (auto _ : State) {
        const TRunResult Run = RunRoutes(Model, Routes, {});
        benchmark::DoNotOptimize(Model.BatchTime);
        benchmark::DoNotOptimize(Run.Cycles);
    }
}

void BM_Ta71RunEveryOption(benchmark::State& State)
{
    const TShopRoutes Routes = Ta71Routes();
    for (auto _ : State) {
        const auto Runs = RunEveryOption(Routes);
        benchmark::DoNotOptimize(Runs[0].BatchTime);
    }
}

void BM_Ta71EvaluateSequence(benchmark::State& State)
{
    const TShopRoutes Routes = Ta71Routes();
    const TSequence Sequence = SequenceOf(Ta71RunSchedule(Routes));
    for (auto _ : State) {
        const TSequenceSchedule Evaluated = EvaluateSequence(Routes, Sequence);
        benchmark::DoNotOptimize(Evaluated.BatchTime);
    }
}

// Machine 1's first work after its second, as on FT10; the move stands on ta71's run, so the evaluation after it
// is a full one.
void BM_Ta71MoveWorkAndEvaluate(benchmark::State& State)
{
    const TShopRoutes Routes = Ta71Routes();
    const TSequence Sequence = SequenceOf(Ta71RunSchedule(Routes));
    if (!MoveWork(Routes, Sequence, 0, 0, 1, true).Refusal.empty()) {
        State.SkipWithError("the move is refused on ta71");
        return;
    }
    for (auto _ : State) {
        const TSequenceEdit Edit = MoveWork(Routes, Sequence, 0, 0, 1, true);
        const TSequenceSchedule Evaluated = EvaluateSequence(Routes, Edit.Sequence);
        benchmark::DoNotOptimize(Evaluated.BatchTime);
    }
}

} // namespace

BENCHMARK(BM_ResetOnly);
BENCHMARK(BM_BottlenecksSimulateResults)->Args({ 1, 1 })->Args({ 0, 0 })->Args({ 1, 0 })->Args({ 0, 1 });
BENCHMARK(BM_WholeRunWithFilePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeRunInMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadData100Lines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DispatchRule)->DenseRange(0, static_cast<int>(DispatchRules.size()) - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateSequence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveWork)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ta71DispatchRule)
    ->DenseRange(0, static_cast<int>(DispatchRules.size()) - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ta71Algorithm5Run)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ta71RunEveryOption)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ta71EvaluateSequence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ta71MoveWorkAndEvaluate)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
