#include "TChartZoom.h"

#include "TShiftedCanvas.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A factor this close to 1 is the fit: stepping out from a few steps in lands there despite rounding.
constexpr double FitTolerance = 1e-6;

} // namespace

TChartZoom::TChartZoom(QWidget* Picture, std::function<int()> SpanOf, std::function<void()> Redraw)
    : QObject(Picture)
    , ScrollBar(new QScrollBar(Qt::Horizontal))
    , FPicture(Picture)
    , FSpanOf(std::move(SpanOf))
    , FRedraw(std::move(Redraw))
{
    ScrollBar->setObjectName("TimeScrollBar");
    ScrollBar->setAccessibleName("Время");
    // The keys belong to the chart; the bar is for the pointer, and the wheel over the chart moves it too.
    ScrollBar->setFocusPolicy(Qt::NoFocus);
    ScrollBar->hide();
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int Value) { Scroll(Value); });
    Picture->installEventFilter(this);
}

double TChartZoom::MaxFactor(int Width) const
{
    if (Width <= 0)
        return 1;
    const double Units = static_cast<double>(UnitPixels) * std::max(FSpanOf(), 1) / Width;
    return std::max(1.0, std::min(Units, static_cast<double>(MaxChartWidth) / Width));
}

double TChartZoom::Factor(int Width) const
{
    return std::clamp(FFactor, 1.0, MaxFactor(Width));
}

int TChartZoom::ChartWidth(int Width) const
{
    return static_cast<int>(std::lround(Width * Factor(Width)));
}

int TChartZoom::Offset(int Width) const
{
    return std::clamp(FOffset, 0, std::max(ChartWidth(Width) - Width, 0));
}

void TChartZoom::ZoomBy(int Steps, std::optional<int> Anchor)
{
    const int Width = FPicture->width();
    const int Before = ChartWidth(Width);
    const int X = Anchor.value_or(Width / 2);
    const long long Under = static_cast<long long>(Offset(Width)) + X;
    FFactor = std::clamp(Factor(Width) * std::pow(ZoomStep, Steps), 1.0, MaxFactor(Width));
    if (FFactor < 1 + FitTolerance)
        FFactor = 1;
    // What was under the anchor is as far along the wider (or narrower) chart.
    FOffset = static_cast<int>(std::lround(static_cast<double>(Under) * ChartWidth(Width) / std::max(Before, 1))) - X;
    FOffset = Offset(Width);
    FRedraw();
}

void TChartZoom::Fit()
{
    FFactor = 1;
    FOffset = 0;
    FRedraw();
}

bool TChartZoom::Reveal(int Left, int Right, int FixedLeft)
{
    const int Width = FPicture->width();
    const int Before = Offset(Width);
    int After = Before;
    if (Right > After + Width)
        After = Right - Width;
    // The start of the span matters most when it is wider than the view.
    if (Left < After + FixedLeft)
        After = Left - FixedLeft;
    FOffset = std::clamp(After, 0, std::max(ChartWidth(Width) - Width, 0));
    return FOffset != Before;
}

const TColourBox* TChartZoom::BoxAt(const TColourLayout& Layout, int X, int Y) const
{
    const int Scrolled = Offset(FPicture->width());
    if (Scrolled > 0 && X < Layout.Plot().Left)
        return nullptr;
    return Layout.BoxAt(X + Scrolled, Y);
}

void TChartZoom::ShowScrollBar()
{
    const int Width = FPicture->width();
    const int Room = std::max(ChartWidth(Width) - Width, 0);
    const QSignalBlocker Quiet(ScrollBar);
    ScrollBar->setRange(0, Room);
    ScrollBar->setPageStep(std::max(Width, 1));
    ScrollBar->setSingleStep(std::max(Width / 20, 1));
    ScrollBar->setValue(Offset(Width));
    ScrollBar->setVisible(Room > 0);
}

void TChartZoom::Scroll(int Value)
{
    FOffset = Value;
    FRedraw();
}

bool TChartZoom::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != FPicture || Event->type() != QEvent::Wheel)
        return QObject::eventFilter(Watched, Event);
    auto* Wheel = static_cast<QWheelEvent*>(Event);
    if (Wheel->modifiers() & Qt::ControlModifier) {
        const int Delta = Wheel->angleDelta().y();
        if (Delta != 0) {
            // A notch of a wheel is 120; a touchpad's finer steps still zoom one step each way.
            const int Steps = Delta / 120 != 0 ? Delta / 120 : (Delta > 0 ? 1 : -1);
            ZoomBy(Steps, static_cast<int>(Wheel->position().x()));
        }
        return true;
    }
    if (ScrollBar->isVisible()) {
        QCoreApplication::sendEvent(ScrollBar, Event);
        return true;
    }
    return false;
}

void DrawScrolled(
    TCanvas& Canvas, const TColourLayout& Layout, int Offset, const std::function<void(TCanvas& Scrolled)>& Draw)
{
    {
        TShiftedCanvas Scrolled(Canvas, -Offset, 0);
        Draw(Scrolled);
    }
    if (Offset <= 0)
        return;
    const TRect& Plot = Layout.Plot();
    const TBrush Brush = Canvas.Brush;
    const TFont Font = Canvas.Font;
    Canvas.Brush.Colour = clWhite;
    Canvas.FillRect({ 0, 0, Plot.Left, Layout.Height() });
    // The names are the texts left of the plot beside its rows.
    for (const TChartText& Text : Layout.Texts())
        if (Text.Cell.Right <= Plot.Left && Text.Cell.Top >= Plot.Top && Text.Cell.Bottom <= Plot.Bottom) {
            Canvas.Brush.Colour = Text.Background;
            Canvas.Font.Colour = Text.Ink;
            Canvas.TextOut(Text.Cell.Left, Text.Cell.Top, Text.Text);
        }
    Canvas.Brush = Brush;
    Canvas.Font = Font;
}
