#pragma once

// Everything one run of a file gives, as one value: the dispatch run with what the options added to it (the
// planner's figures, the run cycle by cycle, the comparison, the classic rules, a hand-made sequence, the best
// schedule), the instance it is of when read at its own size, the schedule the charts show and how, and what was
// told about the file. RunFile makes it; the text, the JSON, the charts and the document only read it.

#include "BestSearch.h"
#include "CliWords.h"
#include "DispatchRules.h"
#include "PlannerStats.h"
#include "RunSchedule.h"
#include "ShopModel.h"
#include "ShownSchedule.h"
#include "SimulationTrace.h"
#include "TSequence.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Алгоритм 5's four option combinations side by side, as --compare shows them.
struct TComparison {
    std::array<TOptionRun, 4> Runs; // in the order of RunEveryOption
    int Shortest = 1; // the smallest batch time of the four: the runs that reach it are marked
};

// Every classic rule's schedule beside Алгоритм 5's four option combinations, as --rules shows them.
struct TRuleTable {
    std::array<TRuleResult, DispatchRules.size()> Rules; // in the order of DispatchRules
    std::array<TOptionRun, 4> Runs; // in the order of RunEveryOption
    int LowerBound = 0; // the busiest machine's time or the longest route, whichever is larger

    const TRuleResult& Of(TDispatchRule Rule) const
    {
        return Rules[static_cast<size_t>(
            std::find(DispatchRules.begin(), DispatchRules.end(), Rule) - DispatchRules.begin())];
    }
};

// A hand-made sequence evaluated on the file's routes.
struct TSequenceRun {
    std::string Path; // the sequence file, %n replaced
    TSequenceSchedule Evaluated;
    int LowerBound = 0;
};

// An instance read at its own size, as its file names and describes it.
struct TInstanceTitle {
    std::string Name;
    std::vector<std::string> Comments; // the file's description, a line each
    int Parts = 0;
    int Machines = 0;
};

struct TFileRun {
    // ceBadData when the file was refused (nothing to show then), and also when the range check stopped its
    // reading: the entries before that are shown, as the program shows them.
    TCliExit Exit = ceSuccess;
    bool Ran = false; // there is a run or a comparison to show
    // What was told about the file in plain words, one line each: why it was refused, or the range check's
    // message, after the caption of the program's box.
    std::string Messages;
    std::optional<TInstanceTitle> Instance; // the instance when it was read at its own size; none for the tables
    std::unique_ptr<ShopModel> Model = std::make_unique<ShopModel>(); // the run with the options given
    TShopRoutes Routes; // the routes read from the file, of which every schedule here is one
    std::optional<TPlannerStats> Stats; // with --stats
    std::optional<TSimulationTrace> Trace; // with --trace
    std::optional<TBestResult> Best; // with --best
    std::optional<TComparison> Comparison; // with --compare, shown instead of the run
    std::optional<TRuleTable> Rules; // with --rules or --rule
    std::optional<TSequenceRun> Sequence; // with --sequence
    // What the charts show once the file ran: the best schedule when one was searched for, else the rule's or
    // the hand-made one asked for (only one of them can be asked for with a chart), else the run.
    TShownSchedule Drawn;
    bool ColourCharts = false; // the charts are the colour chart, not the program's own drawing
};
