#pragma once

// A TCanvas that paints on a QImage the way the old platform did: no antialiasing, a 1-pixel black pen
// whose lines leave their end point unpainted, a white brush, opaque text cells in the default font.

#include "TCanvas.h"

class QImage;

class TQtCanvas : public TCanvas {
public:
    explicit TQtCanvas(QImage& Image);
    ~TQtCanvas() override;

    void FillRect(const TRect& Rect) override;
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void TextOut(int X, int Y, const std::string& Text) override;

private:
    struct TImpl;
    TImpl* FImpl;
};
