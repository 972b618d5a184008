#pragma once

// A file's run as JSON values, in the shapes scripts read: the run (its options, routes, work logs, results
// and reports, and what the options added), or the comparison of the four option combinations.

#include "BestSearch.h"
#include "CliRun.h"

#include <nlohmann/json.hpp>

#include <array>

// The run's object, or the comparison's array (Run.Ran must be set).
nlohmann::ordered_json FileJson(const TFileRun& Run, const TCliOptions& Options);

// One object describing the run, with "stats" when asked for, "trace" when a trace is given, "rules" when
// asked for, "sequence" when a sequence is given and "best" when searched for (null when there was nothing to
// search).
nlohmann::ordered_json RunJson(const ShopModel& Model, const TCliOptions& Options, const TSimulationTrace* Trace,
    const TBestResult* Best, const TRuleTable* Rules = nullptr, const TSequenceRun* Sequence = nullptr);

// One object a rule, in the order of DispatchRules: "rule", "name", "batchTime", "machines".
nlohmann::ordered_json RulesJson(const TRuleTable& Table);

// A hand-made sequence: "batchTime", "critical" (its critical operations, machine by machine) and "machines".
nlohmann::ordered_json HandMadeJson(const TSequenceRun& Sequence);

// One object a combination: "priorities", "queues", "batchTime", "machinesUsed", "shortest".
nlohmann::ordered_json ComparisonJson(const std::array<TOptionRun, 4>& Runs);
