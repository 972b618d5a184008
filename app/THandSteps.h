#pragma once

// The history of "Своё расписание": the schedules it was started from, and the one undo step that takes the window
// from one state to another, be it a move, an opened file, a new start or the way back to the start. Showing a
// state is the window's.

#include "ShownSchedule.h"
#include "TColourLayout.h"
#include "TSequence.h"

#include <QUndoCommand>

#include <functional>
#include <optional>
#include <string>

// A schedule the window was started from, with the tables it belongs to and what it is compared with.
struct THandStart {
    // The schedule as the other window showed it, with its routes and its origin. The origin also says whether the
    // main window holds other tables: set from the start, or by a later run on other tables.
    TShownSchedule From;
    // Its order, and the batch time of that order as the window computes every order's.
    TSequence Sequence;
    int BatchTime = 1;
    // Алгоритм 5's batch time on these tables, kept up to date by every later run on them.
    int DispatchBatchTime = 1;
    int LowerBound = 0;
};

// What the window shows: which start, the order reached from it, and the box chosen.
struct THandState {
    int Start = -1;
    TSequence Sequence;
    std::optional<TOperationAt> Chosen;
};

// One step of the user's, undone and redone by showing the state before or after it.
class THandStep : public QUndoCommand {
public:
    using TShow = std::function<void(const THandState&)>;

    THandStep(TShow Show, THandState Before, THandState After, const std::string& What);

    void redo() override { FShow(FAfter); }
    void undo() override { FShow(FBefore); }

private:
    TShow FShow;
    THandState FBefore;
    THandState FAfter;
};

// The status line of a schedule with BatchTime made by hand from Start, beside the best batch time known for its
// tables: "Время обработки партии: 10 · нижняя граница: 7 · начало (от правила SPT): 7, разница: +3 · лучшее: 9,
// разница: +1 · Алгоритм 5: 7, разница: +3", followed by " · для прежних таблиц" when the tables are earlier ones.
std::string HandFigures(int BatchTime, const THandStart& Start, std::optional<int> BestKnown);
