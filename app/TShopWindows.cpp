/*
 * Connects the windows for the best schedule, the comparison of rules and the editing by hand
 * around the last run. Each window is created when first needed and kept afterwards. NoteRun
 * stores the run and passes it to those that exist; search results arrive through ShowBest, which
 * refreshes the other two as well. The best window holds the search result, and the rules and the
 * editor ask it for the one that belongs to their tables.
 */
#include "TShopWindows.h"

#include "DataFile.h"
#include "TApplication.h"
#include "TBestForm.h"
#include "THandForm.h"
#include "TRulesForm.h"

#include <QProgressDialog>

#include <algorithm>

namespace {

// Opens the editor by hand on what Window asks for; an error on the way is reported as any handler's is, never
// thrown back through the signal.
template <class TWindow> void ConnectEditByHand(TWindow* Window, TShopWindows* Shop)
{
    // Shop is the connection's context object, so the connection ends with it and the captured
    // pointer is not used after that.
    QObject::connect(Window, &TWindow::EditByHandAsked, Shop, [Shop](const TShownSchedule& Start, int Batch) {
        Application->Guard([&] { Shop->EditByHand(Start, Batch); });
    });
}

} // namespace

TShopWindows::TShopWindows(
    QWidget* DialogParent, std::string Subject, bool SearchFromRules, std::function<TSearchSettings()> Settings)
    : FDialogParent(DialogParent)
    , FSubject(std::move(Subject))
    , FSearchFromRules(SearchFromRules)
    , FSettings(std::move(Settings))
{ }

TShopWindows::~TShopWindows() = default;

void TShopWindows::NoteRun(const TShownSchedule& Run, int DispatchBatchTime)
{
    // Stored before any window is told, because UpdateRules reads FRun. The best window comes
    // first, since the rules and the editor take their best value from it.
    FRun = Run;
    FDispatchBatchTime = DispatchBatchTime;
    if (FBest)
        FBest->NoteRun(FRun.Routes, FDispatchBatchTime);
    UpdateRules();
    if (FHand)
        FHand->NoteRun(FRun.Routes, FDispatchBatchTime);
}

void TShopWindows::ContinueSearch()
{
    if (!FBest)
        return;
    // Goes on only when the best window has a result for the current tables; its schedule becomes
    // the new search's start.
    if (const TBestResult* Best = FBest->ResultFor(FRun.Routes))
        StartSearch(Best->Schedule);
}

void TShopWindows::StartSearch(std::optional<TSchedule> Start)
{
    // One search runs at a time; asking again brings the running one's dialog to the front.
    if (FSearch && FSearch->Running()) {
        FSearch->Dialog->raise();
        return;
    }
    // A copy, also captured by the callbacks: a run noted during the search replaces FRun, but the
    // results still belong to the tables searched.
    const TShopRoutes Routes = FRun.Routes;
    if (StepCount(Routes) == 0) {
        Application->MessageBox(
            "Искать нечего: в маршрутах нет ни одной операции", Application->Title(), MB_OK | MB_ICONWARNING);
        return;
    }
    const int DispatchBatchTime = FDispatchBatchTime;
    const TSearchSettings Settings = FSettings();
    // Destroys the finished job before the next is built; assignment alone would build the new one
    // while the old still exists.
    FSearch.reset();
    FSearch = std::make_unique<TBestSearchJob>(
        FDialogParent ? FDialogParent : FRules.get(), Routes, Settings.BudgetSeconds, Settings.Search,
        [this, Routes, DispatchBatchTime](const TBestResult& Result) {
            // A refused search is told in a box and leaves the windows as they are.
            if (Result.Outcome == TBestOutcome::Refused) {
                Application->MessageBox(Result.Refusal, InputErrorCaption, MB_OK | MB_ICONWARNING);
                return;
            }
            ShowBest(Routes, Result, DispatchBatchTime);
        },
        [this, Routes, DispatchBatchTime](const TSchedule& Best, const TBestProgress& Progress) {
            // The best so far, in the window as the search goes on, without taking the user's focus each time.
            TBestResult SoFar;
            SoFar.Outcome = TBestOutcome::Searching;
            SoFar.Schedule = Best;
            // At least 1, which also keeps the upper limit of the clamp below from falling under
            // its lower one, as std::clamp requires.
            SoFar.BatchTime = std::max(Best.Makespan(), 1);
            // Keeps the bound between 1 and the batch time found: with a batch time of 12, a
            // reported 0 becomes 1 and 15 becomes 12.
            SoFar.LowerBound = std::clamp(Progress.LowerBound, 1, SoFar.BatchTime);
            ShowBest(Routes, SoFar, DispatchBatchTime, false);
        },
        std::move(Start));
}

void TShopWindows::ShowBest(const TShopRoutes& Routes, const TBestResult& Result, int DispatchBatchTime, bool Raise)
{
    if (!FBest) {
        FBest = std::make_unique<TBestForm>();
        FBest->SetSubject(FSubject);
        FBest->ContinueSearch = [this] { ContinueSearch(); };
        ConnectEditByHand(FBest.get(), this);
    }
    // When the result is not taken, the other windows need no refresh.
    if (!FBest->ShowResult(Routes, Result, DispatchBatchTime))
        return;
    // A run made while the search went on may have other tables, or other options on the same ones.
    FBest->NoteRun(FRun.Routes, FDispatchBatchTime);
    // Progress reports pass Raise as false, so a window already visible is left where it is; a
    // hidden one is shown all the same.
    if (Raise || !FBest->isVisible())
        FBest->Show();
    // The editor's figures include the best known value, which may just have changed.
    if (FHand)
        FHand->ShowFigures();
    UpdateRules();
}

void TShopWindows::CancelSearch()
{
    if (FSearch)
        FSearch->Cancel();
}

void TShopWindows::ShowRules()
{
    if (!FRules) {
        FRules = std::make_unique<TRulesForm>();
        FRules->SetSubject(FSubject);
        ConnectEditByHand(FRules.get(), this);
        if (FSearchFromRules) {
            FRules->OfferBestSearch();
            connect(FRules.get(), &TRulesForm::BestSearchAsked, this,
                [this] { Application->Guard([this] { StartSearch(); }); });
        }
        // Fills the new window from the stored run; later runs and results refresh it even while
        // it is hidden, so reopening needs just Show.
        UpdateRules();
    }
    FRules->Show();
}

void TShopWindows::UpdateRules()
{
    // Passes null when there is no best window or its result is for other tables; the comparison
    // then has no best line.
    if (FRules)
        FRules->ShowComparison(FRun, FBest ? FBest->ResultFor(FRun.Routes) : nullptr);
}

void TShopWindows::EditByHand(const TShownSchedule& Start, int DispatchBatchTime)
{
    if (StepCount(Start.Routes) == 0) {
        Application->MessageBox(
            "Изменять нечего: в маршрутах нет ни одной операции", Application->Title(), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!FHand) {
        FHand = std::make_unique<THandForm>();
        FHand->SetSubject(FSubject);
        // FBest is looked up at each call, so a best window created after the editor is found too.
        FHand->BestKnown = [this](const TShopRoutes& Tables) -> std::optional<int> {
            if (const TBestResult* Best = FBest ? FBest->ResultFor(Tables) : nullptr)
                return Best->BatchTime;
            return std::nullopt;
        };
    }
    // A start that is refused does not bring up the window.
    if (FHand->StartFrom(Start, DispatchBatchTime))
        FHand->Show();
}
