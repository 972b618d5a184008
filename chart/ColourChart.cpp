#include "ColourChart.h"

#include "PartColours.h"
#include "TSvgCanvas.h"

namespace {

constexpr TColour RowShade{ 0xF3, 0xF3, 0xF3 };
constexpr TColour GridColour{ 0xD9, 0xD9, 0xD9 };
constexpr TColour AxisColour{ 0x59, 0x59, 0x59 };
constexpr TColour MarkColour{ 0x26, 0x26, 0x26 };
constexpr int TickLength = 4;
constexpr int CriticalBorder = 3;

void Fill(TCanvas& Canvas, const TRect& Rect, TColour Colour)
{
    Canvas.Brush.Colour = Colour;
    Canvas.FillRect(Rect);
}

void Line(TCanvas& Canvas, int X1, int Y1, int X2, int Y2, TColour Colour, int Width = 1)
{
    Canvas.Pen.Colour = Colour;
    Canvas.Pen.Width = Width;
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

// Every other row lightly shaded, and a light line up from every tick, so the eye can follow a row across and a
// time up.
void DrawBackground(TCanvas& Canvas, const TColourLayout& Layout)
{
    Fill(Canvas, { 0, 0, Layout.Width(), Layout.Height() }, clWhite);
    const TRect& Plot = Layout.Plot();
    for (std::size_t R = 1; R < Layout.Rows().size(); R += 2)
        Fill(Canvas, { Plot.Left, Layout.Rows()[R].Top, Plot.Right, Layout.Rows()[R].Bottom }, RowShade);
    for (const TTimeTick& Tick : Layout.Ticks())
        Line(Canvas, Tick.X, Plot.Top, Tick.X, Plot.Bottom, GridColour);
}

// A thick dark band along the inside of the box; a box too small for a band inside is all band.
void DrawCriticalOutline(TCanvas& Canvas, const TRect& Box)
{
    if (Box.Right - Box.Left < CriticalBorder || Box.Bottom - Box.Top < CriticalBorder) {
        Fill(Canvas, Box, clBlack);
        return;
    }
    // The pen's square around each pixel of a line one pixel inside the box covers the box's outer three pixels.
    const int Inset = CriticalBorder / 2;
    const int Left = Box.Left + Inset;
    const int Top = Box.Top + Inset;
    const int Right = Box.Right - 1 - Inset;
    const int Bottom = Box.Bottom - 1 - Inset;
    Canvas.Pen.Colour = clBlack;
    Canvas.Pen.Width = CriticalBorder;
    Canvas.MoveTo(Left, Top);
    Canvas.LineTo(Right, Top);
    Canvas.LineTo(Right, Bottom);
    Canvas.LineTo(Left, Bottom);
    Canvas.LineTo(Left, Top);
}

void DrawBoxes(TCanvas& Canvas, const TColourLayout& Layout)
{
    for (const TColourBox& Box : Layout.Boxes())
        Fill(Canvas, Box.Rect, PartColour(Box.Part));
    for (const TColourBox& Box : Layout.Boxes())
        if (Box.Critical)
            DrawCriticalOutline(Canvas, Box.Rect);
}

// The time axis with its ticks, and the batch time's mark from the top of the plot down to its tag.
void DrawAxis(TCanvas& Canvas, const TColourLayout& Layout)
{
    const TRect& Plot = Layout.Plot();
    Line(Canvas, Plot.Left, Plot.Bottom, Plot.Right + 1, Plot.Bottom, AxisColour);
    for (const TTimeTick& Tick : Layout.Ticks())
        Line(Canvas, Tick.X, Plot.Bottom, Tick.X, Plot.Bottom + TickLength, AxisColour);
    if (const auto Batch = Layout.BatchTime()) {
        const int X = Layout.TimeX(*Batch);
        Line(Canvas, X, Plot.Top, X, Layout.BatchTag().Top, MarkColour);
        Fill(Canvas, Layout.BatchTag(), MarkColour);
    }
}

void DrawLegendSwatches(TCanvas& Canvas, const TColourLayout& Layout)
{
    for (const TLegendEntry& Entry : Layout.Legend())
        Fill(Canvas, Entry.Swatch, PartColour(Entry.Part));
}

void DrawTexts(TCanvas& Canvas, const TColourLayout& Layout)
{
    for (const TChartText& Text : Layout.Texts()) {
        Canvas.Font.Colour = Text.Ink;
        Canvas.Brush.Colour = Text.Background;
        Canvas.TextOut(Text.Cell.Left, Text.Cell.Top, Text.Text);
    }
}

// An I-beam: a bar across the row with a short cross-piece at either end, dark on any fill.
void DrawDropMarker(TCanvas& Canvas, const TColourLayout& Layout)
{
    const auto& Bar = Layout.DropBar();
    if (!Bar)
        return;
    const int X = Bar->Left + 1;
    Fill(Canvas, *Bar, MarkColour);
    Fill(Canvas, { X - 4, Bar->Top, X + 5, Bar->Top + 2 }, MarkColour);
    Fill(Canvas, { X - 4, Bar->Bottom - 2, X + 5, Bar->Bottom }, MarkColour);
}

} // namespace

void DrawColourChartTexts(TCanvas& Canvas, const TColourLayout& Layout)
{
    const TBrush Brush = Canvas.Brush;
    const TFont Font = Canvas.Font;
    DrawTexts(Canvas, Layout);
    Canvas.Brush = Brush;
    Canvas.Font = Font;
}

void DrawColourChart(TCanvas& Canvas, const TColourLayout& Layout)
{
    const TPen Pen = Canvas.Pen;
    const TBrush Brush = Canvas.Brush;
    const TFont Font = Canvas.Font;
    DrawBackground(Canvas, Layout);
    DrawBoxes(Canvas, Layout);
    DrawAxis(Canvas, Layout);
    DrawLegendSwatches(Canvas, Layout);
    DrawTexts(Canvas, Layout);
    DrawDropMarker(Canvas, Layout);
    Canvas.Pen = Pen;
    Canvas.Brush = Brush;
    Canvas.Font = Font;
}

TColourLayout DrawColourChart(
    TCanvas& Canvas, const TSchedule& Schedule, const TColourChartOptions& Options, int Width, int Height)
{
    TColourLayout Layout(Schedule, Options, Width, Height, Canvas);
    DrawColourChart(Canvas, Layout);
    return Layout;
}

std::string ColourChartSvg(const TSchedule& Schedule, const TColourChartOptions& Options, int Width, int Height)
{
    TSvgCanvas Canvas(Width, Height, TSvgCanvas::BaselineText);
    DrawColourChart(Canvas, Schedule, Options, Width, Height);
    return Canvas.Svg();
}
