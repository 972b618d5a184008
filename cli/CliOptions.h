#pragma once

// The companion's command line: every option declared once (CLI11) with its check, the combinations that
// would do nothing refused, and help and errors in Russian, as the program speaks. What the options ask
// for is run elsewhere.

#include "CliWords.h"
#include "DispatchRules.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// How the charts are drawn: the program's own drawing, the colour chart, or, when neither is asked for, the
// program's own drawing for a shop the tables hold and the colour chart for a larger one.
enum class TChartStyle { BySize, Classic, Colour };

struct TCliOptions {
    bool UsePriorities = true;
    bool UseQueues = true;
    bool Json = false;
    bool Stats = false; // add the planner's figures
    bool Compare = false; // run all four option combinations and print a comparison instead
    bool Trace = false; // add the run cycle by cycle
    bool Best = false; // search for the best schedule after the run
    double BestSeconds = 10; // the search's time budget
    unsigned BestThreads = 0; // the search's threads; 0: one per core
    bool Rules = false; // add the table of the classic rules beside Алгоритм 5's four option combinations
    std::optional<TDispatchRule> DrawnRule; // the charts show this rule's schedule instead of the run's
    std::string SequencePath; // a hand-made sequence to evaluate; may hold %n, the data file's name
    std::string SvgPath; // may hold %n, the data file's name
    std::string PngPath;
    std::string PdfPath; // the chart with the reports, as the program prints them
    TChartStyle Style = TChartStyle::BySize;
    int Width = 812;
    int Height = 498;
    std::string InstanceName; // the instance to run of each file of instances; "" runs every one
    std::vector<std::string> DataPaths; // in the order given, at least one
};

struct TCliParse {
    std::optional<TCliOptions> Options; // none when there is nothing to run
    TCliExit Exit = ceSuccess; // the exit status when there is nothing to run
};

// Parses the arguments. --help and --version print to Out and leave nothing to run (exit 0); a usage error
// is told on Err with a pointer to --help (exit 2).
TCliParse ParseCliArguments(int Argc, const char* const* Argv, std::ostream& Out, std::ostream& Err);

// The chart file for one data file: every "%n" in Pattern becomes the data file's name without its folder
// and extension.
std::string ChartPathFor(const std::string& Pattern, const std::string& DataPath);

// The same with every "%n" in Pattern replaced by Name.
std::string NamedPath(const std::string& Pattern, const std::string& Name);
