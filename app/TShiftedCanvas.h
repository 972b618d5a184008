#pragma once

// A canvas that passes every call on to another with the origin moved to (Left, Top): a drawing made for a
// picture of its own, placed inside a larger one. It starts with the other's pen, brush and font, draws with its
// own, and gives the other its own back when it goes, so that what is drawn there afterwards keeps its colours.

#include "TCanvas.h"

class TShiftedCanvas : public TCanvas {
public:
    TShiftedCanvas(TCanvas& Target, int Left, int Top)
        : FTarget(Target)
        , FLeft(Left)
        , FTop(Top)
        , FPen(Target.Pen)
        , FBrush(Target.Brush)
        , FFont(Target.Font)
    {
        Pen = Target.Pen;
        Brush = Target.Brush;
        Font = Target.Font;
    }
    ~TShiftedCanvas() override
    {
        FTarget.Pen = FPen;
        FTarget.Brush = FBrush;
        FTarget.Font = FFont;
    }
    TShiftedCanvas(const TShiftedCanvas&) = delete;
    TShiftedCanvas& operator=(const TShiftedCanvas&) = delete;

    void FillRect(const TRect& Rect) override
    {
        Target().FillRect({ Rect.Left + FLeft, Rect.Top + FTop, Rect.Right + FLeft, Rect.Bottom + FTop });
    }
    void MoveTo(int X, int Y) override { Target().MoveTo(X + FLeft, Y + FTop); }
    void LineTo(int X, int Y) override { Target().LineTo(X + FLeft, Y + FTop); }
    void TextOut(int X, int Y, const std::string& Text) override { Target().TextOut(X + FLeft, Y + FTop, Text); }
    TSize TextExtent(const std::string& Text) const override { return FTarget.TextExtent(Text); }

private:
    // The other canvas, drawing with this one's pen, brush and font.
    TCanvas& Target()
    {
        FTarget.Pen = Pen;
        FTarget.Brush = Brush;
        FTarget.Font = Font;
        return FTarget;
    }

    TCanvas& FTarget;
    int FLeft;
    int FTop;
    // The other's own, before this one drew there.
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
};
