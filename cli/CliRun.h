#pragma once

// The command-line companion's work, apart from its entry point: read a data file, run one schedule
// without a display and print it as the reports or as JSON. Drawing the chart to a file is the caller's.

#include "ShopModel.h"

#include <optional>
#include <ostream>
#include <string>

struct TCliOptions {
    bool UsePriorities = true;
    bool UseQueues = true;
    bool Json = false;
    std::string SvgPath;
    std::string PngPath;
    int Width = 812;
    int Height = 498;
    std::string DataPath;
};

enum TCliExit { ceSuccess = 0, ceBadData = 1, ceUsage = 2 };

// Parses the arguments; on a usage error writes the reason to Err and returns nothing.
// Sets Done when --help or --version already printed all there is to print.
std::optional<TCliOptions> ParseCliArguments(
    int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err, bool& Done);

// Reads the data file into the model and runs the schedule. Writes errors to Err in plain words.
TCliExit RunCliSchedule(const TCliOptions& Options, ShopModel& Model, std::ostream& Err);

// The two reports, separated by one empty line.
std::string CliText(const ShopModel& Model);
// One JSON object describing the run.
std::string CliJson(const ShopModel& Model, const TCliOptions& Options);
