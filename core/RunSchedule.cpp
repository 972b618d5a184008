#include "RunSchedule.h"

#include "BuildModel.h"
#include "Dispatch.h"
#include "Simulate.h"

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

} // namespace

TRunResult RunSchedule(ShopModel& Model, TCellTable& Times, TCellTable& Routes, const std::string& DataPath,
    const TRunOptions& Options, const TMessageSink& Message)
{
    TRunResult Result;
    if (DataPath.empty()) {
        FreeModel(Model);
        NormaliseTables(Times, Routes, Message);
        BuildOperationLists(Model, Times, Routes);
    } else {
        Result.Saved = BuildModel(Model, Times, Routes, DataPath, Message).Saved;
    }
    FindBottlenecks(Model);
    Result.TimeError = CheckTimes(Model);
    if (Result.TimeError.empty()) {
        const TSimulation Run = Simulate(Model, Options.UsePriorities, Options.UseQueues, Options.Observer);
        Result.Cycles = Run.Cycles;
        if (Run.TooLong)
            Result.TimeError = BatchTooLongMessage;
    }
    if (Result.TimeError.empty())
        ComputeResults(Model, Options.StartedByButton);
    else
        ClearResults(Model);
    return Result;
}
