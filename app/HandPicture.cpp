#include "HandPicture.h"

#include "HandDrop.h"

namespace {

// The chosen box: a white ring and a dark one around it, outside the box, where a critical outline (inside) and
// the part's colour stay visible.
constexpr TColour ChosenColour{ 0x1F, 0x1F, 0x1F };
constexpr TColour GhostColour{ 0x59, 0x59, 0x59 };

void Frame(TCanvas& Canvas, const TRect& Box, int Offset, int Width, TColour Colour)
{
    Canvas.Pen.Colour = Colour;
    Canvas.Pen.Width = Width;
    const int Left = Box.Left - Offset;
    const int Top = Box.Top - Offset;
    const int Right = Box.Right - 1 + Offset;
    const int Bottom = Box.Bottom - 1 + Offset;
    Canvas.MoveTo(Left, Top);
    Canvas.LineTo(Right, Top);
    Canvas.LineTo(Right, Bottom);
    Canvas.LineTo(Left, Bottom);
    Canvas.LineTo(Left, Top);
}

} // namespace

void DrawHandMarks(
    TCanvas& Canvas, const TColourLayout& Chart, std::optional<TOperationAt> Chosen, std::optional<THandGhost> Ghost)
{
    const TPen Pen = Canvas.Pen;
    if (Chosen)
        if (const TColourBox* Box = FindColourBox(Chart, *Chosen)) {
            Frame(Canvas, Box->Rect, 1, 1, clWhite);
            Frame(Canvas, Box->Rect, 3, 2, ChosenColour);
        }
    if (Ghost)
        if (const TColourBox* Box = FindColourBox(Chart, Ghost->Box)) {
            const int Shift = Ghost->Shift;
            Frame(Canvas, { Box->Rect.Left + Shift, Box->Rect.Top, Box->Rect.Right + Shift, Box->Rect.Bottom }, 0, 1,
                GhostColour);
        }
    Canvas.Pen = Pen;
}
