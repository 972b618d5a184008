#pragma once

// Several data files in one call of the companion: each is run as a call of its own would run it, its
// output marked with its name, its charts written to files named after it. A file that fails is told on
// the error stream and the others still run. Drawing the charts is left to the caller.

#include "CliRun.h"

#include <functional>
#include <ostream>
#include <string>

// Draws the charts of one run into Options.SvgPath and Options.PngPath (either may be empty); false when a
// file could not be written.
using TCliChartWriter = std::function<bool(const ShopModel& Model, const TCliOptions& Options)>;

// The chart file for one data file: every "%n" in Pattern becomes the data file's name without its folder
// and extension.
std::string ChartPathFor(const std::string& Pattern, const std::string& DataPath);

// Runs every data file of Options.DataPaths. Text output puts a line "==> FILE <==" before each file's
// output, and an empty line between files; --json prints one JSON object per line, its "file" first.
// Returns ceSuccess, ceBadData when any file failed, or ceUsage when two files would write one chart.
TCliExit RunCliBatch(const TCliOptions& Options, std::ostream& Out, std::ostream& Err, const TCliChartWriter& Charts);
