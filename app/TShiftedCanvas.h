#pragma once

// A canvas that passes every call on to another with the origin moved to (Left, Top): a drawing made for a
// picture of its own, placed inside a larger one.

#include "TCanvas.h"

class TShiftedCanvas : public TCanvas {
public:
    TShiftedCanvas(TCanvas& Target, int Left, int Top)
        : FTarget(Target)
        , FLeft(Left)
        , FTop(Top)
    { }

    void FillRect(const TRect& Rect) override
    {
        FTarget.FillRect({ Rect.Left + FLeft, Rect.Top + FTop, Rect.Right + FLeft, Rect.Bottom + FTop });
    }
    void MoveTo(int X, int Y) override { FTarget.MoveTo(X + FLeft, Y + FTop); }
    void LineTo(int X, int Y) override { FTarget.LineTo(X + FLeft, Y + FTop); }
    void TextOut(int X, int Y, const std::string& Text) override { FTarget.TextOut(X + FLeft, Y + FTop, Text); }

private:
    TCanvas& FTarget;
    int FLeft;
    int FTop;
};
