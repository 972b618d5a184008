#pragma once

// The search for the shortest possible batch time of a shop's routes, and a schedule that reaches it. It starts
// from the best of the four dispatch runs and improves on it by constraint search (Gecode) until it proves
// the best schedule optimal, the time budget is spent or the caller cancels; it always returns the best
// schedule found so far, checked against the routes. It runs on the calling thread, as one engine; another thread
// may only cancel it. Showing the schedule is the caller's (see FillWorkLogs).

#include "TSchedule.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the search has reached at one moment.
struct TBestProgress {
    double Seconds = 0; // since the search began
    int BatchTime = 0; // the best schedule's batch time so far
    int LowerBound = 0; // no schedule can be shorter
    bool Proven = false; // BatchTime is the optimum
};

struct TBestOptions {
    double BudgetSeconds = 10;
    // A schedule of the same routes found before, such as the best of a search the user stopped: the search takes
    // it as its best so far where it keeps its routes and is shorter than every dispatch run, so it never returns
    // a longer one, and looks only for shorter ones. Empty: the search starts from the dispatch runs alone.
    std::optional<TSchedule> Start;
    // Set from another thread (the window's stop button) to stop the search soon; it then returns the best
    // schedule so far. The one thing another thread may touch while the search runs, hence atomic.
    const std::atomic<bool>* Cancel = nullptr;
    // Called on the searching thread at the start, for every better schedule, now and then while searching
    // (about ten times a second) and at the end. Keep it short: the search waits for it.
    std::function<void(const TBestProgress&)> Progress;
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
};

struct TBestResult {
    TBestOutcome Outcome = TBestOutcome::NothingToSearch;
    TSchedule Schedule; // the best found; empty when nothing was searched
    // As a run counts them: the batch time is never below 1, and the bound never above the batch time.
    int BatchTime = 0;
    int LowerBound = 0;
    bool Proven = false;
    int DispatchBatchTime = 0; // the best of the four dispatch runs, where the search began
    double Seconds = 0; // the whole search
    double SecondsToBest = 0; // until the returned schedule was found
    std::string Refusal; // why the routes were refused
};

// Searches for the schedule of Routes with the smallest batch time (the latest finish).
TBestResult FindBestSchedule(const TShopRoutes& Routes, const TBestOptions& Options);

struct TShopSteps;
class TShopSpace;

// One search, in the steps FindBestSchedule takes in turn: the dispatch bound, the root, the proof, the
// result. It alone holds the best schedule so far; the searching thread is the only one that touches it.
class TBestSearch {
public:
    // Routes must hold steps and pass RoutesRefusal; Routes and Options must outlive the search.
    TBestSearch(const TShopRoutes& Routes, const TBestOptions& Options);
    ~TBestSearch();

    // The best of the four dispatch runs, or the start schedule when it is sound and shorter, becomes the best
    // schedule so far: the first upper bound, and the order the search tries first. False when every run would
    // reach TimeInfinity and there is no sound start schedule.
    bool StartFromDispatch();
    // Posts the model of the schedules shorter than the best so far and raises the lower bound by what the
    // model shows at once. False when there is no such schedule: the best so far is then optimal.
    bool PostRoot();
    // Searches the root's schedules (after PostRoot said there are some) until none is left, the budget is spent
    // or the caller cancels.
    TBestOutcome Prove();
    // The result, also told to Progress as the last report.
    TBestResult Finish(TBestOutcome Outcome);

private:
    // The tests offer a schedule no sound solver would find, to see it dropped.
    friend struct TBestSearchTestPeer;

    // A schedule the solver found. It becomes the best so far when it keeps its routes and is shorter; one that
    // breaks its routes is dropped, and the search proves nothing after it.
    void Offer(const TSchedule& Schedule);
    double Seconds() const;
    void Report(bool Proven) const;

    const TShopRoutes& FRoutes;
    const TBestOptions& FOptions;
    std::chrono::steady_clock::time_point FBegin;
    std::unique_ptr<TShopSteps> FSteps;
    std::unique_ptr<TShopSpace> FRoot;
    TSchedule FBest; // checked against the routes
    std::vector<int> FGuide; // every pair's order in FBest, which the search tries first after every restart
    double FSecondsToBest = 0;
    int FDispatchBatchTime = 0;
    int FLower = 0;
    bool FBroken = false; // the solver has offered a schedule that breaks its routes
};
