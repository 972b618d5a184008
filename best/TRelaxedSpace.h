#pragma once

// The constraint model of the largest shops' schedules, searched neighbourhood by neighbourhood: each neighbourhood
// keeps most of the best schedule's machine orders and looks for a shorter schedule among the few steps it sets
// free (see TNeighbourhoods.h). It holds no Boolean per pair of steps, so it stays small and quick to copy however
// many steps share a machine. Choosing the neighbourhoods and running the search are the search's (see
// BestSearch.h).

#include "TRestartPlan.h"

#include <gecode/int.hh>

#include <vector>

// A start per step, the routes as precedences, each machine a unary resource and the batch time.
class TRelaxedSpace : public TPlannedSpace {
public:
    // The schedules of Steps whose batch time lies between Lower and Upper. Steps and Plans must outlive every copy
    // of the space.
    TRelaxedSpace(const TShopSteps& Steps, TRestartPlans& Plans, int Lower, int Upper);
    TRelaxedSpace(TRelaxedSpace& Other);
    Gecode::Space* copy() override;

    Gecode::IntVar Makespan() const override { return FMakespan; }
    // Every step's earliest start: the schedule, once the space is solved.
    std::vector<int> Starts() const override;

protected:
    // The step that can start first at its earliest start, or else later.
    void SearchWhole() override;
    // Leaves only the schedules of Near, and searches them: the free step that can start first at its earliest
    // start, or else later; every other step then at its earliest start, which is where it best goes, since it
    // keeps its order with the other kept steps and the machine puts it before or after each free one.
    void Relax(const TNeighbourhood& Near) override;

private:
    // Then starts no sooner than Time after First starts.
    void Precede(Gecode::IntVar First, int Time, Gecode::IntVar Then);

    Gecode::IntVarArray FStart;
    Gecode::IntVar FMakespan;
    const TShopSteps* FSteps;
};
