/*
 * Runs a shop from cell tables or from ready routes. Each way builds the model first and then
 * shares one path that simulates it and either computes the results or clears them, with a refusal
 * returned as text. RunEveryOption repeats the routes path on a single model, once per option
 * pair.
 */
#include "RunSchedule.h"

#include "Algorithm5Rule.h"
#include "BuildModel.h"
#include "Simulate.h"

#include <tuple>
#include <utility>

namespace {

// A refused run leaves no leftovers of an earlier schedule for a later redraw: nothing is scheduled.
void ClearResults(ShopModel& Model)
{
    for (auto& Machine : Model.Machines)
        Machine.ClearWork();
    Model.MachinesUsed = 0;
    Model.BatchTime = 1;
    Model.ShowPlaceholder = false;
}

// What every run does once its model is built: bottlenecks, the time check, the simulation, the results.
TRunResult RunBuilt(ShopModel& Model, const TRunOptions& Options, TRunResult Result)
{
    // SelectNextPart reads Bottleneck when priorities are on, so it has to be set before the
    // simulation.
    FindBottlenecks(Model);
    Result.TimeError = CheckTimes(Model);
    if (Result.TimeError.empty()) {
        const TSimulation Run = Simulate(Model, Options.UsePriorities, Options.UseQueues, Options.Observer);
        Result.Cycles = Run.Cycles;
        if (Run.TooLong)
            Result.TimeError = BatchTooLongMessage;
    }
    // Tested again because the simulation can also end in a refusal.
    if (Result.TimeError.empty())
        ComputeResults(Model, Options.StartedByButton);
    else
        ClearResults(Model);
    return Result;
}

} // namespace

TRunResult RunSchedule(ShopModel& Model, TCellTable& Times, TCellTable& RouteTable, const std::string& DataPath,
    const TRunOptions& Options, const TMessageSink& Message)
{
    TRunResult Result;
    if (DataPath.empty()) {
        // Emptied first because BuildOperationLists appends to a part's existing list; a cell that
        // raises EConvertError then leaves no old schedule behind either.
        FreeModel(Model);
        NormaliseTables(Times, RouteTable, Message);
        BuildOperationLists(Model, Times, RouteTable);
    } else {
        Result.Saved = BuildModel(Model, Times, RouteTable, DataPath, Message).Saved;
    }
    return RunBuilt(Model, Options, Result);
}

TRunResult RunRoutes(ShopModel& Model, const TShopRoutes& Routes, const TRunOptions& Options)
{
    BuildRoutes(Model, Routes);
    return RunBuilt(Model, Options, {});
}

std::array<TOptionRun, 4> RunEveryOption(const TShopRoutes& Routes)
{
    std::array<TOptionRun, 4> Runs;
    const std::pair<bool, bool> Combinations[] = { { true, true }, { true, false }, { false, true }, { false, false } };
    ShopModel Model;
    for (size_t I = 0; I < Runs.size(); ++I) {
        TOptionRun& Run = Runs[I];
        std::tie(Run.UsePriorities, Run.UseQueues) = Combinations[I];
        // Has to come before the reads below, which copy this pass's outcome before the next pass
        // reuses Model; a refusal gives batch time 1 and 0 machines.
        Run.Refusal = RunRoutes(Model, Routes, { Run.UsePriorities, Run.UseQueues, true, nullptr }).TimeError;
        Run.BatchTime = Model.BatchTime;
        Run.MachinesUsed = Model.MachinesUsed;
        Run.Schedule = ScheduleFromWorkLogs(Model);
    }
    return Runs;
}
