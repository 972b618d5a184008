#pragma once

// A file's run as JSON values, in the shapes scripts read: the run (its options, routes, work logs, results
// and reports, and what the options added), or the comparison of the four option combinations. It only reads
// the run; making it is CliRun's.

#include "CliOptions.h"
#include "TFileRun.h"

#include <nlohmann/json.hpp>

// The run's object, or the comparison's array (Run.Ran must be set). The run's object of an instance read at
// its own size begins with its "name" and "comments" (its file's description, a line each); it has "stats", "trace",
// "rules" (with --rules), "sequence" and "best" (null when there was nothing to search) when the run has them.
nlohmann::ordered_json FileJson(const TFileRun& Run, const TCliOptions& Options);
