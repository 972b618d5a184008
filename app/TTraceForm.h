#pragma once

// The window "Ход имитации": the last run told cycle by cycle. For the chosen cycle it shows the colour chart of
// the operations started so far, each box where it stands in the whole run, with a line at the cycle's clock that
// never hides a text; the cycle's events in words; every machine's queue and every part's state. It keeps its own copy
// of the run, so it never shows half of one run and half of another, and it changes nothing: closing it only hides it.
// The chart zooms in time (see TChartZoom) and, zoomed, follows the clock.

#include "SimulationTrace.h"
#include "TChartWindow.h"
#include "TSchedule.h"

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

class TTraceForm : public TChartWindow {
public:
    TTraceForm();
    std::string ClassName() const override { return "TTraceForm"; }

    QPushButton* FirstButton;
    QPushButton* PreviousButton;
    QPushButton* NextButton;
    QPushButton* LastButton;
    QSlider* CycleSlider;
    QLabel* CycleLabel;
    QPlainTextEdit* EventsText;
    QPlainTextEdit* QueuesText;
    QPlainTextEdit* PartsText;

    // Takes the run to explain: the work logs and results of Model and the trace of its simulation. The cycle
    // shown stays where it was, as far as the new run reaches. An empty trace (no run, or a refused one) leaves
    // nothing to show.
    void ShowRun(const ShopModel& Model, const TSimulationTrace& Trace);
    // Shows cycle Index (0-based), kept within the run.
    void GoToCycle(int Index);
    int Cycle() const { return FCycle; }
    int CycleCount() const { return static_cast<int>(FTrace.Cycles.size()); }
    // Where the clock line stands in the picture, -1 when there is no run to show.
    int ClockLineX() const;
    // The chart of the cycle shown in a picture of Width x Height, its texts measured by Measure: laid out at the
    // zoomed width, its x the chart's own (the picture's x plus the zoom's offset).
    TColourLayout ChartLayout(int Width, int Height, const TCanvas& Measure) const;
    // The same as the screen shows it.
    TColourLayout ChartLayout(int Width, int Height) const;

    // The chart of the cycle with its clock line.
    void DrawPicture(TCanvas& Canvas, int Width, int Height) const override;

protected:
    std::optional<TChartTip> ChartTipAt(int X, int Y, int Width, int Height) const override;
    // Left, Right, Home and End step through the cycles wherever the focus is in the window.
    void keyPressEvent(QKeyEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowCycle();
    // The clock line of the cycle shown in the chart Layout: at X from Top down to, without, Bottom.
    struct TClockLine {
        int X, Top, Bottom;
    };
    TClockLine ClockLine(const TColourLayout& Layout) const;

    TSimulationTrace FTrace;
    TSchedule FWhole; // the run's work: the scale and rows of the chart
    ShopModel FStarted; // the work started up to the cycle shown
    int FCycle = 0;
};
