#include "TSvgCanvas.h"

#include <algorithm>
#include <cstdint>

namespace {

void AppendUtf8(std::string& Out, char32_t Code)
{
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (Code >> 18));
        Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
}

// Decodes the code point at Pos and moves past it; a malformed sequence yields U+FFFD and skips one byte.
char32_t NextCodePoint(const std::string& Text, size_t& Pos)
{
    constexpr char32_t Replacement = 0xFFFD;
    const auto Byte = [&](size_t I) { return static_cast<unsigned char>(Text[I]); };
    const unsigned char Lead = Byte(Pos);
    int Length = 0;
    char32_t Code = 0;
    char32_t Least = 0;
    if (Lead < 0x80) {
        ++Pos;
        return Lead;
    } else if ((Lead & 0xE0) == 0xC0) {
        Length = 2, Code = Lead & 0x1F, Least = 0x80;
    } else if ((Lead & 0xF0) == 0xE0) {
        Length = 3, Code = Lead & 0x0F, Least = 0x800;
    } else if ((Lead & 0xF8) == 0xF0) {
        Length = 4, Code = Lead & 0x07, Least = 0x10000;
    } else {
        ++Pos;
        return Replacement;
    }
    if (Pos + static_cast<size_t>(Length) > Text.size()) {
        ++Pos;
        return Replacement;
    }
    for (int I = 1; I < Length; ++I) {
        const unsigned char Next = Byte(Pos + static_cast<size_t>(I));
        if ((Next & 0xC0) != 0x80) {
            ++Pos;
            return Replacement;
        }
        Code = (Code << 6) | (Next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (Code < Least || (Code >= 0xD800 && Code <= 0xDFFF) || Code > 0x10FFFF) {
        ++Pos;
        return Replacement;
    }
    Pos += static_cast<size_t>(Length);
    return Code;
}

// Character data that any XML reader accepts: markup characters escaped, and what XML cannot hold (control
// characters, broken UTF-8, U+FFFE and U+FFFF) shown as U+FFFD. Counts the characters for the cell width.
std::string EscapeText(const std::string& Text, int& Characters)
{
    std::string Out;
    Out.reserve(Text.size());
    Characters = 0;
    for (size_t Pos = 0; Pos < Text.size();) {
        char32_t Code = NextCodePoint(Text, Pos);
        ++Characters;
        if ((Code < 0x20 && Code != 0x09 && Code != 0x0A && Code != 0x0D) || Code == 0xFFFE || Code == 0xFFFF)
            Code = 0xFFFD;
        switch (Code) {
        case '&':
            Out += "&amp;";
            break;
        case '<':
            Out += "&lt;";
            break;
        case '>':
            Out += "&gt;";
            break;
        case '"':
            Out += "&quot;";
            break;
        case '\'':
            Out += "&apos;";
            break;
        default:
            AppendUtf8(Out, Code);
        }
    }
    return Out;
}

std::string Number(int Value)
{
    return std::to_string(Value);
}

// Black and white, the only colours of the Gantt chart of a run (DrawGanttChart), by name, so that its documents
// read at a glance; any other as #rrggbb.
std::string ColourText(const TColour& Colour)
{
    if (Colour == clWhite)
        return "white";
    if (Colour == clBlack)
        return "black";
    static constexpr char Digits[] = "0123456789abcdef";
    std::string Text = "#";
    for (const std::uint8_t Channel : { Colour.Red, Colour.Green, Colour.Blue }) {
        Text += Digits[Channel >> 4];
        Text += Digits[Channel & 0x0F];
    }
    return Text;
}

// The pen's width as the canvases paint it: 1 and up.
int PenWidth(const TPen& Pen)
{
    return std::clamp(Pen.Width, 1, 1 << 16);
}

} // namespace

TSvgCanvas::TSvgCanvas(int Width, int Height, TTextY TextY)
    : FWidth(std::max(Width, 0))
    , FHeight(std::max(Height, 0))
    , FTextY(TextY)
{ }

void TSvgCanvas::FillRect(const TRect& Rect)
{
    // An empty or inverted rectangle fills nothing, as on screen; SVG would reject its negative size.
    const long long Width = static_cast<long long>(Rect.Right) - Rect.Left;
    const long long Height = static_cast<long long>(Rect.Bottom) - Rect.Top;
    if (Width <= 0 || Height <= 0)
        return;
    FBody += "<rect x=\"" + Number(Rect.Left) + "\" y=\"" + Number(Rect.Top) + "\" width=\"" + std::to_string(Width)
        + "\" height=\"" + std::to_string(Height) + "\" fill=\"" + ColourText(Brush.Colour) + "\"/>\n";
}

void TSvgCanvas::MoveTo(int X, int Y)
{
    FX = X;
    FY = Y;
}

void TSvgCanvas::LineTo(int X, int Y)
{
    const int Width = PenWidth(Pen);
    const std::string Colour = ColourText(Pen.Colour);
    if (Width > 1 && X == FX && Y == FY) {
        // A wide line to its own start paints nothing on screen; a square cap would paint a dot here.
    } else if (Width > 1 && (X == FX || Y == FY)) {
        // A wide straight line is the rectangle of the pixels it paints on screen: the 1-pixel line's pixels,
        // its end point left out, each widened to the pen's square.
        const long long Before = (Width - 1) / 2;
        const long long After = Width / 2;
        const bool Vertical = X == FX;
        const long long From = Vertical ? FY : FX;
        const long long To = Vertical ? Y : X;
        const long long Low = (From < To ? From : To + 1) - Before;
        const long long High = (From < To ? To - 1 : From) + After;
        const long long At = (Vertical ? X : Y) - Before;
        const long long Along = High - Low + 1;
        const std::string Left = std::to_string(Vertical ? At : Low);
        const std::string Top = std::to_string(Vertical ? Low : At);
        FBody += "<rect x=\"" + Left + "\" y=\"" + Top + "\" width=\"" + std::to_string(Vertical ? Width : Along)
            + "\" height=\"" + std::to_string(Vertical ? Along : Width) + "\" fill=\"" + Colour + "\"/>\n";
    } else {
        // Shifted by half a pixel, a 1-pixel stroke between integer points covers the pixel row or column it runs
        // along instead of straddling two.
        FBody += "<line x1=\"" + Number(FX) + "\" y1=\"" + Number(FY) + "\" x2=\"" + Number(X) + "\" y2=\"" + Number(Y)
            + "\" stroke=\"" + Colour + "\""
            + (Width > 1 ? " stroke-width=\"" + Number(Width) + "\" stroke-linecap=\"square\"" : std::string())
            + " transform=\"translate(0.5 0.5)\"/>\n";
    }
    FX = X;
    FY = Y;
}

void TSvgCanvas::TextOut(int X, int Y, const std::string& Text)
{
    if (Text.empty())
        return;
    int Characters = 0;
    const std::string Escaped = EscapeText(Text, Characters);
    const std::string At = "x=\"" + Number(X) + "\" y=\"" + Number(Y) + "\"";
    FBody += "<rect " + At + " width=\"" + std::to_string(static_cast<long long>(Characters) * CharWidth)
        + "\" height=\"" + Number(CellHeight) + "\" fill=\"" + ColourText(Brush.Colour) + "\"/>\n";
    const std::string Ink = Font.Colour == clBlack ? std::string() : " fill=\"" + ColourText(Font.Colour) + "\"";
    if (FTextY == HangingText)
        FBody += "<text " + At + Ink + " dominant-baseline=\"text-before-edge\">" + Escaped + "</text>\n";
    else
        FBody += "<text x=\"" + Number(X) + "\" y=\"" + std::to_string(static_cast<long long>(Y) + Ascent) + "\"" + Ink
            + ">" + Escaped + "</text>\n";
}

TSize TSvgCanvas::TextExtent(const std::string& Text) const
{
    if (Text.empty())
        return {};
    int Characters = 0;
    EscapeText(Text, Characters);
    const long long Width = static_cast<long long>(Characters) * CharWidth;
    return { static_cast<int>(std::min<long long>(Width, 0x7FFFFFFF)), CellHeight };
}

std::string TSvgCanvas::Svg() const
{
    const std::string W = Number(FWidth);
    const std::string H = Number(FHeight);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        + W + "\" height=\"" + H + "\" viewBox=\"0 0 " + W + " " + H
        + "\" shape-rendering=\"crispEdges\" stroke-width=\"1\" fill=\"black\""
          " font-family=\"'MS Sans Serif', 'DejaVu Sans', sans-serif\" font-size=\"11px\" xml:space=\"preserve\">\n"
        + FBody + "</svg>\n";
}
