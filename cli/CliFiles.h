#pragma once

// The data files of one call, one after another: each run as RunFile runs it, printed from that one result
// as text or JSON, and drawn. One file prints just its own output; several mark each file's output and messages
// with its name. A file that fails is told on the error stream and the others still run. How a chart is
// drawn into a file is the caller's.

#include "CliOptions.h"
#include "ShownSchedule.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Where one run's charts go and how they look; an empty path draws nothing there.
struct TChartFiles {
    std::string SvgPath;
    std::string PngPath;
    std::string PdfPath;
    bool ColourStyle = false; // the colour chart instead of the program's own drawing
    int Width = 0;
    int Height = 0;
    // What the PDF adds after the reports: the best schedule's figures when one was searched for, and what the
    // chart shows when it is a rule's or a hand-made schedule.
    std::vector<std::string> Notes;
};

// Draws the charts of one run: Shown is the schedule they show, with its model, its reports and the heading's
// words. Returns the file that could not be written, or "".
using TCliChartWriter = std::function<std::string(const TShownFacts& Shown, const TChartFiles& Files)>;

// Runs every data file of Options. One file prints its text, or its JSON indented, and the search tells its
// progress on Progress. Several print a line "==> FILE <==" before each file's text and an empty line
// between files, or one JSON object per line with its "file" first, and put the file's name before every
// line told about it on Err. The charts show the best schedule when one was searched for. Returns ceSuccess,
// or ceBadData when any file failed; a write to Out that fails ends the call at once with ceBadData, leaving
// the telling to the caller, who owns Out.
TCliExit RunCliFiles(const TCliOptions& Options, std::ostream& Out, std::ostream& Err, const TCliChartWriter& Charts,
    std::ostream* Progress = nullptr);
