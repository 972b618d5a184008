#pragma once

// The constraint model that decides the order of every pair of steps on a machine: the model of a shop within the
// tables' ten parts and ten machines, which the search goes through to the proof, and of a larger one with few
// enough pairs, which it searches mostly in neighbourhoods. Which schedules exist, and in what order the search
// tries them; running the search, keeping the best schedule and deciding when to stop are the search's (see
// BestSearch.h); a shop with more pairs has a model of its own (see TRelaxedSpace.h).

#include "TRestartPlan.h"
#include "TShopSteps.h"

#include <gecode/int.hh>

#include <utility>
#include <vector>

// A start per step, the routes as precedences, the batch time, and a Boolean per pair of steps on a machine
// telling which goes first; each machine a unary resource from the start, or once the search sets out to prove
// (see TRestartPlan::TSettings::ProofFrom). The search decides the Booleans, the pairs that failed most often
// first, each in the order the guide gives, and then puts every step at its earliest start. A neighbourhood keeps
// the order of every pair whose two steps it does not free, as the guide gives it; one that may go sideways asks
// for a critical arc turned around.
class TShopSpace : public TPlannedSpace {
public:
    // The schedules of Steps whose batch time lies between Lower and Upper, the pairs tried in the order of the
    // plan's guide. Steps, Pairs and Plans must outlive every copy of the space.
    TShopSpace(const TShopSteps& Steps, const TMachinePairs& Pairs, TRestartPlans& Plans, int Lower, int Upper);
    TShopSpace(TShopSpace& Other);
    Gecode::Space* copy() override;

    Gecode::IntVar Makespan() const override { return FMakespan; }
    // Every step's start, once the space is solved.
    std::vector<int> Starts() const override;

protected:
    void SearchWhole() override { }
    void Relax(const TNeighbourhood& Near) override;
    void BeginProof() override;

private:
    Gecode::IntVarArray FStart;
    Gecode::IntVar FMakespan;
    Gecode::BoolVarArray FOrder;
    const TShopSteps* FSteps;
    const TMachinePairs* FPairs;

    void TurnAnArc(const std::vector<std::pair<int, int>>& Turns);
    static double PairMerit(const Gecode::Space& Home, Gecode::BoolVar X, int K);
    static int GuidedOrder(const Gecode::Space& Home, Gecode::BoolVar X, int K);
};
