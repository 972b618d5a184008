#pragma once

// The search for the shortest possible batch time of a shop's routes, and a schedule that reaches it, for shops
// of any size. It starts from the best of the four dispatch runs and the six classic rules and improves on it by
// constraint search (Gecode) until it proves the best schedule optimal, the time budget is spent or the caller
// cancels; it always returns the best schedule found so far, checked against the routes. The search runs in
// restarts of Gecode's own restart engine (see TRestartPlan.h): a shop within the tables' ten parts and ten
// machines is searched through in its complete restarts, so the search ends with a proof, and at first in
// neighbourhoods between them, which find its optimum sooner; a larger one mostly in
// neighbourhoods of the best schedule so far, which find shorter schedules soon but prove one optimal only when
// it meets a lower bound. It runs on the calling thread and, when asked, on more of Gecode's own (a portfolio of
// restart engines); another thread may only cancel it. Showing the schedule is the caller's (see FillWorkLogs).

#include "ScheduleOrigin.h"
#include "TSchedule.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// What the search has reached at one moment.
struct TBestProgress {
    double Seconds = 0; // since the search began
    int BatchTime = 0; // the best schedule's batch time so far
    int LowerBound = 0; // no schedule can be shorter
    bool Proven = false; // BatchTime is the optimum
    double Gap = 0; // between the two, as GapPercent counts it
};

struct TBestOptions {
    double BudgetSeconds = 10;
    // A schedule of the same routes found before, such as the best of a search the user stopped: the search takes
    // it as its best so far where it keeps its routes and is shorter than every dispatch run and rule, so it never
    // returns a longer one, and looks only for shorter ones. Empty: the search starts from the runs and rules.
    std::optional<TSchedule> Start;
    // Set from another thread (the window's stop button) to stop the search soon; it then returns the best
    // schedule so far. The one thing another thread may touch while the search runs, hence atomic.
    const std::atomic<bool>* Cancel = nullptr;
    // The threads the search runs on: the calling one and, with more than one, as many of Gecode's own; 0: one
    // per core. The search may end differently from run to run, on one thread too (see BestSearch.cpp), and more
    // so on several.
    unsigned Threads = 0;
    // Called at the start, for a higher lower bound, for every better schedule, now and then while searching
    // (about ten times a second) and at the end, one call at a time, on the calling thread or one of the search's
    // own. Keep it short: the search waits for it.
    std::function<void(const TBestProgress&)> Progress;
    // Called on the calling thread with the best schedule so far whenever it changes: once the search has its
    // start, then with every better schedule.
    std::function<void(const TSchedule&)> Improved;
};

enum class TBestOutcome {
    Proven, // the schedule is optimal
    BudgetSpent, // the time budget ran out first
    Cancelled, // the caller cancelled
    // The solver offered a schedule that breaks its routes. It is never shown: the best sound schedule is
    // returned, and nothing the search concluded counts as a proof.
    CheckFailed,
    NothingToSearch, // the routes hold no step
    Refused, // the routes cannot be searched (see Refusal)
    // Never returned by the search: its caller's mark for the best schedule so far of a search still running.
    Searching,
};

struct TBestResult {
    TBestOutcome Outcome = TBestOutcome::NothingToSearch;
    TSchedule Schedule; // the best found; empty when nothing was searched
    // As a run counts them: the batch time is never below 1, and the bound never above the batch time.
    int BatchTime = 0;
    int LowerBound = 0;
    bool Proven = false;
    int DispatchBatchTime = 0; // the best of the four dispatch runs
    // Where the search began: the best of the dispatch runs, the rules and the start schedule, and which it was.
    int StartBatchTime = 0;
    TScheduleOrigin StartOrigin;
    double Seconds = 0; // the whole search
    double SecondsToBest = 0; // until the returned schedule was found
    std::string Refusal; // why the routes were refused
};

// Searches for the schedule of Routes with the smallest batch time (the latest finish).
TBestResult FindBestSchedule(const TShopRoutes& Routes, const TBestOptions& Options);

struct TShopSteps;
struct TMachinePairs;
class TNeighbourhoods;
class TRestartPlan;
class TPlannedSpace;

// One search, in the steps FindBestSchedule takes in turn: the dispatch bound, the root, the proof, the
// result. It alone holds the best schedule so far; the searching thread is the only one that touches it.
class TBestSearch {
public:
    // Routes must hold steps and pass RoutesRefusal; Routes and Options must outlive the search.
    TBestSearch(const TShopRoutes& Routes, const TBestOptions& Options);
    ~TBestSearch();

    // The shortest of the four dispatch runs, the six rules' schedules and the start schedule (when it is sound)
    // becomes the best schedule so far: the first upper bound, and the order the search tries first. After the
    // first sound schedule, a cancel or a spent budget leaves the others untried. The lower bound becomes the
    // larger of the routes' bounds (ShopLowerBound). False when every run and rule would reach TimeInfinity and
    // there is no sound start schedule.
    bool StartFromDispatch();
    // Posts the model of the schedules shorter than the best so far and raises the lower bound by what the
    // model shows at once. False when there is no such schedule: the best so far is then optimal.
    bool PostRoot();
    // Searches the root's schedules (after PostRoot said there are some) until none is left, the budget is spent
    // or the caller cancels.
    TBestOutcome Prove();
    // Whether the shop is searched through, rather than neighbourhood by neighbourhood.
    static bool SearchedThrough(const TShopRoutes& Routes);
    // The result, also told to Progress as the last report.
    TBestResult Finish(TBestOutcome Outcome);

private:
    // The tests offer a schedule no sound solver would find, to see it dropped.
    friend struct TBestSearchTestPeer;

    // A schedule the solver found. It becomes the best so far when it keeps its routes and is shorter; one that
    // breaks its routes is dropped, and the search proves nothing after it.
    void Offer(const TSchedule& Schedule);
    // A sound schedule of the routes that StartFromDispatch weighs: it becomes the best so far when shorter.
    void Consider(TSchedule Schedule, const TScheduleOrigin& Origin);
    // Whether the caller has cancelled or the budget is spent.
    bool Stopped() const;
    double Seconds() const;
    // Tells Progress the best schedule and the bound as they are now.
    void Report(bool Proven);
    // Tells Progress the figures last reported, with the time now: safe from the search's own threads.
    void Tell(bool Proven);

    const TShopRoutes& FRoutes;
    const TBestOptions& FOptions;
    std::chrono::steady_clock::time_point FBegin;
    std::chrono::steady_clock::time_point FDeadline;
    std::unique_ptr<TShopSteps> FSteps;
    // Every pair of steps on a machine, when the model decides them.
    std::unique_ptr<TMachinePairs> FPairs;
    // Each restart engine's plan and neighbourhoods: one engine per thread.
    std::vector<std::unique_ptr<TNeighbourhoods>> FNeighbourhoods;
    std::vector<std::unique_ptr<TRestartPlan>> FPlans;
    std::unique_ptr<TPlannedSpace> FRoot;
    TSchedule FBest; // checked against the routes
    TScheduleOrigin FStartOrigin;
    int FStartBatchTime = 0;
    double FSecondsToBest = 0;
    int FDispatchBatchTime = 0;
    int FLower = 0;
    bool FBroken = false; // the solver has offered a schedule that breaks its routes
    // What Report last told, for Tell.
    std::atomic<int> FShownBatchTime = 0;
    std::atomic<int> FShownLower = 0;
    std::mutex FTelling;
};
