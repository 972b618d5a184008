#pragma once

// The search for the shortest possible batch time of a shop's routes, and a schedule that reaches it. It starts
// from the best of the four dispatch runs and improves on it by constraint search (Gecode) until it proves
// the best schedule optimal, the time budget is spent or the caller cancels; it always returns the best
// schedule found so far, checked against the routes. Showing it is the caller's (see FillWorkLogs).

#include "TSchedule.h"

#include <atomic>
#include <functional>
#include <string>

// What the search has reached at one moment.
struct TBestProgress {
    double Seconds = 0; // since the search began
    int BatchTime = 0; // the best schedule's batch time so far
    int LowerBound = 0; // no schedule can be shorter
    bool Proven = false; // BatchTime is the optimum
};

struct TBestOptions {
    double BudgetSeconds = 10;
    // Engines searching at the same time; the second only looks for shorter schedules, the proof is the first's.
    int Threads = 1;
    // Set from any thread to stop the search soon; it then returns the best schedule so far.
    const std::atomic<bool>* Cancel = nullptr;
    // Called on the searching thread at the start, for every better schedule, now and then while searching
    // (about ten times a second) and at the end. Keep it short: the search waits for it.
    std::function<void(const TBestProgress&)> Progress;
};

enum class TBestOutcome {
    Proven, // the schedule is optimal
    BudgetSpent, // the time budget ran out first
    Cancelled, // the caller cancelled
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

// The gap between a batch time and a lower bound, in percent of the batch time.
double GapPercent(int BatchTime, int LowerBound);
