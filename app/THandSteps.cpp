/*
 * Builds the texts and the undo step of the hand-made schedule. HandFigures joins the status line
 * from left to right, and Compared adds each reference value with its signed difference.
 */
#include "THandSteps.h"

namespace {

std::string Signed(int Value)
{
    // Widened to long long before negating, since the negation of the smallest int does not fit an
    // int.
    if (Value < 0)
        return "−" + std::to_string(-static_cast<long long>(Value));
    // Zero gets no sign.
    return (Value > 0 ? "+" : "") + std::to_string(Value);
}

std::string Compared(const std::string& Name, int Other, int BatchTime)
{
    // The sign is seen from the schedule shown: 10 against 7 gives "+3", so a plus means it takes
    // longer than the reference.
    return " · " + Name + ": " + std::to_string(Other) + ", разница: " + Signed(BatchTime - Other);
}

} // namespace

// QUndoStack::push calls redo at once, so pushing the step is what first shows After.
THandStep::THandStep(TShow Show, THandState Before, THandState After, const std::string& What)
    : QUndoCommand(QString::fromStdString(What))
    , FShow(std::move(Show))
    , FBefore(std::move(Before))
    , FAfter(std::move(After))
{ }

std::string HandFigures(int BatchTime, const THandStart& Start, std::optional<int> BestKnown)
{
    std::string Text = "Время обработки партии: " + std::to_string(BatchTime)
        + " · нижняя граница: " + std::to_string(Start.LowerBound);
    Text += Compared("начало (" + StartedFromText(Start.From.Origin) + ")", Start.BatchTime, BatchTime);
    if (BestKnown)
        Text += Compared("лучшее", *BestKnown, BatchTime);
    Text += Compared("Алгоритм 5", Start.DispatchBatchTime, BatchTime);
    if (Start.From.Origin.EarlierTables)
        Text += " · для прежних таблиц";
    return Text;
}
