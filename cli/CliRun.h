#pragma once

// One data file run as the options ask, the same for one file as for many: read as the program reads a file it
// opens (its own data file or a standard instance), refused where the program refuses it, then the dispatch
// run (told cycle by cycle if asked), the comparison of the four option combinations, the classic rules, a
// hand-made sequence, or the search for the best schedule. The result is one value, TFileRun; printing and
// drawing it are CliText's, CliJson's and CliFiles'.

#include "CliOptions.h"
#include "TFileRun.h"

#include <ostream>
#include <string>

// Runs the file at DataPath; what goes wrong is told in the result's messages. With Progress, the search
// tells on it how it goes, on one line wiped at the end.
TFileRun RunFile(const TCliOptions& Options, const std::string& DataPath, std::ostream* Progress = nullptr);
