#include "BestSearch.h"

#include "DispatchRules.h"
#include "LowerBounds.h"
#include "RunSchedule.h"
#include "Simulate.h"
#include "TRelaxedSpace.h"
#include "TShopSpace.h"

#include <gecode/search.hh>

#include <algorithm>
#include <optional>
#include <utility>

using TClock = std::chrono::steady_clock;

// Ends the search on cancel or when the budget is spent, and calls Tick now and then; the engines ask it at
// every node.
class TSearchStop : public Gecode::Search::Stop {
public:
    // The clock is read at every ClockEvery-th node: reading it costs more than a node of a small shop.
    TSearchStop(
        TClock::time_point Deadline, const std::atomic<bool>* Cancel, unsigned ClockEvery, std::function<void()> Tick)
        : FDeadline(Deadline)
        , FCancel(Cancel)
        , FClockEvery(ClockEvery)
        , FTick(std::move(Tick))
        , FNextTick(TClock::now() + TickEvery)
    { }

    bool stop(const Gecode::Search::Statistics&, const Gecode::Search::Options&) override
    {
        return Due(++FCalls % FClockEvery == 0);
    }

    // Whether the search is to end now, the clock read only when ReadClock.
    bool Due(bool ReadClock = true)
    {
        if (FCancel && FCancel->load(std::memory_order_relaxed))
            Cancelled = true;
        else if (ReadClock) {
            const TClock::time_point Now = TClock::now();
            if (Now >= FDeadline)
                TimedOut = true;
            else if (Now >= FNextTick) {
                FNextTick = Now + TickEvery;
                FTick();
            }
        }
        return Fired();
    }

    // Whether this object has ever stopped the search. A search that ends without being stopped here has gone
    // through everything: the engine's own stopped() also answers true when its last run ended at a restart's
    // limit.
    bool Fired() const { return Cancelled || TimedOut; }

    bool Cancelled = false;
    bool TimedOut = false;

private:
    static constexpr std::chrono::milliseconds TickEvery{ 100 };
    TClock::time_point FDeadline;
    const std::atomic<bool>* FCancel;
    unsigned FClockEvery;
    std::function<void()> FTick;
    TClock::time_point FNextTick;
    unsigned FCalls = 0;
};

namespace {

// The search restarts after 100 failures, then 130, 169, ... (a geometric sequence): short runs guided by the
// best schedule find shorter ones quickly, the longer later runs prove, and the no-goods kept from each run keep
// the search complete. Measured against Luby's sequence on the classic instances, the slowest proofs came
// sooner this way.
constexpr unsigned long RestartScale = 100;
constexpr double RestartGrowth = 1.3;
constexpr unsigned NoGoodsLimit = 128;

// Ends the search of one neighbourhood after Nodes nodes, or when Whole ends the whole search.
class TNeighbourhoodStop : public Gecode::Search::Stop {
public:
    TNeighbourhoodStop(TSearchStop& Whole, unsigned long Nodes)
        : FWhole(Whole)
        , FNodes(Nodes)
    { }

    bool stop(const Gecode::Search::Statistics& Statistics, const Gecode::Search::Options& Options) override
    {
        if (FWhole.stop(Statistics, Options))
            return true;
        GaveUp = Statistics.node > FNodes;
        return GaveUp;
    }

    bool GaveUp = false;

private:
    TSearchStop& FWhole;
    unsigned long FNodes;
};

// The nodes a neighbourhood may take per free step before the search gives up on it: a schedule takes one per
// step, and the few more allow some steps to start later than they could.
constexpr unsigned long NodesPerStep = 3;

// The search's figures as a run counts batch times: never below 1, the bound never above the batch time.
TBestProgress Shown(double Seconds, int Makespan, int LowerBound, bool Proven)
{
    const int BatchTime = std::max(Makespan, 1);
    const int Bound = std::clamp(LowerBound, 1, BatchTime);
    return { Seconds, BatchTime, Bound, Proven, GapPercent(BatchTime, Bound) };
}

// The neighbourhoods are drawn at random, the same way in every search, so that a search gives the same answer
// from run to run wherever the budget lets it go as far.
constexpr unsigned NeighbourhoodSeed = 1;

// What the model shows at once: none when it has no schedule, else its lower bound.
template <class TSpace> std::optional<int> Propagated(TSpace& Root)
{
    if (Root.status() == Gecode::SS_FAILED)
        return std::nullopt;
    return Root.LowerBound();
}

} // namespace

TBestResult FindBestSchedule(const TShopRoutes& Routes, const TBestOptions& Options)
{
    TBestResult Result;
    Result.Refusal = RoutesRefusal(Routes);
    if (!Result.Refusal.empty()) {
        Result.Outcome = TBestOutcome::Refused;
        return Result;
    }
    if (StepCount(Routes) == 0) {
        Result.Outcome = TBestOutcome::NothingToSearch;
        return Result;
    }
    TBestSearch Search(Routes, Options);
    if (!Search.StartFromDispatch()) {
        Result.Outcome = TBestOutcome::Refused;
        Result.Refusal = BatchTooLongMessage;
        return Result;
    }
    if (!Search.PostRoot())
        return Search.Finish(TBestOutcome::Proven);
    return Search.Finish(Search.Prove());
}

TBestSearch::TBestSearch(const TShopRoutes& Routes, const TBestOptions& Options)
    : FRoutes(Routes)
    , FOptions(Options)
    , FBegin(TClock::now())
    , FDeadline(
          FBegin + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(Options.BudgetSeconds)))
    , FSteps(std::make_unique<TShopSteps>(Routes))
{ }

TBestSearch::~TBestSearch() = default;

bool TBestSearch::SearchedThrough(const TShopRoutes& Routes)
{
    return Routes.size() <= static_cast<size_t>(PartCount) && Routes.Machines <= MachineCount;
}

bool TBestSearch::StartFromDispatch()
{
    // The program's own runs, all four, whose best the result tells; then the rules, which a cancel or a spent
    // budget leaves untried, since on a large shop each takes a few milliseconds.
    for (TOptionRun& Run : RunEveryOption(FRoutes))
        if (Run.Refusal.empty())
            Consider(std::move(Run.Schedule), DispatchOrigin(Run.UsePriorities, Run.UseQueues));
    FDispatchBatchTime = FStartBatchTime;
    for (const TDispatchRule Rule : DispatchRules) {
        if (FStartBatchTime > 0 && Stopped())
            break;
        TRuleResult Run = ScheduleByRule(FRoutes, Rule);
        if (Run.Refusal.empty())
            Consider(std::move(Run.Schedule), RuleOrigin(Rule));
    }
    // A start schedule that breaks its routes is not one of them: it is passed over, as a schedule the solver
    // offers would be.
    const std::optional<TSchedule>& Start = FOptions.Start;
    if (Start && CheckSchedule(FRoutes, *Start).empty())
        Consider(*Start, BestOrigin(false, Start->Makespan(), 0));
    if (FStartBatchTime == 0)
        return false;
    if (FDispatchBatchTime == 0)
        FDispatchBatchTime = FStartBatchTime;
    FSecondsToBest = Seconds();
    FLower = ShopLowerBound(FRoutes);
    Report(false);
    return true;
}

void TBestSearch::Consider(TSchedule Schedule, const TScheduleOrigin& Origin)
{
    if (!CheckSchedule(FRoutes, Schedule).empty())
        return;
    if (FStartBatchTime > 0 && Schedule.Makespan() >= FBest.Makespan())
        return;
    FBest = std::move(Schedule);
    FStartOrigin = Origin;
    FStartBatchTime = std::max(FBest.Makespan(), 1);
}

bool TBestSearch::Stopped() const
{
    return (FOptions.Cancel && FOptions.Cancel->load(std::memory_order_relaxed)) || TClock::now() >= FDeadline;
}

bool TBestSearch::PostRoot()
{
    // Only schedules shorter than the best so far are of interest.
    if (FLower >= FBest.Makespan())
        return false;
    std::optional<int> Bound;
    if (SearchedThrough(FRoutes)) {
        FPairs = std::make_unique<TMachinePairs>(*FSteps);
        Follow();
        auto Root = std::make_unique<TShopSpace>(*FSteps, *FPairs, FGuide, FLower, FBest.Makespan() - 1);
        Bound = Propagated(*Root);
        FRoot = std::move(Root);
    } else {
        FNeighbourhoods = std::make_unique<TNeighbourhoods>(FRoutes, *FSteps, NeighbourhoodSeed);
        Follow();
        auto Root = std::make_unique<TRelaxedSpace>(*FSteps, FLower, FBest.Makespan() - 1);
        Bound = Propagated(*Root);
        FRoot = std::move(Root);
    }
    if (!Bound) {
        FRoot.reset();
        return false;
    }
    FLower = std::max(FLower, *Bound);
    Report(false);
    return true;
}

TBestOutcome TBestSearch::Prove()
{
    // A node of a shop searched through takes microseconds, one of a large shop's neighbourhood up to a few
    // milliseconds, so there the clock is read at every node.
    TSearchStop Stop(FDeadline, FOptions.Cancel, FPairs ? 64 : 1, [this] { Report(false); });
    const bool Exhausted = FPairs ? SearchThrough(Stop) : SearchNeighbourhoods(Stop);
    if (FBroken)
        return TBestOutcome::CheckFailed;
    if (Stop.Cancelled)
        return TBestOutcome::Cancelled;
    return Exhausted ? TBestOutcome::Proven : TBestOutcome::BudgetSpent;
}

bool TBestSearch::SearchThrough(TSearchStop& Stop)
{
    Gecode::Search::Options Options;
    Options.threads = 1;
    // The engine takes the root over.
    Options.clone = false;
    Options.stop = &Stop;
    Options.cutoff = Gecode::Search::Cutoff::geometric(RestartScale, RestartGrowth);
    Options.nogoods_limit = NoGoodsLimit;
    Gecode::RBS<TShopSpace, Gecode::BAB> Engine(static_cast<TShopSpace*>(FRoot.release()), Options);
    // After every schedule the engine restarts, trying the best schedule's orders (FGuide) first.
    while (const std::unique_ptr<TShopSpace> Solution{ Engine.next() })
        Offer(FSteps->ScheduleAt(Solution->Starts()));
    // A search that ends without being stopped has gone through everything.
    return !Stop.Fired();
}

bool TBestSearch::SearchNeighbourhoods(TSearchStop& Stop)
{
    using TOutcome = TNeighbourhoods::TOutcome;
    auto& Root = static_cast<TRelaxedSpace&>(*FRoot);
    while (!Stop.Due()) {
        // The whole shop at its root may already show that nothing shorter is left.
        Root.Below(FBest.Makespan());
        if (Root.status() == Gecode::SS_FAILED)
            return true;
        std::unique_ptr<TRelaxedSpace> Near(static_cast<TRelaxedSpace*>(Root.clone()));
        const TNeighbourhood Neighbourhood = FNeighbourhoods->Next(Near->UpperBound());
        Near->Relax(Neighbourhood);
        const auto Freed
            = static_cast<unsigned long>(std::count(Neighbourhood.Free.begin(), Neighbourhood.Free.end(), true));
        TNeighbourhoodStop Limit(Stop, NodesPerStep * Freed);
        Gecode::Search::Options Options;
        Options.threads = 1;
        Options.clone = false;
        Options.stop = &Limit;
        Gecode::DFS<TRelaxedSpace> Engine(Near.release(), Options);
        if (const std::unique_ptr<TRelaxedSpace> Solution{ Engine.next() }) {
            Offer(FSteps->ScheduleAt(Solution->Starts()));
            // A schedule that breaks its routes leaves nothing to go on from.
            if (FBroken)
                return false;
            FNeighbourhoods->Tell(TOutcome::Improved);
        } else if (Neighbourhood.Whole && !Limit.GaveUp && !Stop.Fired())
            return true;
        else
            FNeighbourhoods->Tell(Limit.GaveUp      ? TOutcome::GaveUp
                    : Engine.statistics().node == 0 ? TOutcome::Barren
                                                    : TOutcome::Exhausted);
    }
    return false;
}

void TBestSearch::Offer(const TSchedule& Schedule)
{

    // A schedule that breaks its routes is never shown. It cannot come from a sound model, but the check costs
    // nothing next to the search.
    if (!CheckSchedule(FRoutes, Schedule).empty()) {
        FBroken = true;
        return;
    }
    if (Schedule.Makespan() >= FBest.Makespan())
        return;
    FBest = Schedule;
    Follow();
    FSecondsToBest = Seconds();
    Report(false);
}

void TBestSearch::Follow()
{
    if (FPairs)
        FGuide = FPairs->OrdersOf(*FSteps, FSteps->StartsOf(FBest));
    if (FNeighbourhoods)
        FNeighbourhoods->Centre(FBest);
}

TBestResult TBestSearch::Finish(TBestOutcome Outcome)
{
    const bool Proven = Outcome == TBestOutcome::Proven;
    if (Proven)
        FLower = FBest.Makespan();
    TBestResult Result;
    Result.Outcome = Outcome;
    Result.Proven = Proven;
    Result.Schedule = FBest;
    Result.DispatchBatchTime = FDispatchBatchTime;
    Result.StartBatchTime = FStartBatchTime;
    Result.StartOrigin = FStartOrigin;
    Result.SecondsToBest = FSecondsToBest;
    Result.Seconds = Seconds();
    const TBestProgress Last = Shown(Result.Seconds, FBest.Makespan(), FLower, Proven);
    Result.BatchTime = Last.BatchTime;
    Result.LowerBound = Last.LowerBound;
    Report(Proven);
    return Result;
}

double TBestSearch::Seconds() const
{
    return std::chrono::duration<double>(TClock::now() - FBegin).count();
}

void TBestSearch::Report(bool Proven) const
{
    if (FOptions.Progress)
        FOptions.Progress(Shown(Seconds(), FBest.Makespan(), FLower, Proven));
}
