#include "TBarLayout.h"

#include "ChartPlacement.h"
#include "SysUtils.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int NameGap = 10; // the names to the plot
constexpr int NumberGap = 4; // a bar's end to its number
constexpr int RowPadding = 4; // above and below a row's texts
constexpr int BarInset = 3; // a row's edges to its bar
constexpr int LabelGap = 2; // between the bands of the line names
constexpr int BandsGap = 4; // the last band to the rows

// A row without a time has no schedule: the tables hold no step, or its times were refused.
const std::string NoNumber = "нет расписания";

std::string NumberText(const std::optional<int>& Value)
{
    return Value ? IntToStr(*Value) : NoNumber;
}

std::string LineText(const TBarEntry& Line)
{
    return Line.Name + ": " + IntToStr(*Line.Value);
}

// What the entries ask of the chart: room for the names and numbers of the rows, and the span of the times.
struct TEntrySizes {
    int WidestName = 0;
    int WidestNumber = 0;
    int Longest = 1; // the greatest time of the bars and the lines shown, at least 1
    std::optional<int> Least; // the least time of the bars
    std::vector<int> Shown; // the lines with a time, in the order given
};

TEntrySizes MeasureEntries(const TBarChartContents& Contents, const TCanvas& Measure)
{
    TEntrySizes Sizes;
    for (const TBarEntry& Bar : Contents.Bars) {
        Sizes.WidestName = std::max(Sizes.WidestName, Measure.TextExtent(Bar.Name).Width);
        Sizes.WidestNumber = std::max(Sizes.WidestNumber, Measure.TextExtent(NumberText(Bar.Value)).Width);
        if (Bar.Value) {
            Sizes.Longest = std::max(Sizes.Longest, *Bar.Value);
            Sizes.Least = std::min(Sizes.Least.value_or(*Bar.Value), *Bar.Value);
        }
    }
    for (std::size_t I = 0; I < Contents.Lines.size(); ++I)
        if (Contents.Lines[I].Value) {
            Sizes.Shown.push_back(static_cast<int>(I));
            Sizes.Longest = std::max(Sizes.Longest, *Contents.Lines[I].Value);
        }
    return Sizes;
}

} // namespace

struct TBarLayout::TWantedText {
    int X = 0;
    int Y = 0;
    std::string Text;
    TColour Ink;
    TBarTextKind Kind = TBarTextKind::Name;
    int Index = 0;
};

TBarLayout::TBarLayout(const TBarChartContents& Contents, int Width, const TCanvas& Measure)
    : TPlotLayout(Width)
    , FChosen(Contents.Chosen)
    , FFocused(Contents.Focused)
{
    const int TextHeight = std::max(Measure.TextExtent("0").Height, 1);
    const int RowHeight = TextHeight + 2 * RowPadding;
    const TEntrySizes Sizes = MeasureEntries(Contents, Measure);
    FSpan = Sizes.Longest;

    // Down: a band per line's name, then the rows.
    const int Bands = static_cast<int>(Sizes.Shown.size());
    const int RowsTop = ChartMargin + Bands * (TextHeight + LabelGap) + (Bands > 0 ? BandsGap : 0);
    const int Rows = static_cast<int>(Contents.Bars.size());
    // Across: the names, the plot, and room on the right for the widest number after the longest bar.
    const int PlotLeft = ChartMargin + Sizes.WidestName + NameGap;
    const int PlotRight = std::max(PlotLeft, FWidth - ChartMargin - Sizes.WidestNumber - NumberGap);
    FPlot = { PlotLeft, RowsTop, PlotRight, RowsTop + Rows * RowHeight };
    FHeight = FPlot.Bottom + ChartMargin;

    std::vector<TWantedText> Wanted;
    LayOutRows(Contents.Bars, Sizes.Least, RowHeight, Wanted);
    LayOutLines(Contents.Lines, Sizes.Shown, TextHeight, Measure, Wanted);
    PlaceTexts(Wanted, Measure);
}

// A bar runs from the plot's left to its time, at least a pixel long; its number follows it, or stands where a
// bar would begin when there is none.
void TBarLayout::LayOutRows(
    const std::vector<TBarEntry>& Bars, std::optional<int> Least, int RowHeight, std::vector<TWantedText>& Wanted)
{
    for (int R = 0; R < static_cast<int>(Bars.size()); ++R) {
        const TBarEntry& Entry = Bars[static_cast<std::size_t>(R)];
        TBarRow Row;
        Row.Top = FPlot.Top + R * RowHeight;
        Row.Bottom = Row.Top + RowHeight;
        Row.Shortest = Entry.Value && Entry.Value == Least;
        const int TextTop = Row.Top + RowPadding;
        int NumberLeft = FPlot.Left + NumberGap;
        if (Entry.Value) {
            const int Right = std::max(ValueX(*Entry.Value), FPlot.Left + 1);
            Row.Bar = TRect{ FPlot.Left, Row.Top + BarInset, Right, Row.Bottom - BarInset };
            NumberLeft = Right + NumberGap;
        }
        FRows.push_back(Row);
        Wanted.push_back({ ChartMargin, TextTop, Entry.Name, LabelColour, TBarTextKind::Name, R });
        Wanted.push_back({ NumberLeft, TextTop, NumberText(Entry.Value), LabelColour, TBarTextKind::Number, R });
    }
}

// Each line's name stands in its own band, just right of the line where it fits, else ending at the right
// margin; the line runs from under its name down through every row.
void TBarLayout::LayOutLines(const std::vector<TBarEntry>& Lines, const std::vector<int>& Shown, int TextHeight,
    const TCanvas& Measure, std::vector<TWantedText>& Wanted)
{
    for (int B = 0; B < static_cast<int>(Shown.size()); ++B) {
        const int Index = Shown[static_cast<std::size_t>(B)];
        const TBarEntry& Line = Lines[static_cast<std::size_t>(Index)];
        const int X = ValueX(*Line.Value);
        const int Top = ChartMargin + B * (TextHeight + LabelGap);
        const std::string Text = LineText(Line);
        const int TextWidth = Measure.TextExtent(Text).Width;
        const int Left = std::max(ChartMargin, std::min(X + 3, FWidth - ChartMargin - TextWidth));
        Wanted.push_back({ Left, Top, Text, BarLineColour(Index), TBarTextKind::Line, Index });
        FLines.push_back({ Index, X, Top + TextHeight, FPlot.Bottom });
    }
}

// In the order wanted: a row's name before its number, the rows before the names of the lines.
void TBarLayout::PlaceTexts(const std::vector<TWantedText>& Wanted, const TCanvas& Measure)
{
    std::vector<TChartText> Placed;
    TTextPlacer Placer(FWidth, FHeight, Placed);
    for (const TWantedText& Text : Wanted) {
        // The chosen row's shade runs under its name and number.
        const TColour Background = Text.Kind != TBarTextKind::Line && Text.Index == FChosen ? BarChosenShade : clWhite;
        if (Placer.Place(Text.X, Text.Y, Text.Text, Measure.TextExtent(Text.Text), Text.Ink, Background))
            FTexts.push_back({ Placed.back(), Text.Kind, Text.Index });
    }
}

TColour BarLineColour(int Index)
{
    // Neither is a part's colour, so a line is never taken for a box of the chart below.
    constexpr TColour Colours[] = { { 0x59, 0x59, 0x59 }, { 0xB0, 0x1E, 0x4F } };
    return Colours[static_cast<std::size_t>(std::abs(Index % 2))];
}

int TBarLayout::RowAt(int X, int Y) const
{
    if (X < 0 || X >= FWidth)
        return -1;
    for (std::size_t R = 0; R < FRows.size(); ++R)
        if (Y >= FRows[R].Top && Y < FRows[R].Bottom)
            return static_cast<int>(R);
    return -1;
}
