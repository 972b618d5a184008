#pragma once

// One schedule run from the tables to the results, shared by the windows and the command-line companion.
// Reports and the chart are the caller's: they need a display or a terminal.

#include "BuildModel.h"

struct TRunOptions {
    bool UsePriorities = true;
    bool UseQueues = true;
    bool StartedByButton = true;
};

struct TRunResult {
    bool Saved = true; // the data file was written (see TBuildResult)
    // Empty when the run simulated; otherwise the refusal of the operation times (caption InputErrorCaption of
    // the data file, flags MB_ICONWARNING) and nothing was simulated.
    std::string TimeError;
};

// The steps after the build: FindBottlenecks, CheckTimes, Simulate and ComputeResults. Returns the
// refusal of the operation times, or "" when the run simulated.
std::string SimulateBuiltModel(ShopModel& Model, const TRunOptions& Options);

// BuildModel, then SimulateBuiltModel.
// Raises what BuildModel raises.
TRunResult RunSchedule(ShopModel& Model, TCellTable& Times, TCellTable& Routes, const std::string& DataPath,
    const TRunOptions& Options, const TMessageSink& Message);
