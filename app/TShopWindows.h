#pragma once

// The added windows of one shop, "Сравнение правил", "Лучшее расписание" and "Своё расписание", and the search for
// its best schedule that feeds them. The shop is the main window's tables as the last run left them, or an instance
// opened from a file that the tables cannot hold. Each window is made when first asked for; whoever owns this object
// tells it Алгоритм 5's schedule of the shop (NoteRun), which it passes on, and it connects what the windows ask for.
// The schedules themselves are the core's, the drawing the windows'.

#include "BestSearchJob.h"
#include "ShownSchedule.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;
class TBestForm;
class THandForm;
class TRulesForm;

// What a search runs and for how long at most; asked for whenever a search starts.
struct TSearchSettings {
    double BudgetSeconds = 600;
    TBestSearchFunction Search;
};

class TShopWindows : public QObject {
public:
    // DialogParent centres the search's progress dialog, null: the comparison window. Subject names the shop in the
    // windows' titles and printed headings ("ta01 (15 × 15)"), "" for the tables. A shop without a chart window to
    // start the search from has it in the comparison window's menu (SearchFromRules).
    TShopWindows(
        QWidget* DialogParent, std::string Subject, bool SearchFromRules, std::function<TSearchSettings()> Settings);
    ~TShopWindows() override;

    // Алгоритм 5's schedule of the shop is Run, with DispatchBatchTime: the comparison shows it, the best and the
    // hand-made windows compare with it, or belong to earlier tables from now on when its routes are others.
    void NoteRun(const TShownSchedule& Run, int DispatchBatchTime);
    const TShownSchedule& Run() const { return FRun; }

    // Searches for the best schedule of the routes on a worker thread, with a progress dialog, from Start when there
    // is one, then shows it in the best-schedule window; a search already running only comes forward.
    void StartSearch(std::optional<TSchedule> Start = std::nullopt);
    // Searches again from the best schedule shown, when it belongs to these routes: only shorter ones are looked for.
    void ContinueSearch();
    // Stops a running search at once; the best schedule so far is still shown.
    void CancelSearch();
    // Opens "Сравнение правил", making it the first time.
    void ShowRules();
    // Opens "Своё расписание" on Start beside Алгоритм 5's batch time on its routes, making it the first time; it
    // knows the best-schedule window's result for the same routes.
    void EditByHand(const TShownSchedule& Start, int DispatchBatchTime);

    // The windows and the running or last search; null until first asked for.
    TRulesForm* Rules() const { return FRules.get(); }
    TBestForm* Best() const { return FBest.get(); }
    THandForm* Hand() const { return FHand.get(); }
    TBestSearchJob* Search() const { return FSearch.get(); }

private:
    // Raise: brings the window to the front, as a result does; the best so far of a running search only shows it.
    void ShowBest(const TShopRoutes& Routes, const TBestResult& Result, int DispatchBatchTime, bool Raise = true);
    // The comparison learns the run and the best schedule of its routes.
    void UpdateRules();

    QWidget* FDialogParent;
    std::string FSubject;
    bool FSearchFromRules;
    std::function<TSearchSettings()> FSettings;
    TShownSchedule FRun;
    int FDispatchBatchTime = 1;
    // The search's job and the best-schedule window go before the comparison: the job waits for its worker to stop.
    std::unique_ptr<TRulesForm> FRules;
    std::unique_ptr<TBestForm> FBest;
    std::unique_ptr<TBestSearchJob> FSearch;
    std::unique_ptr<THandForm> FHand;
};
