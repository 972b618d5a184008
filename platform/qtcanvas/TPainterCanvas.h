#pragma once

// A TCanvas that draws on any QPainter as vector shapes and real text, for pages printed or written to PDF: each
// pixel of the chart is a unit square of the painter's coordinates, so the caller scales the painter to fit the
// chart on a page. It covers the squares the Qt canvas paints (lines leave their end point out, text sits on an
// opaque cell in the chart's face), but its texts stay text, to be found and copied.

#include "TCanvas.h"

#include <QFont>
#include <QFontMetricsF>

class QPainter;

class TPainterCanvas : public TCanvas {
public:
    // Draws with Painter, which must be active and outlive the canvas.
    explicit TPainterCanvas(QPainter& Painter);

    void FillRect(const TRect& Rect) override;
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void TextOut(int X, int Y, const std::string& Text) override;
    TSize TextExtent(const std::string& Text) const override;

private:
    QPainter& FPainter;
    QFont FFont;
    QFontMetricsF FMetrics;
    int FPosX = 0;
    int FPosY = 0;
};
