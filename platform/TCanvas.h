#pragma once

// The drawing operations the charts need, so one drawing can go to the screen, to SVG or to a recorder.
// Coordinates are pixels. Like the old platform's canvas, it keeps a pen, a brush and a font that the calls draw
// with: black 1-pixel lines, white fills and text cells, black text, until a drawing changes them (the specified
// chart never does).

#include <cstdint>
#include <string>

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TSize&) const = default;
};

// An opaque colour, 8 bits a channel.
struct TColour {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    bool operator==(const TColour&) const = default;
};

constexpr TColour clBlack{ 0, 0, 0 };
constexpr TColour clWhite{ 255, 255, 255 };

struct TPen {
    TColour Colour = clBlack;
    // A line of width W paints, for every pixel of the 1-pixel line, the W x W square around it (the odd extra
    // pixel to the right and below), so a polyline of thick lines has closed corners. Below 1 counts as 1.
    int Width = 1;
};

struct TBrush {
    TColour Colour = clWhite;
};

struct TFont {
    TColour Colour = clBlack;
};

// A canvas that has no font of its own measures a text as the chart's 11-pixel face at its widest: every
// character (code point) 7 pixels wide, the cell 13 pixels high. Both installed stand-ins for the laid-out face
// (Liberation Sans: digits 6 pixels, cell 12; DejaVu Sans: digits 7, cell 13) stay within it for the numbers and
// names the charts write, so a label that fits by this measure fits on screen too.
constexpr int EstimatedCharWidth = 7;
constexpr int EstimatedCellHeight = 13;

inline TSize EstimatedTextExtent(const std::string& Text)
{
    long long Characters = 0;
    for (const char Byte : Text)
        if ((static_cast<unsigned char>(Byte) & 0xC0) != 0x80)
            ++Characters;
    const long long Width = Characters * EstimatedCharWidth;
    return { Width > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(Width), Text.empty() ? 0 : EstimatedCellHeight };
}

class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Fills the rectangle (Right and Bottom exclusive) with the brush.
    virtual void FillRect(const TRect& Rect) = 0;
    // Makes (X, Y) the current position; draws nothing.
    virtual void MoveTo(int X, int Y) = 0;
    // Draws with the pen from the current position to (X, Y), the end point itself not painted; (X, Y) becomes
    // current.
    virtual void LineTo(int X, int Y) = 0;
    // Draws the text in the font's colour with the top-left of its cell at (X, Y), on an opaque cell in the brush
    // colour.
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
    // The size of the cell TextOut paints for the text: 0 x 0 for an empty text. Without a font of its own a
    // canvas measures by EstimatedTextExtent.
    virtual TSize TextExtent(const std::string& Text) const { return EstimatedTextExtent(Text); }

    TPen Pen;
    TBrush Brush;
    TFont Font;
};
