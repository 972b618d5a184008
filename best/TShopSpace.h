#pragma once

// The constraint model of a shop's routes: which schedules exist, and in what order the search tries them.
// Running the search, keeping the best schedule and deciding when to stop are the search's (see BestSearch.h).

#include "TSchedule.h"

#include <gecode/int.hh>

#include <utility>
#include <vector>

// The routes as the model sees them: every step in one row, route by route, and every pair of steps of
// different parts on the same machine, whose order the search decides. Two steps of one part on the same
// machine need no decision: the route orders them.
struct TShopSteps {
    struct TStep {
        int Part = 0;
        int Machine = 0;
        int Time = 0;
    };
    std::vector<TStep> Steps;
    std::vector<std::pair<int, int>> Pairs;
    int Parts = 0;
    int Machines = 0;

    explicit TShopSteps(const TShopRoutes& Routes);

    // The order of every pair when the steps start at Starts: 0 when the pair's first step goes first.
    std::vector<int> OrdersOf(const std::vector<int>& Starts) const;
    // The schedule of the steps started at Starts.
    TSchedule ScheduleAt(const std::vector<int>& Starts) const;
    // Every step's start in a schedule of these routes.
    std::vector<int> StartsOf(const TSchedule& Schedule) const;
};

// A start per step, the routes as precedences, each machine a unary resource, the batch time, and a Boolean
// per pair of steps on a machine telling which goes first. The search decides the Booleans, the pairs that
// failed most often first, each in the order Guide gives, and then puts every step at its earliest start.
class TShopSpace : public Gecode::Space {
public:
    // The schedules of Steps whose batch time lies between Lower and Upper. Steps and Guide must outlive every
    // copy of the space; the search may change Guide between restarts.
    TShopSpace(const TShopSteps& Steps, const std::vector<int>& Guide, int Lower, int Upper);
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
    const TShopSteps* FSteps;
    const std::vector<int>* FGuide;

    static double PairMerit(const Gecode::Space& Home, Gecode::BoolVar X, int K);
    static int GuidedOrder(const Gecode::Space& Home, Gecode::BoolVar X, int K);
};
