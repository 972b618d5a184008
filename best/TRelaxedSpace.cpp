/*
 * Models a shop as one start variable per step, tied by route precedences and a resource per
 * machine. The constructor posts no branching: the base class's slave adds it for each restart
 * through SearchWhole or Relax, so the master stays free to serve either kind. Starts then reads
 * the schedule back.
 */
#include "TRelaxedSpace.h"

TRelaxedSpace::TRelaxedSpace(const TShopSteps& Steps, TRestartPlans& Plans, int Lower, int Upper)
    : TPlannedSpace(Plans)
    , FStart(*this, static_cast<int>(Steps.Steps.size()), 0, Upper)
    , FMakespan(*this, Lower, Upper)
    , FSteps(&Steps)
{
    using namespace Gecode;
    const auto& Row = Steps.Steps;
    // Each step starts after the one before it on its route ends; the batch time ends after every route's last.
    for (size_t I = 0; I < Row.size(); ++I) {
        IntVar Next = Steps.LastOfRoute(I) ? FMakespan : FStart[static_cast<int>(I + 1)];
        Precede(FStart[static_cast<int>(I)], Row[I].Time, Next);
    }
    PostMachines(FStart, Steps, IPL_DEF);
}

TRelaxedSpace::TRelaxedSpace(TRelaxedSpace& Other)
    : TPlannedSpace(Other)
    , FSteps(Other.FSteps)
{
    // Every variable must be updated here, or the copy would still refer to the old space's
    // variables.
    FStart.update(*this, Other.FStart);
    FMakespan.update(*this, Other.FMakespan);
}

Gecode::Space* TRelaxedSpace::copy()
{
    return new TRelaxedSpace(*this);
}

void TRelaxedSpace::SearchWhole()
{
    using namespace Gecode;
    branch(*this, FStart, INT_VAR_MIN_MIN(), INT_VAL_MIN());
    // Comes after the starts, so the minimum is already pushed up by the routes' ends: ends at 40
    // and 55 give 55, unless Lower is higher.
    assign(*this, FMakespan, INT_ASSIGN_MIN());
}

void TRelaxedSpace::Relax(const TNeighbourhood& Near)
{
    using namespace Gecode;
    const auto& Row = FSteps->Steps;
    for (int I = 0; I < FStart.size(); ++I)
        dom(*this, FStart[I], Near.Earliest[static_cast<size_t>(I)], Near.Latest[static_cast<size_t>(I)]);
    for (const auto& [A, B] : Near.Kept)
        Precede(FStart[A], Row[static_cast<size_t>(A)].Time, FStart[B]);
    IntVarArgs Free;
    for (size_t I = 0; I < Near.Free.size(); ++I)
        if (Near.Free[I])
            Free << FStart[static_cast<int>(I)];
    branch(*this, Free, INT_VAR_MIN_MIN(), INT_VAL_MIN());
    assign(*this, FMakespan, INT_ASSIGN_MIN());
}

// With First at 5 or later and Time 3, Then starts at 8 or later; Time 0 lets both start together.
void TRelaxedSpace::Precede(Gecode::IntVar First, int Time, Gecode::IntVar Then)
{
    // Then - First >= Time
    Gecode::linear(*this, Gecode::IntArgs({ 1, -1 }), Gecode::IntVarArgs({ Then, First }), Gecode::IRT_GQ, Time);
}

std::vector<int> TRelaxedSpace::Starts() const
{
    std::vector<int> Values;
    // Relax branches only on the free steps, so a kept step may still have a range here, on which
    // val() would throw.
    for (int I = 0; I < FStart.size(); ++I)
        Values.push_back(FStart[I].min());
    return Values;
}
