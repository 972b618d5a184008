#pragma once

// One search for the best schedule, run on a worker thread while a progress dialog shows the elapsed time, the
// best batch time so far and the lower bound. The dialog's button stops the search and keeps the best so far.
// Only the GUI thread touches widgets: the worker posts its news to this object, which lives on the GUI thread.
// Destroying the job cancels the search and waits the few moments it takes to stop.

#include "BestSearch.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

class QProgressDialog;
class QWidget;

class TBestSearchJob : public QObject {
public:
    // Starts the search of Routes for at most BudgetSeconds; Done gets the result on the GUI thread.
    TBestSearchJob(QWidget* DialogParent, const TShopRoutes& Routes, double BudgetSeconds,
        std::function<void(const TBestResult&)> Done);
    ~TBestSearchJob() override;

    // Stops the search soon; Done still gets the best schedule so far.
    void Cancel();
    bool Running() const { return FRunning; }

    QProgressDialog* Dialog;

    // The dialog's text for a moment of the search.
    static std::string ProgressText(const TBestProgress& Progress);

private:
    void ShowProgress(const TBestProgress& Progress);
    void Finish(const TBestResult& Result);

    std::atomic<bool> FCancel = false;
    bool FRunning = true;
    double FBudgetSeconds;
    std::function<void(const TBestResult&)> FDone;
    std::thread FWorker;
};
