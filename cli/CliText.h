#pragma once

// A file's run as text for the terminal: the program's two reports, then what the options added (the
// planner's figures, the run cycle by cycle, the best schedule's figures, the classic rules, a hand-made
// sequence), or the comparison of the four option combinations.

#include "BestSearch.h"
#include "CliRun.h"

#include <array>
#include <string>

// The text of a run or a comparison (Run.Ran must be set).
std::string FileText(const TFileRun& Run, const TCliOptions& Options);

// The two reports, separated by one empty line, then the planner's figures and the trace if asked for, then
// the best schedule's figures if searched for.
std::string RunText(const ShopModel& Model, bool Stats, const TSimulationTrace* Trace, const TBestResult* Best);

// One line a combination, the shortest marked.
std::string ComparisonText(const std::array<TOptionRun, 4>& Runs);

// The search's result beside the batch time of the run: the best batch time, the lower bound, whether the
// optimum is proven or how far the bound is, and the seconds taken.
std::string BestText(const TBestResult& Best, int DispatchBatchTime);

// The batch time of every rule and of the four option combinations, and its ratio to the lower bound, the
// shortest marked; the best as a last row when one was searched for.
std::string RuleTableText(const TRuleTable& Table, const TBestResult* Best);

// A hand-made sequence's batch time, the lower bound and its critical operations, machine by machine.
std::string HandMadeText(const TSequenceRun& Sequence);
