#pragma once

// A TCanvas that writes the drawing as an SVG 1.1 document, element by element in drawing order, so later
// labels cover earlier lines as they do on screen. Lines are black and 1 pixel wide; text cells are opaque and
// white, their size estimated from the text, as the viewer picks the actual font.

#include "TCanvas.h"

#include <string>

class TSvgCanvas : public TCanvas {
public:
    // The picture's size in pixels; negative sizes count as 0.
    TSvgCanvas(int Width, int Height);

    void FillRect(const TRect& Rect) override;
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void TextOut(int X, int Y, const std::string& Text) override;

    // The whole document drawn so far, UTF-8, ending with a line break.
    std::string Svg() const;

    // The estimated cell of a text in the 11-pixel font.
    static constexpr int CharWidth = 7;
    static constexpr int CellHeight = 13;

private:
    int FWidth;
    int FHeight;
    int FX = 0;
    int FY = 0;
    std::string FBody;
};
