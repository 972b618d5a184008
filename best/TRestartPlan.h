#pragma once

// What each restart of the search does, and for how long. Gecode's restart engine runs the search in restarts,
// each ended by a number of failures; before each, it asks the model's master space how the last one ended and
// the new slave space what to search. A restart either searches the whole shop (complete: when it runs out of
// schedules, nothing shorter is left) or one neighbourhood of the best schedule so far (see TNeighbourhoods.h),
// which finds shorter schedules soon but proves nothing. The plan chooses between them, sizes their failure
// limits and learns from their outcomes; it follows the best schedule its restarts have found. A search on
// several threads runs several restart engines side by side (a portfolio), each with a plan of its own. The spaces
// that follow a plan derive from TPlannedSpace.

#include "TNeighbourhoods.h"

#include <gecode/int.hh>
#include <gecode/search.hh>

#include <chrono>
#include <limits>
#include <memory>
#include <vector>

class TRestartPlan {
public:
    struct TSettings {
        // The failure limits of the complete restarts: FirstComplete, then growing by CompleteGrowth each time.
        unsigned long FirstComplete = 100;
        double CompleteGrowth = 1.3;
        // How much time the neighbourhoods get for every second of the complete restarts; 0: none, every restart
        // is complete.
        double NeighbourhoodShare = 0;
        // A neighbourhood's failure limit per step it frees, at least one failure.
        double FailuresPerFreeStep = 1;
        // The complete restarts' failure limit from which the search sets out to prove rather than to find: once
        // restarts that long find nothing, the model reasons about each machine as a whole (dear per node, but
        // it rules out far more), the complete restarts decide first the pairs that leave least room, and the
        // neighbourhoods' share shrinks as the square root of ProofFrom over the complete restarts' limit. 0: the
        // model reasons about the machines from the start, and the search never changes its ways.
        unsigned long ProofFrom = 0;
        // How the complete restarts' limits grow once the search sets out to prove.
        double ProofGrowth = 1.3;
        // After so many neighbourhoods in a row without a shorter schedule, the next may end with one as long as
        // the best that turns one of its critical arcs around, and the search goes on from there: a way out of a
        // schedule that no small change makes shorter. 0: never; only a model that asks Sideways() in Relax may
        // set it.
        unsigned long SidewaysAfter = 0;
    };

    // Steps, Pairs and Neighbourhoods must outlive the plan. Pairs: the pairs of steps on a machine whose order the
    // model decides, if it does. Neighbourhoods: none when every restart is complete.
    TRestartPlan(const TShopSteps& Steps, const TMachinePairs* Pairs, TNeighbourhoods* Neighbourhoods,
        const TSettings& Settings);

    // The schedule whose steps start at Starts is the best so far: the neighbourhoods keep its orders and the
    // search tries them first.
    void Centre(const std::vector<int>& Starts);
    // Per pair of Pairs, its order in the best schedule so far: 0 when the pair's first step goes first.
    const std::vector<int>& Guide() const { return FGuide; }

    // How the last restart ended: with so many schedules found and failures. The next restart is then chosen.
    void Ended(unsigned long Solutions, unsigned long Failures);
    // Whether the last restart searched the whole shop, so that what it learnt holds for every later one; while
    // a restart runs, whether it does.
    bool LastComplete() const { return FLastComplete; }
    // Whether the model reasons about each machine as a whole from the start.
    bool MachinesFromStart() const { return FSettings.ProofFrom == 0; }
    // Whether the search has set out to prove (see TSettings::ProofFrom).
    bool Proving() const { return FSettings.ProofFrom > 0 && CompleteLimit() >= FSettings.ProofFrom; }
    // Whether the next restart searches the whole shop; otherwise Draw gives its neighbourhood.
    bool NextComplete() const { return FNextComplete; }
    // The neighbourhood of the next restart, of schedules that end by End (or by Best - 1, unless the next may go
    // sideways); the restart then begins.
    const TNeighbourhood& Draw(int End, int Best);
    // Whether the search may ever keep a schedule as long as the best (see TSettings::SidewaysAfter).
    bool MayGoSideways() const { return FSettings.SidewaysAfter > 0; }
    // Whether the neighbourhood under way may end with a schedule as long as the best, which turns one of the
    // centre's critical arcs around.
    bool Sideways() const { return FSideways; }
    // The next restart begins with the whole shop.
    void BeginComplete();
    // The failure limit of the next restart.
    unsigned long Limit() const;
    // The failure limit of the next complete restart.
    unsigned long CompleteLimit() const;

private:
    const TShopSteps& FSteps;
    const TMachinePairs* FPairs;
    TNeighbourhoods* FNeighbourhoods;
    TSettings FSettings;
    std::vector<int> FGuide;
    double FCompleteGrowth = 1; // so far, as a factor of FirstComplete
    bool FNextComplete = true;
    bool FLastComplete = true;
    unsigned long FLimitUsed = 0; // the failure limit of the last restart
    // The time each kind of restart has taken, and when the last began.
    double FCompleteSeconds = 0;
    double FNeighbourhoodSeconds = 0;
    std::chrono::steady_clock::time_point FBegun;
    TNeighbourhood FNear;
    unsigned long FStale = 0; // neighbourhoods in a row without a shorter schedule
    bool FSideways = false;
};

// Gives Gecode's restart engine the plan's failure limits. The engine asks only after a restart that found
// nothing; after one that found a schedule, the limit the plan last gave holds for the next restart too, whichever
// kind the plan draws (skipping such restarts until the engine asks again changed nothing measurable).
class TPlanCutoff : public Gecode::Search::Cutoff {
public:
    explicit TPlanCutoff(const TRestartPlan& Plan)
        : FPlan(Plan)
    { }
    unsigned long operator()() const override { return FPlan.Limit(); }
    unsigned long operator++() override { return FPlan.Limit(); }

private:
    const TRestartPlan& FPlan;
};

// The plans of a search, one per restart engine.
using TRestartPlans = std::vector<std::unique_ptr<TRestartPlan>>;

// A model searched by restarts that follow a plan: the master learns how each restart ended and keeps only the
// schedules shorter than the best so far; each slave searches what the plan gives it. In a portfolio, each engine
// follows the plan of its own number.
class TPlannedSpace : public Gecode::Space {
public:
    // Plans must outlive every copy of the space; the space follows the first until a portfolio says otherwise.
    explicit TPlannedSpace(TRestartPlans& Plans)
        : FPlans(&Plans)
        , FPlan(Plans.front().get())
    { }
    TPlannedSpace(TPlannedSpace& Other)
        : Space(Other)
        , FPlans(Other.FPlans)
        , FPlan(Other.FPlan)
        , FProofBegun(Other.FProofBegun)
        , FBest(Other.FBest)
    { }

    // The batch time.
    virtual Gecode::IntVar Makespan() const = 0;
    // Every step's start, once the space is solved.
    virtual std::vector<int> Starts() const = 0;
    // No schedule left in the space is shorter.
    int LowerBound() const { return Makespan().min(); }
    // The latest batch time the space still allows.
    int UpperBound() const { return Makespan().max(); }
    Gecode::IntVar cost() const { return Makespan(); }
    void constrain(const Gecode::Space& Best) override;
    bool master(const Gecode::MetaInfo& Info) override;
    bool slave(const Gecode::MetaInfo& Info) override;

protected:
    const TRestartPlan& Plan() const { return *FPlan; }
    // Searches the whole space from here: posts what branching the model does not hold from the start.
    virtual void SearchWhole() = 0;
    // Leaves only the schedules of Near, and searches them.
    virtual void Relax(const TNeighbourhood& Near) = 0;
    // The search sets out to prove: posts what only a proof pays for, once, in the master.
    virtual void BeginProof() { }
    // Each machine of Steps a unary resource over the steps' Starts, reasoning about its steps together at Level.
    void PostMachines(const Gecode::IntVarArray& Starts, const TShopSteps& Steps, Gecode::IntPropLevel Level);

private:
    // Only schedules shorter than the best so far, once there is one.
    void AskShorter();

    TRestartPlans* FPlans;
    TRestartPlan* FPlan;
    bool FProofBegun = false;
    int FBest = std::numeric_limits<int>::max(); // the best batch time so far
};
