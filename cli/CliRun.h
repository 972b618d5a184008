#pragma once

// One run of a file as the options ask, the same for one file as for many: the tables the file was read into,
// or an instance at its own size, run by the dispatch rule (told cycle by cycle if asked), then the comparison
// of the four option combinations, the classic rules, a hand-made sequence, or the search for the best schedule.
// The result is one value, TFileRun; reading the file is CliInput's, printing and drawing the run are
// CliText's, CliJson's and CliFiles'.

#include "CliInput.h"
#include "CliOptions.h"
#include "TFileRun.h"

#include <ostream>

// Runs Input; what goes wrong is told in the result's messages, after what was told while reading it. With
// Progress, the search tells on it how it goes, on one line wiped at the end.
TFileRun RunFile(const TCliOptions& Options, const TCliInput& Input, std::ostream* Progress = nullptr);
