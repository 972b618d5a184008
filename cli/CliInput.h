#pragma once

// What one file of the call gives to run, told apart as the program tells a file it opens: the program's own data
// file, or a standard instance of no more than ten parts and ten machines, read into the two tables as the
// program reads them; a larger standard instance, a collection of instances or Taillard's file read at the
// instances' own sizes. Each of them is one run, and a file of several instances gives one run each, unless
// --instance picks one. Running them is CliRun's.

#include "CliOptions.h"
#include "TCellTable.h"
#include "TInstance.h"

#include <optional>
#include <string>
#include <vector>

struct TCliInput {
    std::string DataPath;
    // How the run is named among several: the file, or the file and the instance's name when the file holds
    // several.
    std::string Label;
    // What "%n" becomes in the names of the run's charts and sequence: the file's name without its folder and
    // extension, or the instance's name when the file holds several.
    std::string FilesName;
    // What was told while reading, after the caption of the program's box: why the file was refused, or the
    // range check's message.
    std::string Messages;
    bool Refused = false; // nothing to run
    bool RangeStopped = false; // the range check stopped the reading; what came before it runs
    // The tables when the file is read as the program reads it.
    TCellTable Times, RouteTable;
    // The instance when it is read at its own size; none for the tables.
    std::optional<TInstance> Instance;
};

// The runs of the file at DataPath in order; one refused input when nothing of it can run.
std::vector<TCliInput> ReadCliFile(const TCliOptions& Options, const std::string& DataPath);
