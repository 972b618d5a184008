#pragma once

// Where everything of the colour chart goes for one picture size: a row per machine with work, named on the left;
// a filled box per operation in its part's colour, with the part number inside where it fits; a time axis with
// round ticks and light grid lines; the batch time marked at its end; a legend of the part colours above the plot
// where there is room, in lines of columns for many parts. Computed once from a schedule and the canvas's measure
// of texts, it is what DrawColourChart paints and what a window asks for the box under the pointer. No text it
// places overlaps another. It keeps nothing of the schedule but copies, and paints nothing itself.

#include "ChartPlacement.h"
#include "TCanvas.h"
#include "TSchedule.h"

#include <optional>
#include <string>
#include <vector>

// An operation of a schedule: the Index-th work of Machine (0-based).
struct TOperationAt {
    int Machine = 0;
    int Index = 0;
    bool operator==(const TOperationAt&) const = default;
};

// Where a dragged operation would land: a bar across the row of Machine (0-based) at x = X.
struct TDropMarker {
    int Machine = 0;
    int X = 0;
};

struct TColourChartOptions {
    // The whole of which the schedule is a part (a run shown as it grows): its rows and its time span are kept,
    // so each box stands where it stands in the whole. Null: the schedule is the whole. Read while laying out only.
    const TSchedule* Frame = nullptr;
    // Operations outlined thick and dark, as those that decide the batch time.
    std::vector<TOperationAt> Critical;
    // Drawn on top of everything when set and the machine has a row.
    std::optional<TDropMarker> Drop;
};

// One operation's box.
struct TColourBox {
    int Machine = 0; // 0-based
    int Index = 0; // its place in the machine's work
    int Part = 0; // 0-based
    int Start = 0;
    int Finish = 0;
    TRect Rect; // the filled pixels, Right and Bottom exclusive; at least one pixel wide
    // False when the number does not fit in the box (or would touch another text): then only a tooltip tells it.
    bool ShowsNumber = false;
    bool Critical = false;
};

// One machine's row: its name stands in the margin, its boxes between Top and Bottom (exclusive).
struct TColourRow {
    int Machine = 0; // 0-based
    int Top = 0;
    int Bottom = 0;
};

struct TTimeTick {
    int Time = 0;
    int X = 0;
};

// A part's entry in the legend: a swatch of its colour followed by its number.
struct TLegendEntry {
    int Part = 0; // 0-based
    TRect Swatch;
};

// Time 0 lies at Plot.Left and the span, the latest finish of the whole (at least 1), at Plot.Right; the rows fill
// the plot from its top down to the time axis at its bottom.
class TColourLayout : public TPlotLayout {
public:
    // Measure measures texts as the canvas that paints the layout will draw them.
    TColourLayout(
        const TSchedule& Schedule, const TColourChartOptions& Options, int Width, int Height, const TCanvas& Measure);

    // The x of a time, rounded to the nearest pixel.
    int TimeX(long long Time) const { return ValueX(Time); }

    const std::vector<TColourRow>& Rows() const { return FRows; }
    // In drawing order: a later box covers an earlier one where they meet.
    const std::vector<TColourBox>& Boxes() const { return FBoxes; }
    const std::vector<TTimeTick>& Ticks() const { return FTicks; }
    long long TickStep() const { return FTickStep; }
    // The batch time at the end of the whole, marked on the axis; none for a schedule without work.
    std::optional<int> BatchTime() const { return FBatchTime; }
    // The dark tag under the batch time's mark, which holds its number.
    const TRect& BatchTag() const { return FBatchTag; }
    // Part by part, along a line and then down to the next; empty when the legend does not fit.
    const std::vector<TLegendEntry>& Legend() const { return FLegend; }
    bool ShowsLegend() const { return !FLegend.empty(); }
    // Every text in drawing order: machine names, tick labels, the batch time, the legend, part numbers.
    const std::vector<TChartText>& Texts() const { return FTexts; }
    // The drop marker's bar (Right and Bottom exclusive), when there is one.
    const std::optional<TRect>& DropBar() const { return FDropBar; }

    // The box whose filled pixels hold the point (the gap between neighbours belongs to neither), the one drawn
    // last where boxes meet; null when there is none.
    const TColourBox* BoxAt(int X, int Y) const;

private:
    void LayOutBoxes(const TSchedule& Schedule, const TColourChartOptions& Options);
    void LayOutDropBar(const TColourChartOptions& Options);

    long long FTickStep = 1;
    std::optional<int> FBatchTime;
    TRect FBatchTag;
    std::vector<TColourRow> FRows;
    std::vector<TColourBox> FBoxes;
    std::vector<TTimeTick> FTicks;
    std::vector<TLegendEntry> FLegend;
    std::vector<TChartText> FTexts;
    std::optional<TRect> FDropBar;
};
