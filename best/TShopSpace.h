#pragma once

// The constraint model of a shop that the search goes through to the proof, one within the tables' ten parts and
// ten machines: which schedules exist, and in what order the search tries them. Running the search, keeping the
// best schedule and deciding when to stop are the search's (see BestSearch.h); a larger shop has a model of its
// own (see TRelaxedSpace.h).

#include "TShopSteps.h"

#include <gecode/int.hh>

#include <utility>
#include <vector>

// Every pair of steps of different parts on the same machine, whose order the model decides. Two steps of one
// part on the same machine need no decision: the route orders them.
struct TMachinePairs {
    std::vector<std::pair<int, int>> Pairs;

    explicit TMachinePairs(const TShopSteps& Steps);

    // The order of every pair when the steps start at Starts: 0 when the pair's first step goes first.
    std::vector<int> OrdersOf(const TShopSteps& Steps, const std::vector<int>& Starts) const;
};

// A start per step, the routes as precedences, each machine a unary resource, the batch time, and a Boolean
// per pair of steps on a machine telling which goes first. The search decides the Booleans, the pairs that
// failed most often first, each in the order Guide gives, and then puts every step at its earliest start.
class TShopSpace : public Gecode::Space {
public:
    // The schedules of Steps whose batch time lies between Lower and Upper. Steps, Pairs and Guide must outlive
    // every copy of the space; the search may change Guide between restarts.
    TShopSpace(
        const TShopSteps& Steps, const TMachinePairs& Pairs, const std::vector<int>& Guide, int Lower, int Upper);
    TShopSpace(TShopSpace& Other);
    Gecode::Space* copy() override;

    // The batch time, which branch and bound makes shorter with every schedule found.
    Gecode::IntVar cost() const { return FMakespan; }
    void constrain(const Gecode::Space& Best) override;

    // No schedule left in the space is shorter.
    int LowerBound() const { return FMakespan.min(); }
    // Every step's start, once the space is solved.
    std::vector<int> Starts() const;

private:
    Gecode::IntVarArray FStart;
    Gecode::IntVar FMakespan;
    Gecode::BoolVarArray FOrder;
    const TMachinePairs* FPairs;
    const std::vector<int>* FGuide;

    static double PairMerit(const Gecode::Space& Home, Gecode::BoolVar X, int K);
    static int GuidedOrder(const Gecode::Space& Home, Gecode::BoolVar X, int K);
};
