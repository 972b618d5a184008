#pragma once

// The one way from the two tables to a finished run, used by the windows, the command-line companion, the
// fuzz targets and the benchmarks. Showing the reports and the chart is the caller's: that needs a display
// or a terminal.

#include "ShopModel.h"
#include "TCellTable.h"
#include "TMessageSink.h"
#include "TSchedule.h"

#include <array>
#include <string>

class TSimulationObserver;

struct TRunOptions {
    bool UsePriorities = true;
    bool UseQueues = true;
    bool StartedByButton = true;
    // Told every cycle of the simulation, to explain the schedule afterwards; null for a plain run.
    TSimulationObserver* Observer = nullptr;
};

struct TRunResult {
    // False when the data file could not be written: the tables were normalised in memory instead, so the
    // user's edits survive. Always true for a run without a file.
    bool Saved = true;
    // "" when the run finished. Otherwise why the times were refused (caption InputErrorCaption of the data
    // file, flags MB_ICONWARNING); the model then holds no schedule and its results read "nothing scheduled".
    std::string TimeError;
    int Cycles = 0; // cycles the simulation ran; 0 when the times were refused before it
};

// Passes the tables through the data file at DataPath (or, with an empty DataPath, through the same
// normalising pass in memory, writing nothing), builds the model, finds the bottlenecks, simulates with the
// options and computes the results. Whether the chart then shows the schedule instead of its placeholder is the
// caller's to say, after what it shows first. Raises EConvertError for a cell that a saved line needs and that holds no
// integer; the model is then empty and the tables untouched.
TRunResult RunSchedule(ShopModel& Model, TCellTable& Times, TCellTable& RouteTable, const std::string& DataPath,
    const TRunOptions& Options, const TMessageSink& Message);

// The same run on routes already built, as a search or a comparison has them: builds the model from Routes,
// then finds the bottlenecks, checks the times, simulates and computes the results as RunSchedule does.
TRunResult RunRoutes(ShopModel& Model, const TShopRoutes& Routes, const TRunOptions& Options);

// One dispatch run of a comparison of the option combinations.
struct TOptionRun {
    bool UsePriorities = true;
    bool UseQueues = true;
    std::string Refusal; // "" when the run finished; otherwise why the times were refused
    int BatchTime = 1; // as after a click of the button; 1 when refused
    int MachinesUsed = 0;
    TSchedule Schedule; // the run's work logs; empty when refused
};

// The four option combinations run on Routes, in the order: priorities and queues, priorities only, queues
// only, neither.
std::array<TOptionRun, 4> RunEveryOption(const TShopRoutes& Routes);
