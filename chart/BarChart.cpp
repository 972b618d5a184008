#include "BarChart.h"

namespace {

constexpr TColour BarColour{ 0x9C, 0xB4, 0xCF };
// The shortest bars: a dark blue, far darker than the others for eyes that see no colour, and no part's colour,
// so a bar is never taken for a box of the chart below.
constexpr TColour ShortestColour{ 0x2E, 0x4A, 0x78 };
constexpr TColour FocusColour{ 0x26, 0x26, 0x26 };

void Fill(TCanvas& Canvas, const TRect& Rect, TColour Colour)
{
    Canvas.Brush.Colour = Colour;
    Canvas.FillRect(Rect);
}

// A one-pixel frame just inside Rect.
void Frame(TCanvas& Canvas, const TRect& Rect, TColour Colour)
{
    Fill(Canvas, { Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1 }, Colour);
    Fill(Canvas, { Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom }, Colour);
    Fill(Canvas, { Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom }, Colour);
    Fill(Canvas, { Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom }, Colour);
}

bool IsRow(const TBarLayout& Layout, int Row)
{
    return Row >= 0 && Row < static_cast<int>(Layout.Rows().size());
}

} // namespace

void DrawBarChart(TCanvas& Canvas, const TBarLayout& Layout)
{
    const TPen Pen = Canvas.Pen;
    const TBrush Brush = Canvas.Brush;
    const TFont Font = Canvas.Font;

    Fill(Canvas, { 0, 0, Layout.Width(), Layout.Height() }, clWhite);
    if (IsRow(Layout, Layout.Chosen())) {
        const TBarRow& Row = Layout.Rows()[static_cast<std::size_t>(Layout.Chosen())];
        Fill(Canvas, { 0, Row.Top, Layout.Width(), Row.Bottom }, BarChosenShade);
    }
    for (const TBarRow& Row : Layout.Rows())
        if (Row.Bar)
            Fill(Canvas, *Row.Bar, Row.Shortest ? ShortestColour : BarColour);
    for (const TBarLine& Line : Layout.Lines()) {
        Canvas.Pen.Colour = BarLineColour(Line.Index);
        Canvas.Pen.Width = 2;
        Canvas.MoveTo(Line.X, Line.Top);
        Canvas.LineTo(Line.X, Line.Bottom);
    }
    for (const TBarText& Text : Layout.Texts()) {
        Canvas.Font.Colour = Text.Text.Ink;
        Canvas.Brush.Colour = Text.Text.Background;
        Canvas.TextOut(Text.Text.Cell.Left, Text.Text.Cell.Top, Text.Text.Text);
    }
    // The keyboard's row, when it is not the one shown, is framed: Enter shows it.
    if (IsRow(Layout, Layout.Focused()) && Layout.Focused() != Layout.Chosen()) {
        const TBarRow& Row = Layout.Rows()[static_cast<std::size_t>(Layout.Focused())];
        Frame(Canvas, { 1, Row.Top, Layout.Width() - 1, Row.Bottom }, FocusColour);
    }

    Canvas.Pen = Pen;
    Canvas.Brush = Brush;
    Canvas.Font = Font;
}
