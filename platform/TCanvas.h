#pragma once

// The four drawing operations the chart needs, so one drawing can go to the screen, to SVG or to a
// recorder. Coordinates are pixels; the pen is black and 1 pixel wide, the brush white.

#include <string>

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Fills the rectangle (Right and Bottom exclusive) with the brush.
    virtual void FillRect(const TRect& Rect) = 0;
    // Makes (X, Y) the current position; draws nothing.
    virtual void MoveTo(int X, int Y) = 0;
    // Draws from the current position to (X, Y), the end point itself not painted; (X, Y) becomes current.
    virtual void LineTo(int X, int Y) = 0;
    // Draws the text with the top-left of its cell at (X, Y), on an opaque cell in the brush colour.
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
};
