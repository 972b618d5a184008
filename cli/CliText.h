#pragma once

// A file's run as text for the terminal: the instance's name and description when it was read at its own size,
// the program's two reports, then what the options added (the
// planner's figures, the run cycle by cycle, the best schedule's figures, the classic rules, a hand-made
// sequence), or the comparison of the four option combinations; and what the printed document adds after its
// reports. It only reads the run; making it is CliRun's.

#include "CliOptions.h"
#include "TFileRun.h"

#include <string>
#include <vector>

// An instance read at its own size, as the text and the document name it before the reports: "Задача ft06:
// деталей 6, станков 6", then its file's description, a line each.
std::string InstanceText(const TInstanceTitle& Instance);

// The text of a run or a comparison (Run.Ran must be set), after the instance's heading and an empty line when
// the run is of an instance read at its own size.
std::string FileText(const TFileRun& Run, const TCliOptions& Options);

// The search's result beside the batch time of the run: the best batch time, the lower bound, whether the
// optimum is proven or how far the bound is, and the seconds taken.
std::string BestText(const TBestResult& Best, int DispatchBatchTime);

// The batch time of every rule and of the four option combinations, and its ratio to the lower bound, the
// shortest marked; the best as a last row when one was searched for.
std::string RuleTableText(const TRuleTable& Table, const TBestResult* Best);

// A hand-made sequence's batch time, the lower bound and its critical operations, machine by machine.
std::string HandMadeText(const TSequenceRun& Sequence);

// What the printed document adds after the reports of its chart: the best schedule's figures when one was
// searched for, and what the chart shows when it is a rule's or a hand-made schedule.
std::vector<std::string> DocumentNotes(const TFileRun& Run);
