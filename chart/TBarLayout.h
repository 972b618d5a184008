#pragma once

// Where everything of a horizontal bar chart of batch times goes at one width: a row per entry, its name on the
// left and its bar from time 0 with the number at the bar's end; the shortest bars highlighted; marks such as a
// lower bound as lines across every row, each named in a band of its own above the rows; the chosen row shaded
// and the row the keyboard stands on outlined. The chart is as high as its rows need. Computed once from the
// entries and the canvas's measure of texts, it is what DrawBarChart paints and what a window asks for the row
// under the pointer. No text it places overlaps another. It paints nothing itself.

#include "ChartPlacement.h"
#include "TCanvas.h"

#include <optional>
#include <string>
#include <vector>

// A bar or a line of the chart: a name and a batch time; without a time a row gets no bar, "нет расписания" for its
// number and is never the shortest, and a line is left out.
struct TBarEntry {
    std::string Name;
    std::optional<int> Value;
};

struct TBarChartContents {
    std::vector<TBarEntry> Bars; // from the top down
    std::vector<TBarEntry> Lines;
    int Chosen = -1; // the row whose schedule is shown, -1 for none
    int Focused = -1; // the row the keyboard stands on, -1 for none
};

struct TBarRow {
    int Top = 0;
    int Bottom = 0; // exclusive
    std::optional<TRect> Bar; // the filled pixels, Right and Bottom exclusive; none without a time
    bool Shortest = false; // one of the bars with the least time
};

// A mark across every row at X, from Top down to, without, Bottom; Index is its place among the lines given.
struct TBarLine {
    int Index = 0;
    int X = 0;
    int Top = 0;
    int Bottom = 0;
};

// Which text a label of the chart is.
enum class TBarTextKind { Name, Number, Line };

struct TBarText {
    TChartText Text;
    TBarTextKind Kind = TBarTextKind::Name;
    int Index = 0; // the row's, or the line's
};

// The colour of the Index-th line and of its name: dark grey for the first, crimson for the second, and so on
// in turn, telling them apart from the bars and from each other.
TColour BarLineColour(int Index);

// The shade of the chosen row, under its texts too.
constexpr TColour BarChosenShade{ 0xE1, 0xEA, 0xF5 };

// Time 0 lies at Plot.Left and the span, the greatest time of the bars and lines (at least 1), at Plot.Right; the
// rows fill the plot from top to bottom. The height is that of the rows and their margins.
class TBarLayout : public TPlotLayout {
public:
    // Measure measures texts as the canvas that paints the layout will draw them.
    TBarLayout(const TBarChartContents& Contents, int Width, const TCanvas& Measure);

    // The x of a time, rounded to the nearest pixel.
    using TPlotLayout::ValueX;

    const std::vector<TBarRow>& Rows() const { return FRows; }
    const std::vector<TBarLine>& Lines() const { return FLines; }
    // Every text in drawing order.
    const std::vector<TBarText>& Texts() const { return FTexts; }
    int Chosen() const { return FChosen; }
    int Focused() const { return FFocused; }

    // The row whose band across the whole width holds the point, name and margins included; -1 for none.
    int RowAt(int X, int Y) const;

private:
    // A text of the chart before it is known whether it finds room.
    struct TWantedText;

    void LayOutRows(
        const std::vector<TBarEntry>& Bars, std::optional<int> Least, int RowHeight, std::vector<TWantedText>& Wanted);
    void LayOutLines(const std::vector<TBarEntry>& Lines, const std::vector<int>& Shown, int TextHeight,
        const TCanvas& Measure, std::vector<TWantedText>& Wanted);
    void PlaceTexts(const std::vector<TWantedText>& Wanted, const TCanvas& Measure);

    int FChosen;
    int FFocused;
    std::vector<TBarRow> FRows;
    std::vector<TBarLine> FLines;
    std::vector<TBarText> FTexts;
};
