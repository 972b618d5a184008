#pragma once

// The command-line companion's work, apart from its entry point: read a data file, run one schedule
// without a display and print it as the reports or as JSON. Drawing the chart to a file is the caller's.

#include "BestSearch.h"
#include "ShopModel.h"
#include "SimulationTrace.h"
#include "TCellTable.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct TCliOptions {
    bool UsePriorities = true;
    bool UseQueues = true;
    bool Json = false;
    bool Stats = false; // add the planner's figures
    bool Compare = false; // run all four option combinations and print a comparison instead
    bool Trace = false; // add the run cycle by cycle
    bool Best = false; // search for the best schedule after the run
    double BestSeconds = 10; // the search's time budget
    std::string SvgPath;
    std::string PngPath;
    int Width = 812;
    int Height = 498;
    std::string DataPath; // the first data file
    std::vector<std::string> DataPaths; // all of them, in the order given
};

enum TCliExit { ceSuccess = 0, ceBadData = 1, ceUsage = 2 };

// Parses the arguments; on a usage error writes the reason to Err and returns nothing.
// Sets Done when --help or --version already printed all there is to print.
std::optional<TCliOptions> ParseCliArguments(
    int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err, bool& Done);

// Reads the data file into the two tables as the program would. Writes errors to Err in plain words.
TCliExit LoadCliTables(const std::string& DataPath, TCellTable& Times, TCellTable& Routes, std::ostream& Err);

// Runs one schedule from the tables (normalised first, as a run does) with the given options, telling the
// observer, if any, every cycle.
TCliExit RunCliTables(TCellTable Times, TCellTable Routes, bool UsePriorities, bool UseQueues, ShopModel& Model,
    std::ostream& Err, TSimulationObserver* Observer = nullptr);

// Both of the above on the options' data file and options; fills Trace when given.
TCliExit RunCliSchedule(
    const TCliOptions& Options, ShopModel& Model, std::ostream& Err, TSimulationTrace* Trace = nullptr);

struct TComparison {
    bool UsePriorities, UseQueues;
    int BatchTime, MachinesUsed;
    bool Shortest;
};

// The four option combinations run on the same tables.
TCliExit CompareOptions(const TCliOptions& Options, std::vector<TComparison>& Rows, std::ostream& Err);
std::string ComparisonText(const std::vector<TComparison>& Rows);
std::string ComparisonJson(const std::vector<TComparison>& Rows);

// The two reports, separated by one empty line, then the planner's figures and the trace if asked for, then
// the best schedule's figures if searched for.
std::string CliText(const ShopModel& Model, const TCliOptions& Options, const TSimulationTrace* Trace = nullptr,
    const TBestResult* Best = nullptr);
// One JSON object describing the run, with "trace" when a trace is given and "best" when searched for.
std::string CliJson(const ShopModel& Model, const TCliOptions& Options, const TSimulationTrace* Trace = nullptr,
    const TBestResult* Best = nullptr);

// The search for the best schedule of the run's routes, within the options' budget. With Progress, one line
// on it tells the elapsed time, the best batch time and the bound as the search goes, and is wiped at the end.
// A schedule that fails the route check comes back as a refusal.
TBestResult RunCliBest(const ShopModel& Model, const TCliOptions& Options, std::ostream* Progress);

// The search's result beside the batch time of the run: the best batch time, the lower bound, whether the
// optimum is proven or how far the bound is, and the seconds taken.
std::string BestText(const TBestResult& Best, int DispatchBatchTime);
