#pragma once

// One search for the best schedule, run on a worker thread while a progress dialog shows the elapsed time, the
// best batch time so far, the lower bound and the gap between them, five times a second, and its bar how much of
// that gap is closed. The dialog's
// button stops the search and keeps the best so far. Only the GUI thread touches widgets: the worker posts its news to
// this object, which lives on the GUI thread. A search that fails is told in a box and ends the job, never the program.
// Destroying the job cancels the search and waits the few moments it takes to stop.

#include "BestSearch.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QProgressBar;
class QProgressDialog;
class QWidget;

// The search a job runs: FindBestSchedule, or a test's own.
using TBestSearchFunction = std::function<TBestResult(const TShopRoutes& Routes, const TBestOptions& Options)>;

class TBestSearchJob : public QObject {
public:
    // Starts Search on Routes for at most BudgetSeconds, from Start when given (see TBestOptions::Start), its
    // dialog centred on DialogParent; Done gets the result on the GUI thread, and Better, while the search runs,
    // the latest best schedule so far with the latest news, at most as often as the dialog takes news.
    TBestSearchJob(QWidget* DialogParent, const TShopRoutes& Routes, double BudgetSeconds, TBestSearchFunction Search,
        std::function<void(const TBestResult&)> Done,
        std::function<void(const TSchedule&, const TBestProgress&)> Better = nullptr,
        std::optional<TSchedule> Start = std::nullopt);
    ~TBestSearchJob() override;

    // Stops the search soon and puts the dialog away; Done still gets the best schedule so far.
    void Cancel();
    bool Running() const { return FRunning; }

    QProgressDialog* Dialog;

private:
    // Shows the latest news of the search, if any came since the last.
    void ShowNews();
    void ShowProgress(const TBestProgress& Progress);
    void Finish(const TBestResult& Result);
    void Fail(const std::string& Reason);
    void End();

    std::atomic<bool> FCancel = false;
    bool FRunning = true;
    double FBudgetSeconds;
    // The dialog's bar, its percentage saying what it measures.
    QProgressBar* FBar = nullptr;
    // The gap between the best and the lower bound at the first best: what the bar counts as all to close.
    std::optional<long long> FFirstGap;
    std::function<void(const TBestResult&)> FDone;
    std::function<void(const TSchedule&, const TBestProgress&)> FBetter;
    // The search's latest news and best schedule, not yet shown: written on the search's threads, taken on the
    // GUI thread.
    std::mutex FNewsLock;
    std::optional<TBestProgress> FNews;
    std::optional<TSchedule> FBest;
    TBestProgress FShown; // the last news shown
    std::thread FWorker;
};
