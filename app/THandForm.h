#pragma once

// The window "Своё расписание": a schedule shaped by hand. The user drags a box along its machine's row to put it
// before or after another box of that machine, or picks it by click or Tab and moves it with Ctrl+Left and
// Ctrl+Right; every move is recomputed at once as the semi-active schedule of the new order, and a move that would
// make the machines wait on each other in a circle is refused. The critical operations are outlined; a status line
// tells the batch time beside the lower bound and its differences to the start, the best known and Алгоритм 5's
// run. Moves, opened files, new starts and the way back to the start are undone and redone through a QUndoStack;
// the order is saved to and opened from a sequence file. It keeps its own copy of the routes and never changes
// the run or the other windows. The chart zooms in time (see TChartZoom); drags and moves work at every zoom, and a
// box chosen by the keys or moved is scrolled into view.

#include "HandDrop.h"
#include "ShownSchedule.h"
#include "TChartWindow.h"
#include "THandSteps.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QPushButton;
class QUndoStack;

class THandForm : public TChartWindow {
public:
    THandForm();
    ~THandForm() override;
    std::string ClassName() const override { return "THandForm"; }

    QPushButton* UndoButton;
    QPushButton* RedoButton;
    // "К началу", and the menu's item of the same name: back to the schedule started from, in one step to undo.
    QPushButton* StartButton;
    QAction* StartItem;
    // The figures: batch time, lower bound, and the differences to the start, the best known and Алгоритм 5.
    QLabel* FiguresLabel;
    // What the last step did or why it was refused, or which box is chosen.
    QLabel* NoteLabel;
    QAction* SaveSequenceItem;
    QAction* OpenSequenceItem;

    // Starts from Start, a schedule another window shows, beside Алгоритм 5's batch time on the same tables. A new
    // start is one more step to undo: what the window held comes back with its own steps. Returns false, with a box
    // saying why and the window as it was, when Start is not a schedule of its routes.
    bool StartFrom(const TShownSchedule& Start, int DispatchBatchTime);
    // Back to the schedule started from, as one step to undo; nothing when already there.
    void BackToStart();
    // The schedule shown, made by hand from the start's origin, of earlier tables when the start's tables are.
    const TShownSchedule& Shown() const { return FShown; }
    const TScheduleOrigin& Origin() const { return FShown.Origin; }
    // A run on Routes has ended with DispatchBatchTime: every start on the same tables is compared with that run
    // from then on; a start on other tables keeps its own and is of the earlier tables from then on.
    void NoteRun(const TShopRoutes& Routes, int DispatchBatchTime);
    // The best batch time known for Routes, when a search has found one; asked whenever the figures change.
    std::function<std::optional<int>(const TShopRoutes& Routes)> BestKnown;
    // Tells the figures again, e.g. once a search has found a better best.
    void ShowFigures();

    const TShopRoutes& Routes() const { return FShown.Routes; }
    const TSequence& Sequence() const { return FSequence; }
    const TSequenceSchedule& Evaluated() const { return FEvaluated; }
    std::optional<TOperationAt> Selected() const { return FSelected; }
    QUndoStack* UndoStack() const { return FUndo; }
    // The layout of the picture shown, for finding the box under the pointer: laid out at the zoomed width, its x
    // the chart's own (the picture's x plus the zoom's offset).
    const TColourLayout& Layout() const { return *FLayout; }

    // Chooses a box (none with nullopt) as a click or Tab does.
    void Select(std::optional<TOperationAt> Operation);
    // Moves the From-th work of Machine before (after, with After) its To-th work, as a drop does; a refusal is
    // told in the note and changes nothing. Returns whether the order changed.
    bool MoveOperation(int Machine, int From, int To, bool After);

    // Ask for the sequence file to save to and to open; dialogs in SequenceFolder() unless replaced (tests answer
    // them themselves). An empty name: the user cancelled.
    std::function<std::string()> AskSaveSequenceFile;
    std::function<std::string()> AskOpenSequenceFile;
    // The folder of the sequence file saved or opened last, "" before any.
    const std::string& SequenceFolder() const { return FSequenceFolder; }
    // Writes the order to the file the user picks, ".seq" added to a name without an extension; a failure is
    // told in a box.
    void SaveSequence();
    // Reads an order from the file the user picks and shows it as one more step to undo; a file that is no
    // sequence of these routes, or whose orders wait in a circle, is refused in a box naming why, and the
    // schedule stays.
    void OpenSequence();

    // The chart of the schedule with its critical operations, the chosen box and, while dragging, the drop bar.
    void DrawPicture(TCanvas& Canvas, int Width, int Height) const override;

protected:
    std::optional<TChartTip> ChartTipAt(int X, int Y, int Width, int Height) const override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TDrag {
        TOperationAt Box;
        int PressX = 0;
        int PointerX = 0;
        bool Moving = false; // the pointer has gone far enough to be a drag, not a click
    };

    // Shows State, whose sequence has a schedule; the undo stack's steps call it.
    void ShowState(const THandState& State);
    // Shows what the start shown is: its tables, whether they are earlier ones, and the figures.
    void ShowStart();
    void ShowSequence(const TSequence& Sequence, std::optional<TOperationAt> Chosen);
    void PushState(const THandState& State, const std::string& What);
    // A drag whose button release never came (a box, a change of focus) ends without a move.
    void EndDrag();
    void ShowImage();
    // Scrolls the chosen box into view.
    void RevealSelected();
    // The chart's x under x = X of the picture.
    int ChartX(int X) const;
    TColourChartOptions ChartOptions(bool WithDrop) const;
    void SetNote(const std::string& Text);
    std::string OperationText(TOperationAt Operation) const;
    // Tab and Shift+Tab; false when the step leaves the boxes, so the focus may move on.
    bool SelectNext(bool Backwards);
    bool HandleKey(QKeyEvent* Key);
    void HandleMouse(QEvent* Event);
    // The critical works, for the printed document.
    std::string CriticalText() const;

    // The schedule shown, with the start's routes and origin; its schedule is FEvaluated's.
    TShownSchedule FShown;
    TSequence FSequence;
    TSequenceSchedule FEvaluated;
    std::optional<TOperationAt> FSelected;
    std::optional<TDrag> FDrag;
    std::optional<TColourLayout> FLayout;
    // Every schedule started from, so that undo can go back to any; FStart is the one shown, -1 before the first.
    std::vector<THandStart> FStarts;
    int FStart = -1;
    std::string FSequenceFolder;
    QUndoStack* FUndo;
};
