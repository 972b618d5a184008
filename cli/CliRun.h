#pragma once

// One data file run as the options ask, the same for one file as for many: read as the program reads a file it
// opens (its own data file or a standard instance), refused where the program refuses it, then the dispatch
// run (told cycle by cycle if asked), the comparison of the four option combinations, the classic rules, a
// hand-made sequence, or the search for the best schedule. Printing the result is CliText's and CliJson's;
// drawing it and going through the files of a call is CliFiles'.

#include "BestSearch.h"
#include "CliOptions.h"
#include "DispatchRules.h"
#include "RunSchedule.h"
#include "SequenceFile.h"
#include "ShopModel.h"
#include "SimulationTrace.h"
#include "TSequence.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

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

struct TFileRun {
    // ceBadData when the file was refused (nothing to show then), and also when the range check stopped its
    // reading: the entries before that are shown, as the program shows them.
    TCliExit Exit = ceSuccess;
    bool Ran = false; // there is a run or a comparison to show
    std::unique_ptr<ShopModel> Model = std::make_unique<ShopModel>(); // the run with the options given
    std::optional<TSimulationTrace> Trace; // with --trace
    std::optional<TBestResult> Best; // with --best
    std::optional<std::array<TOptionRun, 4>> Comparison; // with --compare, shown instead of the run
    std::optional<TRuleTable> Rules; // with --rules or --rule
    std::optional<TSequenceRun> Sequence; // with --sequence
};

// Runs the file at DataPath. What goes wrong is told on Err in plain words. With Progress, the search tells
// on it how it goes (see RunCliBest).
TFileRun RunFile(
    const TCliOptions& Options, const std::string& DataPath, std::ostream& Err, std::ostream* Progress = nullptr);

// The search for the best schedule of the run's routes, within the options' budget. With Progress, one line
// on it tells the elapsed time, the best batch time and the bound as the search goes, and is wiped at the end.
// A schedule that fails the route check comes back as a refusal.
TBestResult RunCliBest(const ShopModel& Model, const TCliOptions& Options, std::ostream* Progress);

// The smallest batch time of the four runs of a comparison: the one it marks as the shortest.
int ShortestBatchTime(const std::array<TOptionRun, 4>& Runs);
