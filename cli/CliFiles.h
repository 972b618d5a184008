#pragma once

// The data files of one call, one after another: each read as ReadCliFile reads it, each of its runs as RunFile
// runs it, printed from that one result as text or JSON, and drawn. One run prints just its own output; several
// (several files, or a file of several instances) mark each run's output and messages with its name. A file that
// fails is told on the error stream and the others still run. How a chart is drawn into a file is the caller's.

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
    // The instance of a run read at its own size: its name, which the document's heading begins with, and its
    // heading and description, which come before the reports. Both "" for the tables.
    std::string InstanceName;
    std::string InstanceText;
};

// Draws the charts of one run: Shown is the schedule they show, with its model, its reports and the heading's
// words. Returns the file that could not be written, or "".
using TCliChartWriter = std::function<std::string(const TShownFacts& Shown, const TChartFiles& Files)>;

// Runs every data file of Options. One run prints its text, or its JSON indented, and the search tells its
// progress on Progress. Several print a line "==> FILE <==" (or "==> FILE: INSTANCE <==") before each run's
// text and an empty line between runs, or one JSON object per line with its "file" first (and the instance's
// "name"), and put that name before every line told about the run on Err. The charts show the best schedule
// when one was searched for; the charts of a file's instances that would clash with each other, with another
// run's or with a file the call reads refuse that file. Returns ceSuccess, or ceBadData when any file failed; a
// write to Out that fails ends the call at once with ceBadData, leaving the telling to the caller, who owns Out.
TCliExit RunCliFiles(const TCliOptions& Options, std::ostream& Out, std::ostream& Err, const TCliChartWriter& Charts,
    std::ostream* Progress = nullptr);
