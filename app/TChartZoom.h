#pragma once

// Zoom in time for the colour chart of a window beyond the specified one. The time axis is stretched in steps of
// one and a half, from the fit (the chart as wide as its picture) up to where one unit of time is a few pixels wide,
// and back; a horizontal scroll bar moves along time while zoomed, and Ctrl+wheel over the picture zooms about the
// pointer. The chart is laid out at the zoomed width (ChartWidth) and painted scrolled by DrawScrolled, which keeps
// the machine names in their column. What the chart holds, and the keys and menu items, are the window's.

#include "TCanvas.h"
#include "TColourLayout.h"

#include <QObject>

#include <functional>
#include <optional>

class QScrollBar;
class QWidget;

// One step of zoom stretches the time axis by this much.
constexpr double ZoomStep = 1.5;
// Zoom goes no further than where one unit of time is about this many pixels wide,
constexpr int UnitPixels = 5;
// nor makes a chart wider than this, so that laying it out stays quick on the longest horizons.
constexpr int MaxChartWidth = 1 << 22;

class TChartZoom : public QObject {
public:
    // Picture is the widget the chart is drawn in: its width is the fit. SpanOf tells the time the chart spans (1 or
    // more); Redraw draws the picture again after the zoom or the scroll has changed.
    TChartZoom(QWidget* Picture, std::function<int()> SpanOf, std::function<void()> Redraw);

    // Shown only while zoomed; the window places it below the picture.
    QScrollBar* ScrollBar;

    // How much the time axis is stretched for a picture Width wide: 1 at the fit, never above MaxFactor.
    double Factor(int Width) const;
    // Where one unit of time is UnitPixels wide, or the chart MaxChartWidth wide; 1 when the fit shows it wider.
    double MaxFactor(int Width) const;
    bool Zoomed(int Width) const { return ChartWidth(Width) > Width; }
    // The width the chart of a picture Width wide is laid out at.
    int ChartWidth(int Width) const;
    // How many pixels of that chart lie scrolled out to the left.
    int Offset(int Width) const;

    // Steps further in (out when negative), keeping the time under x = Anchor of the picture in place; the middle
    // of the picture when there is no anchor (the keyboard's zoom).
    void ZoomBy(int Steps, std::optional<int> Anchor = std::nullopt);
    // Back to the fit.
    void Fit();
    // Scrolls as little as shows the chart's pixels Left to Right (exclusive) right of FixedLeft, where the machine
    // names stand; returns whether it scrolled. Redrawing is the caller's.
    bool Reveal(int Left, int Right, int FixedLeft);
    // The box of Layout, laid out at ChartWidth, under (X, Y) of the picture; none in the names' column while the
    // chart is scrolled beneath it.
    const TColourBox* BoxAt(const TColourLayout& Layout, int X, int Y) const;
    // Sets the scroll bar to the picture's width and the zoom as they are now.
    void ShowScrollBar();

protected:
    // Ctrl+wheel over the picture zooms; the wheel alone scrolls while zoomed.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Scroll(int Value);

    QWidget* FPicture;
    std::function<int()> FSpanOf;
    std::function<void()> FRedraw;
    double FFactor = 1;
    int FOffset = 0;
};

// Paints a chart laid out at a zoomed width onto Canvas, a picture of Width, scrolled by Offset: Draw paints the
// chart on a canvas moved Offset pixels to the left; then, while scrolled, the column left of the plot is cleared
// of what scrolled beneath it and the machine names are painted there again.
void DrawScrolled(
    TCanvas& Canvas, const TColourLayout& Layout, int Offset, const std::function<void(TCanvas& Scrolled)>& Draw);
