#include "BestSearch.h"

#include "DispatchRules.h"
#include "LowerBounds.h"
#include "RunSchedule.h"
#include "Simulate.h"
#include "TRelaxedSpace.h"
#include "TRestartPlan.h"
#include "TShopSpace.h"

#include <gecode/search.hh>
#include <gecode/search/par/pbs.hh>

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

using TClock = std::chrono::steady_clock;

// Ends the search on cancel or when the budget is spent, and calls Tick now and then; the engines ask it at
// every node, from as many threads as they search with.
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
        if (FCancel && FCancel->load(std::memory_order_relaxed))
            FCancelled = true;
        else if (FCalls.fetch_add(1, std::memory_order_relaxed) % FClockEvery == 0) {
            const TClock::time_point Now = TClock::now();
            if (Now >= FDeadline)
                FTimedOut = true;
            else if (std::unique_lock Lock(FTickLock, std::try_to_lock); Lock && Now >= FNextTick) {
                FNextTick = Now + TickEvery;
                FTick();
            }
        }
        return Fired();
    }

    // Whether this object has ever stopped the search. A search that ends without being stopped here has gone
    // through everything: the engine's own stopped() also answers true when its last run ended at a restart's
    // limit.
    bool Fired() const { return FCancelled || FTimedOut; }
    bool Cancelled() const { return FCancelled; }

private:
    static constexpr std::chrono::milliseconds TickEvery{ 100 };
    TClock::time_point FDeadline;
    const std::atomic<bool>* FCancel;
    unsigned FClockEvery;
    std::function<void()> FTick;
    std::mutex FTickLock;
    TClock::time_point FNextTick; // under FTickLock
    std::atomic<unsigned> FCalls = 0;
    std::atomic<bool> FCancelled = false;
    std::atomic<bool> FTimedOut = false;
};

namespace {

// Gecode 6.2's parallel portfolio frees the list of its engines but neither the engines nor the small runners that
// run them on its threads, so every search on several threads would leak its engines and their spaces. Once the
// portfolio is idle (it always is between calls of next()), this deletes the engines and their stops; the runners,
// a few dozen bytes each, stay, since a thread may still ask one whether to delete it after its last run.
using TPortfolioCore = Gecode::Search::Par::PBS<Gecode::Search::Par::CollectBest>;
using TPortfolioRunner = Gecode::Search::Par::Slave<Gecode::Search::Par::CollectBest>;
struct TPortfolioParts : TPortfolioCore {
    static constexpr auto Runners = &TPortfolioParts::slaves;
    static constexpr auto Count = &TPortfolioParts::n_slaves;
};
struct TRunnerParts : TPortfolioRunner {
    static constexpr auto Engine = &TRunnerParts::slave;
    static constexpr auto Stop = &TRunnerParts::stop;
};
using TSearchBase = Gecode::Search::Base<TPlannedSpace>;
struct TSearchBaseParts : TSearchBase {
    static constexpr auto Engine = &TSearchBaseParts::e;
};

class TPortfolio : public Gecode::PBS<TPlannedSpace, Gecode::BAB> {
public:
    using PBS::PBS;
    ~TPortfolio() override
    {
        auto* Core = dynamic_cast<TPortfolioCore*>(static_cast<TSearchBase*>(this)->*TSearchBaseParts::Engine);
        if (!Core)
            return;
        for (unsigned I = 0; I < Core->*TPortfolioParts::Count; ++I) {
            TPortfolioRunner* Runner = (Core->*TPortfolioParts::Runners)[I];
            delete std::exchange(Runner->*TRunnerParts::Engine, nullptr);
            delete std::exchange(Runner->*TRunnerParts::Stop, nullptr);
        }
    }
};

// A shop within the tables' size is searched through, restart after restart: after 100 failures, then 130,
// 169, ... (a geometric sequence). Short runs guided by the best schedule find shorter ones quickly, the longer
// later runs prove, and the no-goods kept from each run keep the search complete. Measured against Luby's sequence
// on the classic instances, the slowest proofs came sooner this way. Neighbourhoods get as much time as the
// complete restarts until those reach 1,000 failures: they find the optimum sooner, while a node without the
// machines' reasoning costs a fraction; from there on the search sets out to prove, and each complete restart
// may fail three times as often as the last: a restart repeats what the one before went through, and by then the
// best schedule is mostly found (ORB01 proven in 4.6 s instead of 5.6 s, the medians of ten runs).
constexpr TRestartPlan::TSettings SearchedThroughPlan{ 100, 1.3, 1, 2, 1000, 3 };
// A larger shop whose pairs of steps on a machine the model can still afford to decide is searched mostly in
// neighbourhoods, and through, with the same growing limits, for a fifth of the time. After 30 neighbourhoods in
// a row without a shorter schedule, the search may move to one as long with a critical arc turned around.
constexpr TRestartPlan::TSettings PairedPlan{ 100, 1.3, 4, 2, 0, 1.3, 30 };
// The largest shops are searched in neighbourhoods only, after a first short run through.
constexpr TRestartPlan::TSettings RelaxedPlan{ 2, 1.3, 1e12, 0.25 };
constexpr unsigned NoGoodsLimit = 128;
// The pairs of steps on a machine the model decides, at most: each costs time in every copy of the space. On
// 20 x 20 shops (3,800 pairs) deciding them found shorter schedules in the same time, on 30 x 15 (6,525) not.
constexpr size_t PairsAffordable = 5000;

// The search's figures as a run counts batch times: never below 1, the bound never above the batch time.
TBestProgress Shown(double Seconds, int Makespan, int LowerBound, bool Proven)
{
    const int BatchTime = std::max(Makespan, 1);
    const int Bound = std::clamp(LowerBound, 1, BatchTime);
    return { Seconds, BatchTime, Bound, Proven, GapPercent(BatchTime, Bound) };
}

// The neighbourhoods are drawn at random, the same way in every search; each engine of a portfolio draws its own.
// Whether the next restart searches a neighbourhood or the whole shop follows the clock (the neighbourhoods get a
// share of the time), so even on one thread two searches may go different ways: ORB01's proof took 4–17 s.
constexpr unsigned NeighbourhoodSeed = 1;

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
    if (FOptions.Improved)
        FOptions.Improved(FBest);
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
    auto Pairs = std::make_unique<TMachinePairs>(*FSteps);
    const bool Paired = SearchedThrough(FRoutes) || Pairs->Pairs.size() <= PairsAffordable;
    if (Paired)
        FPairs = std::move(Pairs);
    const TRestartPlan::TSettings& Settings
        = SearchedThrough(FRoutes) ? SearchedThroughPlan : (Paired ? PairedPlan : RelaxedPlan);
    const unsigned Threads
        = FOptions.Threads > 0 ? FOptions.Threads : std::max(std::thread::hardware_concurrency(), 1u);
    const std::vector<int> Starts = FSteps->StartsOf(FBest);
    for (unsigned K = 0; K < Threads; ++K) {
        // The engines of a portfolio draw different neighbourhoods.
        TNeighbourhoods* Near = nullptr;
        if (Settings.NeighbourhoodShare > 0)
            Near = FNeighbourhoods
                       .emplace_back(std::make_unique<TNeighbourhoods>(FRoutes, *FSteps, NeighbourhoodSeed + K))
                       .get();
        FPlans.push_back(std::make_unique<TRestartPlan>(*FSteps, FPairs.get(), Near, Settings));
        FPlans.back()->Centre(Starts);
    }
    if (FPairs)
        FRoot = std::make_unique<TShopSpace>(*FSteps, *FPairs, FPlans, FLower, FBest.Makespan() - 1);
    else
        FRoot = std::make_unique<TRelaxedSpace>(*FSteps, FPlans, FLower, FBest.Makespan() - 1);
    if (FRoot->status() == Gecode::SS_FAILED) {
        FRoot.reset();
        return false;
    }
    FLower = std::max(FLower, FRoot->LowerBound());
    Report(false);
    return true;
}

TBestOutcome TBestSearch::Prove()
{
    // A node of a shop whose pairs the model decides takes microseconds, one of the largest shops' up to a few
    // milliseconds, so there the clock is read at every node.
    TSearchStop Stop(FDeadline, FOptions.Cancel, FPairs ? 64 : 1, [this] { Tell(false); });
    // One restart engine per plan, each on a thread of its own when there are several.
    const auto EngineOptions = [&](const TRestartPlan& Plan) {
        Gecode::Search::Options Options;
        Options.threads = 1;
        // The engine takes the root over, and the cutoff.
        Options.clone = false;
        Options.stop = &Stop;
        Options.cutoff = new TPlanCutoff(Plan);
        Options.nogoods_limit = NoGoodsLimit;
        return Options;
    };
    std::unique_ptr<TSearchBase> Engine;
    if (FPlans.size() == 1)
        Engine = std::make_unique<Gecode::RBS<TPlannedSpace, Gecode::BAB>>(FRoot.release(), EngineOptions(*FPlans[0]));
    else {
        Gecode::SEBs Engines(static_cast<int>(FPlans.size()));
        for (size_t K = 0; K < FPlans.size(); ++K)
            Engines[static_cast<int>(K)] = Gecode::rbs<TPlannedSpace, Gecode::BAB>(EngineOptions(*FPlans[K]));
        Gecode::Search::Options Portfolio;
        Portfolio.threads = static_cast<double>(FPlans.size());
        Portfolio.clone = false;
        Engine = std::make_unique<TPortfolio>(FRoot.release(), Engines, Portfolio);
    }
    // After every schedule the engine restarts around it.
    while (const std::unique_ptr<TPlannedSpace> Solution{ Engine->next() })
        Offer(FSteps->ScheduleAt(Solution->Starts()));
    if (FBroken)
        return TBestOutcome::CheckFailed;
    if (Stop.Cancelled())
        return TBestOutcome::Cancelled;
    // A search that ends without being stopped has gone through everything: a restart searches a neighbourhood
    // only when it may end without ending the search (see TRestartPlan.h).
    return Stop.Fired() ? TBestOutcome::BudgetSpent : TBestOutcome::Proven;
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
    FSecondsToBest = Seconds();
    Report(false);
    if (FOptions.Improved)
        FOptions.Improved(FBest);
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

void TBestSearch::Report(bool Proven)
{
    FShownBatchTime = FBest.Makespan();
    FShownLower = FLower;
    Tell(Proven);
}

void TBestSearch::Tell(bool Proven)
{
    if (!FOptions.Progress)
        return;
    const std::lock_guard Lock(FTelling);
    FOptions.Progress(Shown(Seconds(), FShownBatchTime, FShownLower, Proven));
}
