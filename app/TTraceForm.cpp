/*
 * Steps through a recorded simulation one cycle at a time. ShowRun copies the trace and the run's
 * schedule, and the buttons, slider and keys all lead to GoToCycle, which clamps the index and
 * calls ShowCycle. ShowCycle rewrites the controls and text panes, rebuilds FStarted for the cycle
 * and redraws the picture. Painting, tips and the clock line work out their layout anew from
 * FWhole, FStarted and FCycle, so these three must agree before a redraw. While the trace is not
 * empty, FCycle must be a valid index into it.
 */
#include "TTraceForm.h"

#include "ColourChart.h"
#include "TChartZoom.h"
#include "TImage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Utf8(const std::string& Text)
{
    return QString::fromStdString(Text);
}

// A pane's text without the line break after its last line, which would show as an empty line.
QString PaneText(const std::string& Lines)
{
    // Only one line break goes: "a\nb\n" becomes "a\nb". Empty text has no such ending and passes
    // through as it is, so Size() - 1 is never taken of zero.
    return Utf8(Lines.ends_with('\n') ? Lines.substr(0, Lines.size() - 1) : Lines);
}

// A read-only pane of text under a heading.
QPlainTextEdit* AddPane(QHBoxLayout* Row, const char* Heading, int Stretch)
{
    auto* Column = new QVBoxLayout;
    Column->addWidget(new QLabel(QString::fromUtf8(Heading)));
    auto* Pane = new QPlainTextEdit;
    Pane->setReadOnly(true);
    // The keys step through the cycles; the panes are only read.
    Pane->setFocusPolicy(Qt::NoFocus);
    Pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Column->addWidget(Pane);
    // Row owns the column from here on; the label and the pane get their parent widget once Row
    // itself joins the window's layout.
    Row->addLayout(Column, Stretch);
    return Pane;
}

QPushButton* AddButton(QHBoxLayout* Row, const char* Text)
{
    auto* Button = new QPushButton(QString::fromUtf8(Text));
    // A focused button would take the arrow keys for itself, and they would not reach
    // keyPressEvent.
    Button->setFocusPolicy(Qt::NoFocus);
    Row->addWidget(Button);
    return Button;
}

// "деталь 2" or "детали 2, 1", in queue order.
std::string PartNumbers(const std::vector<int>& Parts)
{
    // Parts holds 0-based numbers and the text 1-based ones: {1, 0} reads "детали 2, 1". An empty
    // list would give the plural word alone, so the caller handles that case first.
    std::string Text = Parts.size() == 1 ? "деталь " : "детали ";
    for (std::size_t I = 0; I < Parts.size(); ++I)
        Text += (I ? ", " : "") + std::to_string(Parts[I] + 1);
    return Text;
}

} // namespace

TTraceForm::TTraceForm()
    : TChartWindow("Сохранить ход имитации", "Ход имитации")
{
    SetTitle("Ход имитации");
    resize(900, 640);
    // The window itself takes the keyboard focus, as the controls made here refuse it.
    setFocusPolicy(Qt::StrongFocus);

    auto* Layout = new QVBoxLayout(this);
    auto* Controls = new QHBoxLayout;
    FirstButton = AddButton(Controls, "В начало");
    PreviousButton = AddButton(Controls, "Назад");
    NextButton = AddButton(Controls, "Вперёд");
    LastButton = AddButton(Controls, "В конец");
    CycleSlider = new QSlider(Qt::Horizontal);
    CycleSlider->setFocusPolicy(Qt::NoFocus);
    // A click in the groove beside the handle moves one cycle, like the step buttons.
    CycleSlider->setPageStep(1);
    // Room for the handle to travel, however narrow the window.
    CycleSlider->setMinimumWidth(150);
    Controls->addWidget(CycleSlider, 1);
    CycleLabel = new QLabel;
    CycleLabel->setMinimumWidth(160);
    Controls->addWidget(CycleLabel);
    Layout->addLayout(Controls);

    Image1->setMinimumSize(300, 200);
    Layout->addWidget(Image1, 3);

    auto* Panes = new QHBoxLayout;
    EventsText = AddPane(Panes, "События такта", 5);
    QueuesText = AddPane(Panes, "Очереди станков", 4);
    PartsText = AddPane(Panes, "Детали", 2);
    Layout->addLayout(Panes, 2);

    connect(FirstButton, &QPushButton::clicked, this, [this] { GoToCycle(0); });
    // No check is needed at the ends: from cycle 0 this asks for -1, which GoToCycle clamps back
    // to 0.
    connect(PreviousButton, &QPushButton::clicked, this, [this] { GoToCycle(FCycle - 1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { GoToCycle(FCycle + 1); });
    connect(LastButton, &QPushButton::clicked, this, [this] { GoToCycle(CycleCount() - 1); });
    connect(CycleSlider, &QSlider::valueChanged, this, [this](int Value) { GoToCycle(Value); });

    // FWhole is read at each call, so a new run brings its own length; the lower bound keeps the
    // span above zero when there is no work.
    OfferTimeZoom([this] { return std::max(FWhole.Makespan(), 1); });
    Layout->insertWidget(Layout->indexOf(Image1) + 1, TimeZoom()->ScrollBar);
    // An empty run puts the window into its "no run" state, with controls disabled and the hint in
    // the events pane.
    ShowRun(ShopModel(), TSimulationTrace());
}

void TTraceForm::ShowRun(const ShopModel& Model, const TSimulationTrace& Trace)
{
    FTrace = Trace;
    FWhole = ScheduleFromWorkLogs(Model);

    const bool HaveRun = !FTrace.Cycles.empty();
    // With a run, ShowCycle then narrows this for the four buttons at either end; without one it
    // returns early and they stay disabled.
    for (QWidget* Control :
        std::initializer_list<QWidget*>{ FirstButton, PreviousButton, NextButton, LastButton, CycleSlider })
        Control->setEnabled(HaveRun);
    {
        // A shorter range can move the slider's value, and the signal would draw a cycle before
        // FCycle has been settled below.
        const QSignalBlocker Quiet(CycleSlider);
        CycleSlider->setRange(0, std::max(CycleCount() - 1, 0));
    }
    // Index 9 becomes 3 when the new run has 4 cycles, and 0 when it has none. ShowCycle indexes
    // the trace with FCycle unchecked, so this comes first.
    FCycle = std::clamp(FCycle, 0, std::max(CycleCount() - 1, 0));
    ShowCycle();
}

void TTraceForm::GoToCycle(int Index)
{
    if (FTrace.Cycles.empty())
        return;
    // The empty trace has to be ruled out before this, since std::clamp is undefined for an upper
    // bound of -1.
    const int Clamped = std::clamp(Index, 0, CycleCount() - 1);
    // When the user drags the slider, it already has the new value while FCycle still has the old
    // one, so the move goes through.
    if (Clamped == FCycle && CycleSlider->value() == Clamped)
        return;
    FCycle = Clamped;
    ShowCycle();
}

void TTraceForm::ShowCycle()
{
    {
        // Setting the value from code must not come back through valueChanged into GoToCycle.
        const QSignalBlocker Quiet(CycleSlider);
        CycleSlider->setValue(FCycle);
    }
    if (FTrace.Cycles.empty()) {
        CycleLabel->setText("Нет имитации");
        EventsText->setPlainText("Постройте диаграмму Ганта: здесь появится ход её имитации.");
        QueuesText->clear();
        PartsText->clear();
        // ChartLayout reads FStarted even without a run, so the previous run's work must not stay
        // there.
        for (auto& Machine : FStarted.Machines)
            Machine.ClearWork();
        RedrawImage();
        return;
    }
    const auto Index = static_cast<std::size_t>(FCycle);
    const TTraceCycle& Cycle = FTrace.Cycles[Index];
    CycleLabel->setText(Utf8("Такт " + std::to_string(FCycle + 1) + " из " + std::to_string(CycleCount()) + ", время "
        + std::to_string(Cycle.Clock)));
    PreviousButton->setEnabled(FCycle > 0);
    FirstButton->setEnabled(FCycle > 0);
    // In a run of 12 cycles the last has FCycle 11, and 12 < 12 turns both forward buttons off.
    NextButton->setEnabled(FCycle + 1 < CycleCount());
    LastButton->setEnabled(FCycle + 1 < CycleCount());
    EventsText->setPlainText(PaneText(TraceCycleText(FTrace, Index)));

    // The queues and the parts as they stand at the cycle's clock, once its operations have started.
    std::string Queues;
    for (int M = 0; M < static_cast<int>(Cycle.Machines.size()); ++M) {
        // Both are indexed by the same machine number, which holds because ShowRun takes the
        // schedule and the trace together.
        if (FWhole.Machines[static_cast<std::size_t>(M)].empty())
            continue; // a machine the run never used never has a queue
        const TTraceMachine& Machine = Cycle.Machines[static_cast<std::size_t>(M)];
        Queues += "Станок " + std::to_string(M + 1) + ": ";
        Queues += Machine.InWork == NoWork
            ? std::string("свободен")
            : "в работе деталь " + std::to_string(Machine.InWork + 1) + " до " + std::to_string(Machine.Finish);
        Queues += Machine.Queue.empty() ? "; очередь пуста\n" : "; в очереди: " + PartNumbers(Machine.Queue) + "\n";
    }
    QueuesText->setPlainText(PaneText(Queues));
    std::string Parts;
    for (int P = 0; P < static_cast<int>(Cycle.Parts.size()); ++P) {
        const TTracePartState State = Cycle.Parts[static_cast<std::size_t>(P)];
        // Skipped parts leave a gap and the rest keep their numbers: with no route for the second
        // of three, the pane lists 1 and 3.
        if (State != tpNoRoute)
            Parts += "Деталь " + std::to_string(P + 1) + ": " + PartStateText(State) + "\n";
    }
    PartsText->setPlainText(PaneText(Parts));

    // This must precede the layout below and the redraw, as both build the chart from FStarted.
    StartedWorkThrough(FTrace, Index, FStarted);
    // A zoomed chart follows the clock.
    const int Width = Image1->ClientWidth();
    if (TimeZoom()->Zoomed(Width)) {
        const TColourLayout Layout = ChartLayout(Width, Image1->ClientHeight());
        const int X = ClockLine(Layout).X;
        // The range asked for is half the picture wide and centred on the line: at width 800 and X
        // 1000 it runs from 800 to 1200.
        TimeZoom()->Reveal(X - Width / 4, X + Width / 4, Layout.Plot().Left);
    }
    RedrawImage();
}

int TTraceForm::ClockLineX() const
{
    const int Width = Image1->ClientWidth();
    // The layout's x is the chart's own; a line at 1000 with the chart scrolled by 700 stands at
    // 300 in the picture.
    return FTrace.Cycles.empty() ? -1
                                 : ClockLine(ChartLayout(Width, Image1->ClientHeight())).X - TimeZoom()->Offset(Width);
}

TColourLayout TTraceForm::ChartLayout(int Width, int Height, const TCanvas& Measure) const
{
    TColourChartOptions Options;
    // Framed by the whole run, the scale and rows stay put while boxes are added from cycle to
    // cycle.
    Options.Frame = &FWhole;
    return TColourLayout(ScheduleFromWorkLogs(FStarted), Options, TimeZoom()->ChartWidth(Width), Height, Measure);
}

TColourLayout TTraceForm::ChartLayout(int Width, int Height) const
{
    TColourChartOptions Options;
    Options.Frame = &FWhole;
    return ScreenLayout(ScheduleFromWorkLogs(FStarted), Options, TimeZoom()->ChartWidth(Width), Height);
}

TTraceForm::TClockLine TTraceForm::ClockLine(const TColourLayout& Layout) const
{
    // Needs a trace that is not empty; each caller checks that first.
    const int Clock = FTrace.Cycles[static_cast<std::size_t>(FCycle)].Clock;
    return { Layout.TimeX(Clock), Layout.Plot().Top, Layout.Plot().Bottom };
}

// The picture goes in three layers, so that the clock line never hides a text: the chart of the work started so
// far, the red line over its boxes, and the chart's texts once more on top, each on its opaque cell.
void TTraceForm::DrawPicture(TCanvas& Canvas, int Width, int Height) const
{
    if (FTrace.Cycles.empty()) {
        Canvas.FillRect({ 0, 0, Width, Height });
        return;
    }
    const TColourLayout Layout = ChartLayout(Width, Height, Canvas);
    DrawScrolled(Canvas, Layout, TimeZoom()->Offset(Width), [&](TCanvas& Scrolled) {
        DrawColourChart(Scrolled, Layout);
        const TClockLine Line = ClockLine(Layout);
        // The canvas pen is put back after the line, so that the red does not carry over into what
        // is drawn next.
        const TPen ChartPen = Scrolled.Pen;
        Scrolled.Pen.Colour = { 220, 0, 0 };
        Scrolled.MoveTo(Line.X, Line.Top);
        Scrolled.LineTo(Line.X, Line.Bottom);
        Scrolled.Pen = ChartPen;
        DrawColourChartTexts(Scrolled, Layout);
    });
}

std::optional<TChartWindow::TChartTip> TTraceForm::ChartTipAt(int X, int Y, int Width, int Height) const
{
    if (FTrace.Cycles.empty())
        return std::nullopt;
    const TChartZoom& Zoom = *TimeZoom();
    return ColourTip(Zoom.BoxAt(ChartLayout(Width, Height), X, Y), 0, Zoom.Offset(Width));
}

void TTraceForm::keyPressEvent(QKeyEvent* Event)
{
    switch (Event->key()) {
    case Qt::Key_Left:
        GoToCycle(FCycle - 1);
        break;
    case Qt::Key_Right:
        GoToCycle(FCycle + 1);
        break;
    case Qt::Key_Home:
        GoToCycle(0);
        break;
    case Qt::Key_End:
        GoToCycle(CycleCount() - 1);
        break;
    default:
        // Keys not used here go to the base class, and the return leaves it to decide whether the
        // event is accepted.
        TForm::keyPressEvent(Event);
        return;
    }
    Event->accept();
}

bool TTraceForm::eventFilter(QObject* Watched, QEvent* Event)
{
    // The layout depends on the picture's size, so a resize needs a new drawing; the event still
    // goes on to the base filter.
    if (Watched == Image1 && Event->type() == QEvent::Resize)
        RedrawImage();
    return TChartWindow::eventFilter(Watched, Event);
}
