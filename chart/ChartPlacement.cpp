/*
 * Turns values into pixel positions and finds free room for texts. A text placer files taken
 * rectangles under the grid tiles they cover, and two overlapping rectangles share at least one
 * tile, so looking through the new cell's own tiles finds every clash. Whoever reserves or places
 * first keeps the room, so call order decides which texts appear.
 */
#include "ChartPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MinTile = 64;
constexpr int MaxTiles = 64; // across and down, however large the picture

// Right and bottom edges are exclusive: rectangles that merely share an edge do not intersect.
bool Intersect(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

} // namespace

int PlotX(const TRect& Plot, int Span, long long Value)
{
    const long double Width = static_cast<long double>(Plot.Right) - Plot.Left;
    // With Plot.Left 50, Plot.Right 250 and Span 100, a Value of 25 gives 50 + 25 * 200 / 100 =
    // 100.
    const long double X = Plot.Left + static_cast<long double>(Value) * Width / Span;
    return static_cast<int>(std::clamp<long long>(std::llround(X), -FarAway, FarAway));
}

TPlotLayout::TPlotLayout(int Width, int Height)
    : FWidth(std::max(Width, 0))
    , FHeight(std::max(Height, 0))
{ }

// The members' declaration order matters, as tile sizes must be set before the counts. A Width of
// 6400 gives tiles of 101 and 64 columns.
TTextPlacer::TTextPlacer(int Width, int Height, std::vector<TChartText>& Texts)
    : FWidth(Width)
    , FHeight(Height)
    , FTileWidth(std::max(MinTile, Width / MaxTiles + 1))
    , FTileHeight(std::max(MinTile, Height / MaxTiles + 1))
    , FColumns(Width / FTileWidth + 1)
    , FTiles(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(Height / FTileHeight + 1))
    , FTexts(Texts)
{ }

template <typename TAction> void TTextPlacer::ForTiles(const TRect& Rect, TAction Action)
{
    // An empty rectangle covers no tile, so it neither takes room nor meets a clash.
    if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top)
        return;
    const int Rows = static_cast<int>(FTiles.size()) / FColumns;
    const auto Tile = [](int At, int Size, int Count) { return std::clamp(At / Size, 0, Count - 1); };
    for (int Row = Tile(Rect.Top, FTileHeight, Rows); Row <= Tile(Rect.Bottom - 1, FTileHeight, Rows); ++Row)
        for (int Column = Tile(Rect.Left, FTileWidth, FColumns); Column <= Tile(Rect.Right - 1, FTileWidth, FColumns);
             ++Column)
            Action(FTiles[static_cast<std::size_t>(Row) * static_cast<std::size_t>(FColumns)
                + static_cast<std::size_t>(Column)]);
}

void TTextPlacer::Reserve(const TRect& Rect)
{
    ForTiles(Rect, [&](std::vector<TRect>& Tile) { Tile.push_back(Rect); });
}

bool TTextPlacer::Place(int X, int Y, const std::string& Text, const TSize& Size, TColour Ink, TColour Background)
{
    const TRect Cell{ X, Y, X + Size.Width, Y + Size.Height };
    if (Text.empty() || Cell.Left < 0 || Cell.Top < 0 || Cell.Right > FWidth || Cell.Bottom > FHeight)
        return false;
    bool Free = true;
    ForTiles(Cell, [&](const std::vector<TRect>& Tile) {
        Free = Free && std::none_of(Tile.begin(), Tile.end(), [&](const TRect& R) { return Intersect(Cell, R); });
    });
    if (!Free)
        return false;
    Reserve(Cell);
    FTexts.push_back({ Cell, Text, Ink, Background });
    return true;
}
