#pragma once

// The colour chart of a schedule, for the windows beyond the specified one and for files: a colour per part, the
// part number inside a box where it fits, a time axis with round ticks, the machines named on the left, the batch
// time marked at its end, a legend where there is room. It paints a TColourLayout on any TCanvas and leaves the
// canvas's pen, brush and font as it found them; showing a window, a tooltip or a file is the caller's.

#include "TCanvas.h"
#include "TColourLayout.h"

#include <string>

// Paints the whole picture of the layout, background included.
void DrawColourChart(TCanvas& Canvas, const TColourLayout& Layout);

// Paints only the layout's texts, each on its opaque cell: over what was drawn on the chart afterwards (a clock
// line), so that nothing hides a number. Leaves the canvas's brush and font as it found them.
void DrawColourChartTexts(TCanvas& Canvas, const TColourLayout& Layout);

// Lays the schedule out for Canvas at Width x Height and paints it; the layout answers hit-tests afterwards.
TColourLayout DrawColourChart(
    TCanvas& Canvas, const TSchedule& Schedule, const TColourChartOptions& Options, int Width, int Height);

// The colour chart as an SVG document, its texts placed by their baselines, so that every viewer shows each in
// its cell.
std::string ColourChartSvg(const TSchedule& Schedule, const TColourChartOptions& Options, int Width, int Height);
