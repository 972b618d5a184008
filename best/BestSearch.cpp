#include "BestSearch.h"

#include "RunSchedule.h"
#include "Simulate.h"
#include "TShopSpace.h"

#include <gecode/search.hh>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The search restarts after 100 failures, then 130, 169, ... (a geometric sequence): short runs guided by the
// best schedule find shorter ones quickly, the longer later runs prove, and the no-goods kept from each run keep
// the search complete. Measured against Luby's sequence on the classic instances, the slowest proofs came
// sooner this way.
constexpr unsigned long RestartScale = 100;
constexpr double RestartGrowth = 1.3;
constexpr unsigned NoGoodsLimit = 128;

using TClock = std::chrono::steady_clock;

// Ends the search on cancel or when the budget is spent, and calls Tick now and then; the engine asks it at
// every node.
class TStop : public Gecode::Search::Stop {
public:
    TStop(TClock::time_point Deadline, const std::atomic<bool>* Cancel, std::function<void()> Tick)
        : FDeadline(Deadline)
        , FCancel(Cancel)
        , FTick(std::move(Tick))
        , FNextTick(TClock::now() + TickEvery)
    { }

    bool stop(const Gecode::Search::Statistics&, const Gecode::Search::Options&) override
    {
        if (FCancel && FCancel->load(std::memory_order_relaxed))
            Cancelled = true;
        // Reading the clock costs more than a node; every 64th node is still far more often than needed.
        else if (++FCalls % 64 == 0) {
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
    std::function<void()> FTick;
    TClock::time_point FNextTick;
    unsigned FCalls = 0;
};

// The best of the four dispatch runs, the search's first upper bound and first guide; nothing when every run
// would reach TimeInfinity.
std::optional<TSchedule> BestDispatchSchedule(const TShopRoutes& Routes)
{
    std::optional<TSchedule> Best;
    for (TOptionRun& Run : RunEveryOption(Routes))
        if (Run.Refusal.empty() && CheckSchedule(Routes, Run.Schedule).empty()
            && (!Best || Run.Schedule.Makespan() < Best->Makespan()))
            Best = std::move(Run.Schedule);
    return Best;
}

// The search's figures as a run counts batch times: never below 1, the bound never above the batch time.
TBestProgress Shown(double Seconds, int Makespan, int LowerBound, bool Proven)
{
    const int BatchTime = std::max(Makespan, 1);
    return { Seconds, BatchTime, std::clamp(LowerBound, 1, BatchTime), Proven };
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
    , FSteps(std::make_unique<TShopSteps>(Routes))
{ }

TBestSearch::~TBestSearch() = default;

bool TBestSearch::StartFromDispatch()
{
    std::optional<TSchedule> Best = BestDispatchSchedule(FRoutes);
    if (Best)
        FDispatchBatchTime = std::max(Best->Makespan(), 1);
    // A start schedule that breaks its routes is not one of them: it is passed over, as a schedule the solver
    // offers would be.
    const std::optional<TSchedule>& Start = FOptions.Start;
    if (Start && CheckSchedule(FRoutes, *Start).empty() && (!Best || Start->Makespan() < Best->Makespan()))
        Best = Start;
    if (!Best)
        return false;
    if (FDispatchBatchTime == 0)
        FDispatchBatchTime = std::max(Best->Makespan(), 1);
    FBest = std::move(*Best);
    FGuide = FSteps->OrdersOf(FSteps->StartsOf(FBest));
    FSecondsToBest = Seconds();
    FLower = TrivialLowerBound(FRoutes);
    Report(false);
    return true;
}

bool TBestSearch::PostRoot()
{
    // Only schedules shorter than the best so far are of interest.
    if (FLower >= FBest.Makespan())
        return false;
    FRoot = std::make_unique<TShopSpace>(*FSteps, FGuide, FLower, FBest.Makespan() - 1);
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
    const TClock::time_point Deadline
        = FBegin + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(FOptions.BudgetSeconds));
    TStop Stop(Deadline, FOptions.Cancel, [this] { Report(false); });
    Gecode::Search::Options SearchOptions;
    SearchOptions.threads = 1;
    // The engine takes the root over.
    SearchOptions.clone = false;
    SearchOptions.cutoff = Gecode::Search::Cutoff::geometric(RestartScale, RestartGrowth);
    SearchOptions.nogoods_limit = NoGoodsLimit;
    SearchOptions.stop = &Stop;
    Gecode::RBS<TShopSpace, Gecode::BAB> Engine(FRoot.release(), SearchOptions);
    // After every schedule the engine restarts, trying the best schedule's orders (FGuide) first.
    while (const std::unique_ptr<TShopSpace> Solution{ Engine.next() })
        Offer(FSteps->ScheduleAt(Solution->Starts()));
    if (FBroken)
        return TBestOutcome::CheckFailed;
    if (Stop.Cancelled)
        return TBestOutcome::Cancelled;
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
    FGuide = FSteps->OrdersOf(FSteps->StartsOf(FBest));
    FSecondsToBest = Seconds();
    Report(false);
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
