/*
 * Takes one model from the tables to its results: the build fills it, and the later steps then
 * work on that same model. A refusal of the times ends the run early and is handed back as text.
 */
#include "Schedule.h"

#include "Dispatch.h"
#include "Simulate.h"

std::string SimulateBuiltModel(ShopModel& Model, const TRunOptions& Options)
{
    FindBottlenecks(Model);
    std::string TimeError = CheckTimes(Model);
    // Returning here keeps Simulate and ComputeResults from running on times that CheckTimes
    // turned down.
    if (!TimeError.empty())
        return TimeError;
    Simulate(Model, Options.UsePriorities, Options.UseQueues);
    ComputeResults(Model, Options.StartedByButton);
    return TimeError;
}

TRunResult RunSchedule(ShopModel& Model, TCellTable& Times, TCellTable& Routes, const std::string& DataPath,
    const TRunOptions& Options, const TMessageSink& Message)
{
    TRunResult Result;
    Result.Saved = BuildModel(Model, Times, Routes, DataPath, Message).Saved;
    Result.TimeError = SimulateBuiltModel(Model, Options);
    return Result;
}
