#include "TBarLayout.h"

#include "SysUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 6; // the picture's edge to the nearest text
constexpr int NameGap = 10; // the names to the plot
constexpr int NumberGap = 4; // a bar's end to its number
constexpr int RowPadding = 4; // above and below a row's texts
constexpr int BarInset = 3; // a row's edges to its bar
constexpr int LabelGap = 2; // between the bands of the line names
constexpr int BandsGap = 4; // the last band to the rows

constexpr TColour LabelColour{ 0x26, 0x26, 0x26 };

// Far enough outside any picture to be clipped anyway.
constexpr long long FarAway = 1 << 28;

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

bool Intersect(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

} // namespace

TBarLayout::TBarLayout(const TBarChartContents& Contents, int Width, const TCanvas& Measure)
    : FWidth(std::max(Width, 0))
    , FChosen(Contents.Chosen)
    , FFocused(Contents.Focused)
{
    const int TextHeight = std::max(Measure.TextExtent("0").Height, 1);
    const int RowHeight = TextHeight + 2 * RowPadding;

    int Longest = 1;
    std::optional<int> Least;
    int WidestName = 0;
    int WidestNumber = 0;
    for (const TBarEntry& Bar : Contents.Bars) {
        WidestName = std::max(WidestName, Measure.TextExtent(Bar.Name).Width);
        WidestNumber = std::max(WidestNumber, Measure.TextExtent(NumberText(Bar.Value)).Width);
        if (Bar.Value) {
            Longest = std::max(Longest, *Bar.Value);
            Least = std::min(Least.value_or(*Bar.Value), *Bar.Value);
        }
    }
    std::vector<int> Shown; // the lines with a time, in the order given
    for (std::size_t I = 0; I < Contents.Lines.size(); ++I)
        if (Contents.Lines[I].Value) {
            Shown.push_back(static_cast<int>(I));
            Longest = std::max(Longest, *Contents.Lines[I].Value);
        }
    FSpan = Longest;

    // Down: a band per line's name, then the rows.
    const int Bands = static_cast<int>(Shown.size());
    const int RowsTop = Margin + Bands * (TextHeight + LabelGap) + (Bands > 0 ? BandsGap : 0);
    const int Rows = static_cast<int>(Contents.Bars.size());
    // Across: the names, the plot, and room on the right for the widest number after the longest bar.
    const int PlotLeft = Margin + WidestName + NameGap;
    const int PlotRight = std::max(PlotLeft, FWidth - Margin - WidestNumber - NumberGap);
    FPlot = { PlotLeft, RowsTop, PlotRight, RowsTop + Rows * RowHeight };
    FHeight = FPlot.Bottom + Margin;

    std::vector<TRect> Taken;
    const auto Place = [&](int X, int Y, const std::string& Text, TColour Ink, TBarTextKind Kind, int Index) {
        const TColour Background = Kind != TBarTextKind::Line && Index == FChosen ? BarChosenShade : clWhite;
        const TSize Size = Measure.TextExtent(Text);
        const TRect Cell{ X, Y, X + Size.Width, Y + Size.Height };
        if (Text.empty() || Cell.Left < 0 || Cell.Right > FWidth)
            return;
        for (const TRect& Other : Taken)
            if (Intersect(Cell, Other))
                return;
        Taken.push_back(Cell);
        FTexts.push_back({ { Cell, Text, Ink, Background }, Kind, Index });
    };

    for (int R = 0; R < Rows; ++R) {
        const TBarEntry& Entry = Contents.Bars[static_cast<std::size_t>(R)];
        TBarRow Row;
        Row.Top = RowsTop + R * RowHeight;
        Row.Bottom = Row.Top + RowHeight;
        Row.Shortest = Entry.Value && Entry.Value == Least;
        const int TextTop = Row.Top + RowPadding;
        int NumberLeft = PlotLeft + NumberGap;
        if (Entry.Value) {
            const int Right = std::max(ValueX(*Entry.Value), PlotLeft + 1);
            Row.Bar = TRect{ PlotLeft, Row.Top + BarInset, Right, Row.Bottom - BarInset };
            NumberLeft = Right + NumberGap;
        }
        FRows.push_back(Row);
        Place(Margin, TextTop, Entry.Name, LabelColour, TBarTextKind::Name, R);
        Place(NumberLeft, TextTop, NumberText(Entry.Value), LabelColour, TBarTextKind::Number, R);
    }

    // Each line's name stands in its own band, just right of the line where it fits, else ending at the right
    // margin; the line runs from under its name down through every row.
    for (int B = 0; B < Bands; ++B) {
        const int Index = Shown[static_cast<std::size_t>(B)];
        const TBarEntry& Line = Contents.Lines[static_cast<std::size_t>(Index)];
        const int X = ValueX(*Line.Value);
        const int Top = Margin + B * (TextHeight + LabelGap);
        const std::string Text = LineText(Line);
        const int TextWidth = Measure.TextExtent(Text).Width;
        const int Left = std::max(Margin, std::min(X + 3, FWidth - Margin - TextWidth));
        Place(Left, Top, Text, BarLineColour(Index), TBarTextKind::Line, Index);
        FLines.push_back({ Index, X, Top + TextHeight, FPlot.Bottom });
    }
}

TColour BarLineColour(int Index)
{
    // Neither is a part's colour, so a line is never taken for a box of the chart below.
    constexpr TColour Colours[] = { { 0x59, 0x59, 0x59 }, { 0xB0, 0x1E, 0x4F } };
    return Colours[static_cast<std::size_t>(std::abs(Index % 2))];
}

int TBarLayout::ValueX(long long Value) const
{
    const long double Width = static_cast<long double>(FPlot.Right) - FPlot.Left;
    const long double X = FPlot.Left + static_cast<long double>(Value) * Width / FSpan;
    return static_cast<int>(std::clamp(std::llround(X), -FarAway, FarAway));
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
