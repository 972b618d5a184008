#pragma once

// A canvas that writes down every call as one line of text, so a test can compare a drawing call for call, and
// notes the cell of every text, so a test can check that labels keep clear of each other. A call drawn with a pen,
// brush or font other than the canvas's starting ones names them after its arguments ("brush #4e79a7"); texts
// are measured by EstimatedTextExtent.

#include "TCanvas.h"

#include <initializer_list>
#include <string>
#include <vector>

// One text drawn, with the cell it covers.
struct TRecordedText {
    TRect Cell;
    std::string Text;
    TColour Ink;
    TColour Background;
};

class TRecordingCanvas : public TCanvas {
public:
    void FillRect(const TRect& R) override
    {
        Calls.push_back("FillRect " + Point(R.Left, R.Top) + "-" + Point(R.Right, R.Bottom) + BrushText());
    }
    void MoveTo(int X, int Y) override { Calls.push_back("MoveTo " + Point(X, Y)); }
    void LineTo(int X, int Y) override
    {
        std::string Call = "LineTo " + Point(X, Y);
        if (Pen.Colour != clBlack)
            Call += " pen " + Hex(Pen.Colour);
        if (Pen.Width != 1)
            Call += " width " + std::to_string(Pen.Width);
        Calls.push_back(Call);
    }
    void TextOut(int X, int Y, const std::string& Text) override
    {
        Calls.push_back("TextOut " + Point(X, Y) + " \"" + Text + "\""
            + (Font.Colour != clBlack ? " font " + Hex(Font.Colour) : std::string()) + BrushText());
        const TSize Size = TextExtent(Text);
        Texts.push_back({ { X, Y, X + Size.Width, Y + Size.Height }, Text, Font.Colour, Brush.Colour });
    }

    std::vector<std::string> Calls;
    std::vector<TRecordedText> Texts;

    static std::string Hex(const TColour& Colour)
    {
        static constexpr char Digits[] = "0123456789abcdef";
        std::string Text = "#";
        for (const int Channel : { Colour.Red, Colour.Green, Colour.Blue }) {
            Text += Digits[Channel >> 4];
            Text += Digits[Channel & 0x0F];
        }
        return Text;
    }

private:
    static std::string Point(int X, int Y) { return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")"; }
    std::string BrushText() const { return Brush.Colour != clWhite ? " brush " + Hex(Brush.Colour) : std::string(); }
};
