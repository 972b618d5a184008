#include "Schedule.h"

#include "Dispatch.h"
#include "Simulate.h"

TRunResult RunSchedule(ShopModel& Model, TCellTable& Times, TCellTable& Routes, const std::string& DataPath,
    const TRunOptions& Options, const TMessageSink& Message)
{
    TRunResult Result;
    Result.Saved = BuildModel(Model, Times, Routes, DataPath, Message).Saved;
    FindBottlenecks(Model);
    Result.TimeError = CheckTimes(Model);
    if (!Result.TimeError.empty())
        return Result;
    Simulate(Model, Options.UsePriorities, Options.UseQueues);
    ComputeResults(Model, Options.StartedByButton);
    return Result;
}
