#pragma once

// What the chart layouts share about where things go: a value's x on the plot, how far off a position may lie,
// texts placed so that none touches another, and the margin and ink of those texts. Each layout decides what goes
// where; this only measures out the room.

#include "TCanvas.h"

#include <string>
#include <vector>

// The edge of a chart's picture to the nearest text.
constexpr int ChartMargin = 6;

// Far enough outside any picture to be clipped anyway, and small enough that arithmetic on such positions (a
// label's width added, a pixel either side) cannot overflow.
constexpr int FarAway = 1 << 28;

// The ink of the names and numbers that label a chart, on white or on a light shade.
constexpr TColour LabelColour{ 0x26, 0x26, 0x26 };

// The x of Value on a plot where 0 lies at Plot.Left and Span (1 or more) at Plot.Right, rounded to the nearest
// pixel; a value far beyond the span lands FarAway at the most.
int PlotX(const TRect& Plot, int Span, long long Value);

// A chart's picture and its plot, across which values run from 0 at Plot.Left to Span at Plot.Right: what the
// layouts of the colour chart and the bar chart have in common. The layout built on it sets it as it measures out
// the picture.
class TPlotLayout {
public:
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const TRect& Plot() const { return FPlot; }
    // The greatest value the plot's width stands for, at least 1.
    int Span() const { return FSpan; }

protected:
    // Negative sizes count as 0.
    explicit TPlotLayout(int Width, int Height = 0);
    int ValueX(long long Value) const { return PlotX(FPlot, FSpan, Value); }

    int FWidth;
    int FHeight;
    TRect FPlot;
    int FSpan = 1;
};

// One text as it is drawn: its cell's top-left at (Cell.Left, Cell.Top), in Ink on an opaque Background.
struct TChartText {
    TRect Cell;
    std::string Text;
    TColour Ink;
    TColour Background;
};

// Places texts so that none touches another: a text goes in only inside the picture and clear of every text
// placed and every place reserved before it. What is taken is filed by the tiles of a coarse grid over the picture
// that it covers, so that a text is checked only against its near neighbours: a chart of thousands of numbers is
// laid out as fast as one of a hundred.
class TTextPlacer {
public:
    // The picture is Width x Height; placed texts go to the end of Texts.
    TTextPlacer(int Width, int Height, std::vector<TChartText>& Texts);

    // Keeps every later text off Rect, which may reach outside the picture.
    void Reserve(const TRect& Rect);
    // Text, of Size, with its cell's top-left at (X, Y): true, and the text is added to Texts and its cell taken,
    // when it is not empty and its cell lies inside the picture clear of everything taken; false, and nothing
    // changes, otherwise.
    bool Place(int X, int Y, const std::string& Text, const TSize& Size, TColour Ink, TColour Background);

private:
    // Calls Action on every tile the rectangle covers; what lies outside the picture counts to its edge tiles.
    template <typename TAction> void ForTiles(const TRect& Rect, TAction Action);

    int FWidth;
    int FHeight;
    int FTileWidth;
    int FTileHeight;
    int FColumns;
    std::vector<std::vector<TRect>> FTiles;
    std::vector<TChartText>& FTexts;
};
