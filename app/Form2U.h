#pragma once

// The chart window: it shows the picture the main window draws, at its own size, and asks for a new
// drawing when it is resized. Closing it only hides it until the next run shows it again. Beside saving and
// copying, its menu shows how the run built the chart, searches for the best schedule of the same tables and
// opens the run's schedule to be changed by hand. It opens the added windows and connects what they ask for.

#include "BestSearchJob.h"
#include "ShownSchedule.h"
#include "TChartWindow.h"

#include <QImage>

#include <memory>
#include <optional>
#include <string>

class QAction;
class TBestForm;
class TRulesForm;
class THandForm;
class TTraceForm;

class TForm2 : public TChartWindow {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;
    std::string ClassName() const override { return "TForm2"; }

    // The chart window's own menu items, after saving and copying.
    QAction* TraceItem;
    QAction* BestItem;
    QAction* RulesItem;
    QAction* HandItem;

    // Tells Resized, so that whoever draws the chart draws it again at the new size.
    void FormResize(TObject* Sender);

    // The chart of the last run, as the main window draws it into the image.
    void DrawPicture(TCanvas& Canvas, int Width, int Height) const override;
    // Opens "Ход имитации" on the last run, creating it the first time.
    void ShowTrace();
    // A run has ended, well or not: the window "Ход имитации", if open, explains that one from here on, and the
    // best-schedule window, if any, learns whether it still belongs to the tables.
    void RunFinished();
    // The window "Ход имитации"; null until it is first opened.
    TTraceForm* TraceWindow() const { return FTraceWindow.get(); }
    // Searches for the best schedule of the last run's tables on a worker thread, with a progress dialog, then
    // shows it in the best-schedule window.
    void StartBestSearch();
    // Searches again from the best schedule the best-schedule window holds, when it belongs to the last run's
    // tables: the new search looks only for shorter ones.
    void ContinueBestSearch();
    // Stops a running search at once; the best schedule so far is still shown.
    void CancelBestSearch();
    // The search goes on until it has proved the optimum or the user stops it; this limit only keeps a search
    // forgotten on a large shop from running for ever. Tests make it short.
    double BestBudgetSeconds = 600;
    // The search itself; tests put in one of their own.
    TBestSearchFunction BestSearchFunction = FindBestSchedule;
    // The running or last search, and the best-schedule window; null until first asked for.
    TBestSearchJob* BestSearch() const { return FBestSearch.get(); }
    TBestForm* BestForm() const { return FBestForm.get(); }
    // Opens "Сравнение правил" on the last run, creating it the first time.
    void ShowRules();
    // The window "Сравнение правил"; null until it is first opened.
    TRulesForm* RulesWindow() const { return FRulesWindow.get(); }

    // Opens "Своё расписание" on Start, a schedule another window shows, beside Алгоритм 5's batch time on the
    // same tables, creating the window the first time; it knows the best-schedule window's result for the same
    // tables. The best-schedule window and "Сравнение правил" ask for it from their menus.
    void EditByHand(const TShownSchedule& Start, int DispatchBatchTime);
    // The window "Своё расписание"; null until first opened.
    THandForm* HandForm() const { return FHandForm.get(); }

    // The window's 32 x 32 icon, black on white: axes marked y and t, and a curve that rises steeply
    // from the origin and levels off.
    static QImage ChartIcon();

signals:
    // The window has changed its size; its picture is to be drawn again.
    void Resized();

protected:
    std::vector<TGanttBox> ChartBoxes(int Width, int Height) const override;

private:
    // Searches the routes of the last run, from Start when there is one.
    void StartSearch(std::optional<TSchedule> Start);
    // The comparison of rules learns the last run and the best schedule of its tables.
    void UpdateRules();

    std::unique_ptr<TTraceForm> FTraceWindow;
    std::unique_ptr<TRulesForm> FRulesWindow;
    std::unique_ptr<TBestForm> FBestForm;
    std::unique_ptr<TBestSearchJob> FBestSearch;
    std::unique_ptr<THandForm> FHandForm;
};

extern TForm2* Form2;
