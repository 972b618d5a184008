#pragma once

// A TCanvas that writes the drawing as an SVG 1.1 document, element by element in drawing order, so later
// labels cover earlier lines as they do on screen. Lines, fills, text cells and text take the canvas's pen,
// brush and font colours; the cells' size is estimated from the text (EstimatedTextExtent), as the viewer picks
// the actual font.

#include "TCanvas.h"

#include <string>

class TSvgCanvas : public TCanvas {
public:
    // Where a text element's y stands. HangingText: at the cell's top, the viewer hanging the glyphs from it, so
    // that the document keeps the very coordinates the drawing gave (some viewers ignore the request and sit the
    // text on the cell's top instead). BaselineText: at the face's estimated ascent below the cell's top, which
    // every viewer follows.
    enum TTextY { HangingText, BaselineText };

    // The picture's size in pixels; negative sizes count as 0.
    TSvgCanvas(int Width, int Height, TTextY TextY = HangingText);

    void FillRect(const TRect& Rect) override;
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void TextOut(int X, int Y, const std::string& Text) override;
    // The estimated cell, counting what XML cannot hold as one replacement character each, as TextOut writes it.
    TSize TextExtent(const std::string& Text) const override;

    // The whole document drawn so far, UTF-8, ending with a line break.
    std::string Svg() const;

    // The estimated cell of a text in the 11-pixel font.
    static constexpr int CharWidth = EstimatedCharWidth;
    static constexpr int CellHeight = EstimatedCellHeight;
    // The estimated ascent of the 11-pixel face: 10 pixels in both stand-ins.
    static constexpr int Ascent = 10;

private:
    int FWidth;
    int FHeight;
    TTextY FTextY;
    int FX = 0;
    int FY = 0;
    std::string FBody;
};
