#include "BestSearch.h"

#include "Dispatch.h"
#include "RunSchedule.h"
#include "Simulate.h"

#include <gecode/int.hh>
#include <gecode/search.hh>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// The prover restarts after 100 failures, then 130, 169, ... (a geometric sequence): short runs guided by the
// best schedule find shorter ones quickly, the longer later runs prove, and the no-goods kept from each run keep
// the search complete. Measured against Luby's sequence on the classic instances, the slowest proofs came
// sooner this way.
struct TRestarts {
    bool Geometric;
    unsigned long Scale;
};
constexpr TRestarts ProverRestarts{ true, 100 };
// The helper engine restarts after Luby's sequence times 1000, to look further from the best schedule.
constexpr TRestarts HelperRestarts{ false, 1000 };
constexpr unsigned NoGoodsLimit = 128;

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point Begin)
{
    return std::chrono::duration<double>(TClock::now() - Begin).count();
}

struct TStep {
    int Part = 0;
    int Machine = 0;
    int Time = 0;
};

// The routes as the search sees them: every step in one row, route by route, and every pair of steps of
// different parts on the same machine, whose order the search decides. Two steps of one part on the same
// machine need no decision: the route orders them.
struct TInstance {
    std::vector<TStep> Steps;
    std::vector<std::pair<int, int>> Pairs;

    explicit TInstance(const TShopRoutes& Routes)
    {
        for (int P = 0; P < PartCount; ++P)
            for (const TRouteStep& S : Routes[static_cast<size_t>(P)])
                Steps.push_back({ P, S.Machine, S.Time });
        for (size_t A = 0; A < Steps.size(); ++A)
            for (size_t B = A + 1; B < Steps.size(); ++B)
                if (Steps[A].Machine == Steps[B].Machine && Steps[A].Part != Steps[B].Part)
                    Pairs.emplace_back(static_cast<int>(A), static_cast<int>(B));
    }

    // The order of every pair in Schedule: 0 when the pair's first step goes first.
    std::vector<int> OrdersOf(const std::vector<int>& Starts) const
    {
        std::vector<int> Orders;
        for (const auto& [A, B] : Pairs)
            Orders.push_back(
                Starts[static_cast<size_t>(A)] + Steps[static_cast<size_t>(A)].Time <= Starts[static_cast<size_t>(B)]
                    ? 0
                    : 1);
        return Orders;
    }

    TSchedule ScheduleOf(const std::vector<int>& Starts) const
    {
        TSchedule Schedule;
        for (size_t I = 0; I < Steps.size(); ++I)
            Schedule.Machines[static_cast<size_t>(Steps[I].Machine)].push_back(
                { Steps[I].Part, Starts[I], Starts[I] + Steps[I].Time });
        // A zero-time step that starts with another work goes first, so each work starts after the one before ends.
        for (auto& Work : Schedule.Machines)
            std::sort(Work.begin(), Work.end(), [](const TScheduledWork& X, const TScheduledWork& Y) {
                return std::pair(X.Start, X.Finish) < std::pair(Y.Start, Y.Finish);
            });
        return Schedule;
    }

    std::vector<int> StartsOf(const TSchedule& Schedule) const
    {
        // Each part's work on each machine, taken up in route order.
        std::vector<int> Starts(Steps.size(), 0);
        std::array<std::array<size_t, PartCount>, MachineCount> Taken{};
        for (size_t I = 0; I < Steps.size(); ++I) {
            const auto M = static_cast<size_t>(Steps[I].Machine);
            const auto& Work = Schedule.Machines[M];
            size_t& Next = Taken[M][static_cast<size_t>(Steps[I].Part)];
            while (Next < Work.size() && Work[Next].Part != Steps[I].Part)
                ++Next;
            if (Next < Work.size())
                Starts[I] = Work[Next++].Start;
        }
        return Starts;
    }
};

// The best schedule so far, shared by the engines that search at the same time. Only checked schedules
// come here, so the bound it sets is a true one: an engine that exhausts the shorter schedules has proved it.
struct TIncumbent {
    std::mutex Lock;
    std::atomic<int> Makespan{ 0 };
    std::vector<int> Orders; // of every pair, 0 when the pair's first step goes first
    TSchedule Schedule;
    double SecondsToBest = 0;
    std::atomic<bool> Done{ false }; // the proof is in, or the search ends: helpers stop
};

// What one engine keeps besides its spaces: the order of every pair in the best schedule it knows of, tried
// first after every restart so that the search looks around the best schedule before it looks elsewhere.
struct TEngineState {
    const TInstance* Instance = nullptr;
    TIncumbent* Incumbent = nullptr;
    std::vector<int> Guide;
    int Bound = 0; // the best makespan this engine has been told of
};

// The constraint model: a start per step, the routes as precedences, each machine a unary resource, and a
// Boolean per pair of steps on a machine telling which goes first. The search decides the Booleans, the
// pairs that failed most often first, and then puts every step at its earliest start.
class TShopSpace : public Gecode::Space {
public:
    TShopSpace(TEngineState& State, int Lower, int Upper)
        : Start(*this, static_cast<int>(State.Instance->Steps.size()), 0, Upper)
        , Makespan(*this, Lower, Upper)
        , Order(*this, static_cast<int>(State.Instance->Pairs.size()), 0, 1)
        , FState(&State)
    {
        using namespace Gecode;
        const TInstance& Instance = *State.Instance;
        const auto& Steps = Instance.Steps;
        for (size_t I = 0; I < Steps.size(); ++I) {
            const bool Last = I + 1 == Steps.size() || Steps[I + 1].Part != Steps[I].Part;
            IntVar Next = Last ? Makespan : Start[static_cast<int>(I + 1)];
            // Next - Start >= Time
            linear(*this, IntArgs({ 1, -1 }), IntVarArgs({ Next, Start[static_cast<int>(I)] }), IRT_GQ, Steps[I].Time);
        }
        for (int M = 0; M < MachineCount; ++M) {
            IntVarArgs S;
            IntArgs P;
            for (size_t I = 0; I < Steps.size(); ++I)
                if (Steps[I].Machine == M) {
                    S << Start[static_cast<int>(I)];
                    P << Steps[I].Time;
                }
            if (S.size() > 1)
                unary(*this, S, P);
        }
        for (size_t K = 0; K < Instance.Pairs.size(); ++K) {
            const auto [A, B] = Instance.Pairs[K];
            order(*this, Start[A], Steps[static_cast<size_t>(A)].Time, Start[B], Steps[static_cast<size_t>(B)].Time,
                Order[static_cast<int>(K)]);
        }
        branch(*this, Order, BOOL_VAR_MERIT_MAX(&PairMerit), BOOL_VAL(&GuidedOrder));
        assign(*this, Start, INT_VAR_MIN_MIN(), INT_ASSIGN_MIN());
        assign(*this, Makespan, INT_ASSIGN_MIN());
    }

    TShopSpace(TShopSpace& Other)
        : Space(Other)
        , FState(Other.FState)
    {
        Start.update(*this, Other.Start);
        Makespan.update(*this, Other.Makespan);
        Order.update(*this, Other.Order);
    }

    Gecode::Space* copy() override { return new TShopSpace(*this); }

    // Branch and bound: every schedule found from now on must be shorter.
    void constrain(const Gecode::Space& Best) override
    {
        Gecode::rel(*this, Makespan, Gecode::IRT_LE, static_cast<const TShopSpace&>(Best).Makespan.val());
    }

    // At every restart the engine also takes up the best schedule any engine has found: shorter schedules
    // only, and that schedule's orders tried first.
    bool master(const Gecode::MetaInfo& Info) override
    {
        const bool Restart = Space::master(Info);
        if (Info.type() == Gecode::MetaInfo::RESTART) {
            TIncumbent& Incumbent = *FState->Incumbent;
            if (Incumbent.Makespan.load() < FState->Bound) {
                const std::lock_guard<std::mutex> Hold(Incumbent.Lock);
                FState->Bound = Incumbent.Makespan.load();
                FState->Guide = Incumbent.Orders;
            }
            Gecode::rel(*this, Makespan, Gecode::IRT_LE, FState->Bound);
        }
        return Restart;
    }

    int LowerBound() const { return Makespan.min(); }

    std::vector<int> Starts() const
    {
        std::vector<int> Values;
        for (int I = 0; I < Start.size(); ++I)
            Values.push_back(Start[I].val());
        return Values;
    }

private:
    Gecode::IntVarArray Start;
    Gecode::IntVar Makespan;
    Gecode::BoolVarArray Order;
    TEngineState* FState;

    // A pair is worth deciding when it and its two steps failed often, relative to how much their starts
    // may still move.
    static double PairMerit(const Gecode::Space& Home, Gecode::BoolVar X, int K)
    {
        const auto& Space = static_cast<const TShopSpace&>(Home);
        const auto [A, B] = Space.FState->Instance->Pairs[static_cast<size_t>(K)];
        const Gecode::IntVar& SA = Space.Start[A];
        const Gecode::IntVar& SB = Space.Start[B];
        return (X.afc() + SA.afc() + SB.afc()) / static_cast<double>(SA.size() + SB.size());
    }

    static int GuidedOrder(const Gecode::Space& Home, Gecode::BoolVar, int K)
    {
        return static_cast<const TShopSpace&>(Home).FState->Guide[static_cast<size_t>(K)];
    }
};

// Ends an engine's search on cancel, when the budget is spent or when another engine has ended the search,
// and calls Tick now and then; the engine asks it at every node.
class TStop : public Gecode::Search::Stop {
public:
    TStop(TClock::time_point Deadline, const std::atomic<bool>* Cancel, const std::atomic<bool>& Done,
        std::function<void()> Tick)
        : FDeadline(Deadline)
        , FCancel(Cancel)
        , FDone(Done)
        , FTick(std::move(Tick))
        , FNextTick(TClock::now() + TickEvery)
    { }

    bool stop(const Gecode::Search::Statistics&, const Gecode::Search::Options&) override
    {
        if (FCancel && FCancel->load(std::memory_order_relaxed))
            Cancelled = true;
        else if (FDone.load(std::memory_order_relaxed))
            Ended = true;
        // Reading the clock costs more than a node; every 64th node is still far more often than needed.
        else if (++FCalls % 64 == 0) {
            const TClock::time_point Now = TClock::now();
            if (Now >= FDeadline)
                TimedOut = true;
            else if (FTick && Now >= FNextTick) {
                FNextTick = Now + TickEvery;
                FTick();
            }
        }
        return Fired();
    }

    // Whether this object has ever stopped the search. An engine that ends without being stopped here has
    // searched everything: its own stopped() also answers true when its last run ended at a restart's limit.
    bool Fired() const { return Cancelled || Ended || TimedOut; }

    bool Cancelled = false;
    bool Ended = false; // another engine ended the search
    bool TimedOut = false;

private:
    static constexpr std::chrono::milliseconds TickEvery{ 100 };
    TClock::time_point FDeadline;
    const std::atomic<bool>* FCancel;
    const std::atomic<bool>& FDone;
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
    const TClock::time_point Begin = TClock::now();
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

    std::optional<TSchedule> Dispatched = BestDispatchSchedule(Routes);
    if (!Dispatched) {
        Result.Outcome = TBestOutcome::Refused;
        Result.Refusal = BatchTooLongMessage;
        return Result;
    }
    const TInstance Instance(Routes);
    TIncumbent Incumbent;
    Incumbent.Schedule = std::move(*Dispatched);
    Incumbent.Makespan = Incumbent.Schedule.Makespan();
    Incumbent.Orders = Instance.OrdersOf(Instance.StartsOf(Incumbent.Schedule));
    Incumbent.SecondsToBest = SecondsSince(Begin);
    Result.DispatchBatchTime = std::max(Incumbent.Makespan.load(), 1);
    std::atomic<int> Lower = TrivialLowerBound(Routes);

    // Progress reports come from whichever engine has news; one at a time.
    std::mutex ReportLock;
    auto Report = [&](bool Proven) {
        if (!Options.Progress)
            return;
        const std::lock_guard<std::mutex> Hold(ReportLock);
        Options.Progress(Shown(SecondsSince(Begin), Incumbent.Makespan.load(), Lower.load(), Proven));
    };
    auto Finish = [&](TBestOutcome Outcome) {
        const bool Proven = Outcome == TBestOutcome::Proven;
        if (Proven)
            Lower = Incumbent.Makespan.load();
        Result.Outcome = Outcome;
        Result.Proven = Proven;
        Result.Schedule = Incumbent.Schedule;
        Result.SecondsToBest = Incumbent.SecondsToBest;
        Result.Seconds = SecondsSince(Begin);
        const TBestProgress Last = Shown(Result.Seconds, Incumbent.Makespan.load(), Lower.load(), Proven);
        Result.BatchTime = Last.BatchTime;
        Result.LowerBound = Last.LowerBound;
        Report(Proven);
        return Result;
    };

    Report(false);
    if (Lower.load() >= Incumbent.Makespan.load())
        return Finish(TBestOutcome::Proven);

    // Only schedules shorter than the best so far are of interest.
    TEngineState ProverState{ &Instance, &Incumbent, Incumbent.Orders, Incumbent.Makespan.load() };
    auto* Root = new TShopSpace(ProverState, Lower.load(), Incumbent.Makespan.load() - 1);
    if (Root->status() == Gecode::SS_FAILED) {
        delete Root;
        return Finish(TBestOutcome::Proven);
    }
    Lower = std::max(Lower.load(), Root->LowerBound());
    Report(false);

    const TClock::time_point Deadline
        = Begin + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(Options.BudgetSeconds));
    // Once an engine has returned a schedule that breaks its routes, its bounds are no proof of anything.
    std::atomic<bool> Trusted = true;
    // Runs one engine until it exhausts the shorter schedules or is stopped; returns whether it exhausted them.
    auto RunEngine = [&](TShopSpace* Space, TStop& Stop, TRestarts Restarts) {
        Gecode::Search::Options SearchOptions;
        SearchOptions.threads = 1;
        SearchOptions.clone = false;
        SearchOptions.cutoff = Restarts.Geometric ? Gecode::Search::Cutoff::geometric(Restarts.Scale, 1.3)
                                                  : Gecode::Search::Cutoff::luby(Restarts.Scale);
        SearchOptions.nogoods_limit = NoGoodsLimit;
        SearchOptions.stop = &Stop;
        Gecode::RBS<TShopSpace, Gecode::BAB> Engine(Space, SearchOptions);
        while (TShopSpace* Solution = Engine.next()) {
            const std::vector<int> Starts = Solution->Starts();
            delete Solution;
            TSchedule Schedule = Instance.ScheduleOf(Starts);
            // A schedule that breaks its routes is never shown. It cannot come from a sound model, but the
            // check costs nothing next to the search.
            if (!CheckSchedule(Routes, Schedule).empty()) {
                Trusted = false;
                continue;
            }
            {
                const std::lock_guard<std::mutex> Hold(Incumbent.Lock);
                if (Schedule.Makespan() >= Incumbent.Makespan.load())
                    continue;
                Incumbent.Schedule = std::move(Schedule);
                Incumbent.Makespan = Incumbent.Schedule.Makespan();
                Incumbent.Orders = Instance.OrdersOf(Starts);
                Incumbent.SecondsToBest = SecondsSince(Begin);
            }
            Report(false);
        }
        return !Stop.Fired();
    };

    // A second engine on a second core, with longer runs between restarts, only looks for shorter schedules:
    // what it finds reaches the first engine at its next restart. The proof is the first engine's alone.
    std::thread Helper;
    TEngineState HelperState{ &Instance, &Incumbent, Incumbent.Orders, Incumbent.Makespan.load() };
    if (Options.Threads > 1)
        Helper = std::thread([&, Lowest = Lower.load(), Upper = Incumbent.Makespan.load() - 1] {
            TStop Stop(Deadline, Options.Cancel, Incumbent.Done, nullptr);
            try {
                // A model of its own, so that it learns from its own failures and searches elsewhere.
                RunEngine(new TShopSpace(HelperState, Lowest, Upper), Stop, HelperRestarts);
            } catch (...) {
                // The helper only ever adds schedules; without it the search goes on alone.
            }
        });

    TStop Stop(Deadline, Options.Cancel, Incumbent.Done, [&] { Report(false); });
    bool Exhausted = false;
    try {
        Exhausted = RunEngine(Root, Stop, ProverRestarts);
    } catch (...) {
        Incumbent.Done = true;
        if (Helper.joinable())
            Helper.join();
        throw;
    }
    Incumbent.Done = true;
    if (Helper.joinable())
        Helper.join();
    if (Stop.Cancelled)
        return Finish(TBestOutcome::Cancelled);
    return Finish(Exhausted && Trusted ? TBestOutcome::Proven : TBestOutcome::BudgetSpent);
}

double GapPercent(int BatchTime, int LowerBound)
{
    return BatchTime > 0 ? 100.0 * (BatchTime - LowerBound) / BatchTime : 0.0;
}
