/*
 * Shows a schedule that the user rearranges by hand, by dragging a work along its machine's row or
 * with the keys. An edit is a new sequence that goes through PushState onto the undo stack and
 * comes back through ShowState, where ShowSequence evaluates it, fills the figures and lays the
 * chart out again. FSequence, FEvaluated, FShown and FLayout must therefore change together.
 * FStart is an index into FStarts, negative until StartFrom has accepted a schedule. Selecting and
 * dragging touch only FSelected, FDrag and the picture, and leave no undo step until a move is
 * accepted.
 */
#include "THandForm.h"

#include "Algorithm5Rule.h"
#include "ColourChart.h"
#include "FileSystem.h"
#include "HandDrop.h"
#include "HandPicture.h"
#include "SequenceFile.h"
#include "SequenceFileDialog.h"
#include "TApplication.h"
#include "TChartZoom.h"
#include "TImage.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

QPushButton* AddButton(QHBoxLayout* Row, const char* Text)
{
    auto* Button = new QPushButton(QString::fromUtf8(Text));
    // The keys belong to the chart; the buttons are for the pointer, and Ctrl+Z and Ctrl+Y do the same.
    Button->setFocusPolicy(Qt::NoFocus);
    Row->addWidget(Button);
    return Button;
}

// A status label whose new text never changes the window's layout: dragging repaints the picture only.
QLabel* AddStatus(QVBoxLayout* Column)
{
    auto* Label = new QLabel;
    // Ignored across: a long text neither widens the window nor raises its minimum width.
    Label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Messages carry file paths and refusals, so a "<" in them must be shown as it is and not read
    // as markup.
    Label->setTextFormat(Qt::PlainText);
    Label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Column->addWidget(Label);
    return Label;
}

// Ours first, then the desktop's own for the same thing, each once: a key given twice to one action is ambiguous.
QList<QKeySequence> KeysOf(QList<QKeySequence> Keys, QKeySequence::StandardKey Standard)
{
    // For undo, a desktop that also binds Ctrl+Z adds nothing for it, while a further binding such
    // as Alt+Backspace is appended after ours.
    for (const QKeySequence& Key : QKeySequence::keyBindings(Standard))
        if (!Keys.contains(Key))
            Keys.push_back(Key);
    return Keys;
}

} // namespace

THandForm::THandForm()
    : TChartWindow("Сохранить своё расписание", "Своё расписание")
    , FShown{ {}, {}, HandOrigin(TScheduleOrigin{}), {} }
    , FUndo(new QUndoStack(this))
{
    SetTitle("Своё расписание");
    resize(900, 600);

    auto* Column = new QVBoxLayout(this);
    auto* Controls = new QHBoxLayout;
    UndoButton = AddButton(Controls, "Отменить");
    RedoButton = AddButton(Controls, "Вернуть");
    StartButton = AddButton(Controls, "К началу");
    auto* Hint = new QLabel("Перетащите работу вдоль её станка или выберите её (щелчок, Tab) и двигайте "
                            "клавишами Ctrl+←/Ctrl+→");
    Hint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Controls->addWidget(Hint, 1);
    Column->addLayout(Controls);

    Image1->setMinimumSize(300, 200);
    // Moves reach the image without a button held too: a drag follows the pointer wherever the press began.
    Image1->setMouseTracking(true);
    Column->addWidget(Image1, 1);
    FiguresLabel = AddStatus(Column);
    NoteLabel = AddStatus(Column);

    // The stack signals only changes of canUndo and canRedo, so the state for an empty stack has
    // to be set by hand.
    UndoButton->setEnabled(false);
    RedoButton->setEnabled(false);
    connect(StartButton, &QPushButton::clicked, this, [this] { BackToStart(); });
    connect(UndoButton, &QPushButton::clicked, FUndo, &QUndoStack::undo);
    connect(RedoButton, &QPushButton::clicked, FUndo, &QUndoStack::redo);
    connect(FUndo, &QUndoStack::canUndoChanged, UndoButton, &QPushButton::setEnabled);
    connect(FUndo, &QUndoStack::canRedoChanged, RedoButton, &QPushButton::setEnabled);
    auto* UndoKey = new QAction(this);
    UndoKey->setShortcuts(KeysOf({ QKeySequence(Qt::CTRL | Qt::Key_Z) }, QKeySequence::Undo));
    connect(UndoKey, &QAction::triggered, FUndo, &QUndoStack::undo);
    auto* RedoKey = new QAction(this);
    RedoKey->setShortcuts(KeysOf(
        { QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) }, QKeySequence::Redo));
    connect(RedoKey, &QAction::triggered, FUndo, &QUndoStack::redo);
    // A shortcut works only once its action belongs to a widget; creating the action with this
    // window as its parent is not enough.
    addAction(UndoKey);
    addAction(RedoKey);

    // The printed document tells the hand-made schedule's reports and its critical works; its heading names the
    // hand-made schedule and what it started from.
    OfferDocument([this] { return FactsOf(FShown, { CriticalText() }); });
    SaveSequenceItem = AddMenuItem("Сохранить последовательность…", [this] { SaveSequence(); });
    OpenSequenceItem = AddMenuItem("Открыть последовательность…", [this] { OpenSequence(); });
    StartItem = AddMenuItem("К началу", [this] { BackToStart(); });
    // The folder is read when the dialog is asked for, so each dialog gets the one used last by
    // either saving or opening.
    AskSaveSequenceFile = [this] { return AskSequenceFile(this, QFileDialog::AcceptSave, FSequenceFolder); };
    AskOpenSequenceFile = [this] { return AskSequenceFile(this, QFileDialog::AcceptOpen, FSequenceFolder); };
    // A new zoom lays the chart out again, so that the pointer finds the boxes where they are drawn.
    OfferTimeZoom([this] { return std::max(FEvaluated.Schedule.Makespan(), 1); }, [this] { ShowImage(); });
    Column->insertWidget(Column->indexOf(Image1) + 1, TimeZoom()->ScrollBar);

    // Puts the window in its empty state: no start, an empty sequence, nothing chosen. It has to
    // come last, since it fills the labels, sets StartButton and StartItem, and asks TimeZoom()
    // for the chart's width.
    ShowSequence(FSequence, std::nullopt);
}

THandForm::~THandForm() = default;

// Takes over a schedule as the new starting point. Only its order of works is kept; the times are
// computed again from the routes. Returns false, with a message and nothing changed, when that
// order is refused, and true when the schedule is now shown or already was.
bool THandForm::StartFrom(const TShownSchedule& Start, int DispatchBatchTime)
{
    const TSequence Sequence = SequenceOf(Start.Schedule);
    const TSequenceSchedule Evaluated = EvaluateSequence(Start.Routes, Sequence);
    if (!Evaluated.Refusal.empty()) {
        Application->MessageBox(
            "Это расписание нельзя изменить: " + Evaluated.Refusal, Application->Title(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (FStart >= 0) {
        const THandStart& Shown = FStarts[static_cast<std::size_t>(FStart)];
        // The very schedule shown, started from the same: nothing to undo.
        if (FSequence == Sequence && Shown.From.Routes == Start.Routes && Shown.Sequence == Sequence
            && OriginText(Shown.From.Origin) == OriginText(Start.Origin)
            && Shown.DispatchBatchTime == DispatchBatchTime)
            return true;
    }
    // States on the undo stack refer to starts by index, so FStarts only grows: removing or
    // reordering entries would make undo show the wrong start.
    FStarts.push_back({ Start, Sequence, Evaluated.BatchTime, DispatchBatchTime, TrivialLowerBound(Start.Routes) });
    const THandState State{ static_cast<int>(FStarts.size()) - 1, Sequence, std::nullopt };
    // The first start has nothing before it to go back to.
    if (FStart < 0)
        ShowState(State);
    else
        PushState(State, "начало " + StartedFromText(Start.Origin));
    return true;
}

// Goes back to the order the current start began with, as an undoable step with nothing chosen.
// Without a start, or when already there, it adds no step.
void THandForm::BackToStart()
{
    if (FStart < 0 || FSequence == FStarts[static_cast<std::size_t>(FStart)].Sequence)
        return;
    PushState({ FStart, FStarts[static_cast<std::size_t>(FStart)].Sequence, std::nullopt }, "к началу");
}

// Brings the starts in line with a new run. Those with the same routes take its dispatch time; the
// others are marked as made from earlier tables and keep their old figures.
void THandForm::NoteRun(const TShopRoutes& Routes, int DispatchBatchTime)
{
    // Every start is told, so that undo back to one finds its figures as they are now.
    for (THandStart& Start : FStarts) {
        // The mark is final: a later run whose routes happen to match again does not clear it.
        if (Start.From.Origin.EarlierTables)
            continue;
        if (Routes == Start.From.Routes)
            Start.DispatchBatchTime = DispatchBatchTime;
        else
            Start.From.Origin.EarlierTables = true;
    }
    // Only the title, the origin and the figures can have changed, so the sequence, the selection
    // and a drag under way are left alone.
    if (FStart >= 0)
        ShowStart();
}

// Shows a state without recording it; the undo steps call it in both directions. ShowStart must
// come first, because ShowSequence evaluates the sequence against the routes that ShowStart puts
// into FShown.
void THandForm::ShowState(const THandState& State)
{
    FStart = State.Start;
    ShowStart();
    ShowSequence(State.Sequence, State.Chosen);
}

void THandForm::ShowStart()
{
    const THandStart& Start = FStarts[static_cast<std::size_t>(FStart)];
    // The schedule on show is carried over into the new FShown. After NoteRun it stays valid as it
    // is; after ShowState it is replaced at once by ShowSequence.
    FShown = ShownHand(Start.From, std::move(FShown.Schedule));
    SetTitle(Start.From.Origin.EarlierTables ? "Своё расписание (прежние таблицы)" : "Своё расписание");
    ShowFigures();
}

// The one place where a sequence becomes the one shown. Chosen is a place in the new sequence, not
// in the one before it.
void THandForm::ShowSequence(const TSequence& Sequence, std::optional<TOperationAt> Chosen)
{
    FSequence = Sequence;
    FEvaluated = EvaluateSequence(FShown.Routes, FSequence);
    FShown.Schedule = FEvaluated.Schedule;
    // A drag remembers its box by machine and index, which may mean another work in the new
    // sequence.
    FDrag.reset();
    FSelected = Chosen;
    const bool AwayFromStart = FStart >= 0 && FSequence != FStarts[static_cast<std::size_t>(FStart)].Sequence;
    StartButton->setEnabled(AwayFromStart);
    StartItem->setEnabled(AwayFromStart);
    // The figures come before the note: SetNote copies the text of both labels into the picture's
    // accessible description.
    ShowFigures();
    ShowImage();
    RevealSelected();
    SetNote(FSelected ? OperationText(*FSelected) : "");
}

// Records the change from what is shown now to State. QUndoStack::push runs the step's redo at
// once, and that is what shows State, so callers must not show it themselves. What names the step.
void THandForm::PushState(const THandState& State, const std::string& What)
{
    FUndo->push(new THandStep(
        [this](const THandState& Shown) { ShowState(Shown); }, { FStart, FSequence, FSelected }, State, What));
}

void THandForm::ShowFigures()
{
    // Without a start there is no entry of FStarts to compare with, so the label tells how to get
    // one.
    if (FStart < 0) {
        FiguresLabel->setText("Откройте это окно из меню диаграммы: здесь появится расписание, которое можно менять.");
        return;
    }
    FiguresLabel->setText(QString::fromStdString(HandFigures(FEvaluated.BatchTime,
        FStarts[static_cast<std::size_t>(FStart)], BestKnown ? BestKnown(FShown.Routes) : std::nullopt)));
}

void THandForm::SetNote(const std::string& Text)
{
    NoteLabel->setText(QString::fromStdString(Text));
    // The picture says nothing to a screen reader; the figures and the note do.
    Image1->setAccessibleDescription(FiguresLabel->text() + (Text.empty() ? "" : ". " + NoteLabel->text())
        + ". Контекстное меню: клавиша меню или Shift+F10");
}

// Operation must be a place in FEvaluated's schedule. Parts and machines count from 0 inside and
// from 1 for the user: part 2 on machine 0 reads as part 3 on machine 1.
std::string THandForm::OperationText(TOperationAt Operation) const
{
    const TScheduledWork& Work
        = FEvaluated.Schedule
              .Machines[static_cast<std::size_t>(Operation.Machine)][static_cast<std::size_t>(Operation.Index)];
    std::string Text = "Выбрана деталь " + std::to_string(Work.Part + 1) + " на станке "
        + std::to_string(Operation.Machine + 1) + ": " + std::to_string(Work.Start) + "–" + std::to_string(Work.Finish);
    return Text + (FEvaluated.Critical(Operation.Machine, Operation.Index) ? ", критическая" : "");
}

// Collects the critical works to be marked and, if WithDrop, the marker of where the dragged box
// would land. The marker is worked out from FLayout, so ShowImage, which is just building FLayout,
// asks for none, and DrawPicture asks for it.
TColourChartOptions THandForm::ChartOptions(bool WithDrop) const
{
    TColourChartOptions Options;
    for (std::size_t M = 0; M < FEvaluated.Slack.size(); ++M)
        for (std::size_t I = 0; I < FEvaluated.Slack[M].size(); ++I)
            if (FEvaluated.Critical(static_cast<int>(M), static_cast<int>(I)))
                Options.Critical.push_back({ static_cast<int>(M), static_cast<int>(I) });
    if (WithDrop && FDrag && FDrag->Moving && FLayout)
        Options.Drop = HandDropAt(*FLayout, FDrag->Box, FDrag->PointerX).Marker;
    return Options;
}

// Needed whenever the schedule, the zoom or the picture's size changes, as FLayout is what the
// pointer is matched against. For a change of marks alone RedrawImage is enough.
void THandForm::ShowImage()
{
    FLayout = ScreenLayout(FEvaluated.Schedule, ChartOptions(false), TimeZoom()->ChartWidth(Image1->ClientWidth()),
        Image1->ClientHeight());
    RedrawImage();
}

// Reveal only moves the offset, so the redraw is done here, and only if something moved. After a
// ShowImage that can mean a second redraw.
void THandForm::RevealSelected()
{
    if (!FSelected || !FLayout)
        return;
    // The rings around the chosen box lie outside it.
    if (const TColourBox* Box = FindColourBox(*FLayout, *FSelected))
        if (TimeZoom()->Reveal(Box->Rect.Left - HandRings, Box->Rect.Right + HandRings, FLayout->Plot().Left))
            RedrawImage();
}

// From the picture's x to the chart's: with 200 pixels scrolled out to the left, x = 50 is 250 on
// the chart.
int THandForm::ChartX(int X) const
{
    return X + TimeZoom()->Offset(Image1->ClientWidth());
}

// Lays the chart out anew for the size and canvas given, without relying on FLayout's size.
void THandForm::DrawPicture(TCanvas& Canvas, int Width, int Height) const
{
    const TColourLayout Chart(FEvaluated.Schedule, ChartOptions(true), TimeZoom()->ChartWidth(Width), Height, Canvas);
    // Both ends are in chart pixels: pressed at 120 with the pointer now at 150, the outline
    // stands 30 pixels right of its box.
    std::optional<THandGhost> Ghost;
    // The box's outline follows the pointer along the row.
    if (FDrag && FDrag->Moving)
        Ghost = THandGhost{ FDrag->Box, FDrag->PointerX - FDrag->PressX };
    DrawScrolled(Canvas, Chart, TimeZoom()->Offset(Width), [&](TCanvas& Scrolled) {
        DrawColourChart(Scrolled, Chart);
        DrawHandMarks(Scrolled, Chart, FSelected, Ghost);
    });
}

std::optional<TChartWindow::TChartTip> THandForm::ChartTipAt(int X, int Y, int, int) const
{
    const TChartZoom& Zoom = *TimeZoom();
    // X goes in as the picture's own, since BoxAt adds the scroll offset itself; passing it
    // through ChartX would count the offset twice.
    return ColourTip(FLayout ? Zoom.BoxAt(*FLayout, X, Y) : nullptr, 0, Zoom.Offset(Image1->ClientWidth()));
}

// Does not scroll: a clicked box is already under the pointer, and SelectNext calls RevealSelected
// itself.
void THandForm::Select(std::optional<TOperationAt> Operation)
{
    FSelected = Operation;
    SetNote(Operation ? OperationText(*Operation) : "");
    RedrawImage();
}

// Moves the work at From to before or after the one at To on the same machine. Returns true only
// if the sequence changed; a refused or idle move just drops the drag and redraws, and a refusal
// is also explained in the note.
bool THandForm::MoveOperation(int Machine, int From, int To, bool After)
{
    const TSequenceEdit Edit = MoveWork(FShown.Routes, FSequence, Machine, From, To, After);
    if (!Edit.Refusal.empty()) {
        // The box stays where it was; the picture loses the drag.
        FDrag.reset();
        RedrawImage();
        SetNote("Так нельзя: " + Edit.Refusal);
        return false;
    }
    if (Edit.Sequence == FSequence) {
        FDrag.reset();
        RedrawImage();
        return false;
    }
    // Read before PushState, which replaces FSequence; afterwards From may hold another part.
    const int Part = FSequence.Machines[static_cast<std::size_t>(Machine)][static_cast<std::size_t>(From)];
    PushState({ FStart, Edit.Sequence, TOperationAt{ Machine, PlaceAfterMove(From, To, After) } },
        "перенос детали " + std::to_string(Part + 1) + " на станке " + std::to_string(Machine + 1));
    return true;
}

// Steps through the works machine by machine. With two works on each of two machines, Tab goes
// from the second work of the first machine to the first work of the second. Past either end the
// selection is cleared and false returned, so that the key goes on to move the focus and Tab is
// not trapped in the chart.
bool THandForm::SelectNext(bool Backwards)
{
    std::vector<TOperationAt> Order;
    for (std::size_t M = 0; M < FSequence.Machines.size(); ++M)
        for (std::size_t I = 0; I < FSequence.Machines[M].size(); ++I)
            Order.push_back({ static_cast<int>(M), static_cast<int>(I) });
    if (Order.empty())
        return false;
    auto Here = FSelected ? std::find(Order.begin(), Order.end(), *FSelected) : Order.end();
    if (Here == Order.end()) {
        Select(Backwards ? Order.back() : Order.front());
        RevealSelected();
        return true;
    }
    // Here points at an element by now, so std::next and std::prev stay within the list.
    if (Backwards ? Here == Order.begin() : std::next(Here) == Order.end()) {
        Select(std::nullopt);
        return false;
    }
    Select(Backwards ? *std::prev(Here) : *std::next(Here));
    RevealSelected();
    return true;
}

// Returns true when the key is used up; otherwise eventFilter passes it on.
bool THandForm::HandleKey(QKeyEvent* Key)
{
    // Arrows can arrive with the keypad modifier set, which would make the exact comparisons below
    // fail.
    const auto Mods = Key->modifiers() & ~Qt::KeypadModifier;
    if (Key->key() == Qt::Key_Tab && Mods == Qt::NoModifier)
        return SelectNext(false);
    // Shift+Tab usually arrives as Key_Backtab, but may also come as Tab with Shift.
    if (Key->key() == Qt::Key_Backtab || (Key->key() == Qt::Key_Tab && Mods == Qt::ShiftModifier))
        return SelectNext(true);
    if (Key->key() == Qt::Key_Escape && FDrag) {
        EndDrag();
        return true;
    }
    if ((Key->key() == Qt::Key_Left || Key->key() == Qt::Key_Right) && Mods == Qt::ControlModifier) {
        if (!FSelected) {
            SetNote("Сначала выберите работу: щелчком или клавишей Tab");
            return true;
        }
        const int Count = static_cast<int>(FSequence.Machines[static_cast<std::size_t>(FSelected->Machine)].size());
        const bool Right = Key->key() == Qt::Key_Right;
        // Moving right puts the work after its neighbour, moving left before it. Of three works,
        // the last one moved right gives To = 3, which is out of range: nothing moves, yet the key
        // still counts as used.
        const int To = FSelected->Index + (Right ? 1 : -1);
        if (To >= 0 && To < Count)
            MoveOperation(FSelected->Machine, FSelected->Index, To, Right);
        return true;
    }
    return false;
}

// Gives the drag up without moving anything; the work stays chosen.
void THandForm::EndDrag()
{
    if (!FDrag)
        return;
    FDrag.reset();
    RedrawImage();
}

// A press chooses the box and prepares a drag, moves turn it into a real one, and the release
// carries it out. A press on no box clears the selection.
void THandForm::HandleMouse(QEvent* Event)
{
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    const QPoint At = Mouse->position().toPoint();
    // Along the row the drag goes by the chart's own x, so that a scroll on the way keeps it where it is.
    const int X = ChartX(At.x());
    if (Event->type() == QEvent::MouseButtonPress && Mouse->button() == Qt::LeftButton) {
        const TColourBox* Box = FLayout ? TimeZoom()->BoxAt(*FLayout, At.x(), At.y()) : nullptr;
        if (!Box) {
            Select(std::nullopt);
            return;
        }
        FDrag = TDrag{ { Box->Machine, Box->Index }, X, X, false };
        Select(FDrag->Box);
    } else if (Event->type() == QEvent::MouseMove && FDrag && !(Mouse->buttons() & Qt::LeftButton)) {
        // The button was let go where the window never heard of it.
        EndDrag();
    } else if (Event->type() == QEvent::MouseMove && FDrag) {
        FDrag->PointerX = X;
        // With a drag distance of 10, a press at 100 stays a click up to 109 and becomes a drag at
        // 110. It then remains one even if the pointer comes back.
        FDrag->Moving = FDrag->Moving || std::abs(X - FDrag->PressX) >= QApplication::startDragDistance();
        if (FDrag->Moving)
            RedrawImage();
    } else if (Event->type() == QEvent::MouseButtonRelease && Mouse->button() == Qt::LeftButton && FDrag) {
        // Copied and cleared before the move, so that the redraws that follow no longer show the
        // outline or the drop marker.
        const TDrag Drag = *FDrag;
        FDrag.reset();
        const THandDrop Drop = FLayout ? HandDropAt(*FLayout, Drag.Box, X) : THandDrop{};
        if (Drag.Moving && !Drop.Same)
            MoveOperation(Drag.Box.Machine, Drag.Box.Index, Drop.To, Drop.After);
        else
            RedrawImage();
    }
}

bool THandForm::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == Image1) {
        switch (Event->type()) {
        case QEvent::Resize:
            ShowImage();
            break;
        case QEvent::FocusOut:
            EndDrag();
            break;
        case QEvent::KeyPress:
            // The key is kept from the base class only if Guard reports success and HandleKey used
            // it.
            if (bool Done = false;
                Application->Guard([&] { Done = HandleKey(static_cast<QKeyEvent*>(Event)); }) && Done)
                return true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // The event goes on to the base class afterwards, whatever HandleMouse did with it.
            Application->Guard([&] { HandleMouse(Event); });
            break;
        default:
            break;
        }
    }
    return TChartWindow::eventFilter(Watched, Event);
}

void THandForm::SaveSequence()
{
    if (StepCount(FShown.Routes) == 0)
        return;
    const std::string Asked = AskSaveSequenceFile();
    if (Asked.empty())
        return;
    const std::string Path = WithSequenceExtension(Asked);
    // Remembered before writing, so the next dialog starts there even if this save fails.
    FSequenceFolder = SequenceFolderOf(Path);
    if (!ReplaceChosenFile(Path, SequenceText(FSequence)))
        Application->MessageBox(
            "Не удалось сохранить последовательность в файл " + Path, Application->Title(), MB_OK | MB_ICONWARNING);
}

// Reads a sequence for the routes on show and makes it an undoable step from the same start, so
// that returning to the start still leads to the original order. A file that cannot be read or is
// refused changes nothing but the remembered folder.
void THandForm::OpenSequence()
{
    if (StepCount(FShown.Routes) == 0)
        return;
    const std::string Path = AskOpenSequenceFile();
    if (Path.empty())
        return;
    FSequenceFolder = SequenceFolderOf(Path);
    const std::optional<TSequenceRead> Read = ReadSequenceFile(FShown.Routes, Path);
    if (!Read) {
        Application->MessageBox("Не удалось открыть файл " + Path, Application->Title(), MB_OK | MB_ICONWARNING);
        return;
    }
    std::string Refusal = Read->Refusal;
    // A file that reads well may still hold an order that cannot be carried out, which only
    // evaluating it tells.
    if (Refusal.empty())
        Refusal = EvaluateSequence(FShown.Routes, Read->Sequence).Refusal;
    if (!Refusal.empty()) {
        Application->MessageBox(
            "Файл «" + Path + "» не открыт: " + Refusal, Application->Title(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (Read->Sequence != FSequence)
        PushState({ FStart, Read->Sequence, std::nullopt }, "последовательность из файла");
}

// Taken from FEvaluated each time it is called, so a document printed after an edit lists the
// works critical at that moment.
std::string THandForm::CriticalText() const
{
    std::string Text = "Критические операции:";
    for (const std::string& Line : CriticalWorkLines(FEvaluated))
        Text += "\n" + Line;
    return Text;
}
