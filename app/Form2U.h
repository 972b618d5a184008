#pragma once

// The chart window: it shows the picture the main window draws, at its own size, and asks for a new
// drawing when it is resized. Closing it only hides it until the next run shows it again. Beside saving and
// copying, its menu shows how the run built the chart, searches for the best schedule of the same tables and
// opens the run's schedule to be changed by hand. It owns the added windows of the tables and of an instance opened
// from a file that the tables cannot hold (TShopWindows each), and tells the tables' ones of every run.

#include "BestSearchJob.h"
#include "ShownSchedule.h"
#include "TChartWindow.h"
#include "TInstance.h"

#include <QImage>

#include <memory>
#include <optional>
#include <string>

class QAction;
class TBestForm;
class TRulesForm;
class THandForm;
class TShopWindows;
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
    TBestSearchJob* BestSearch() const;
    TBestForm* BestForm() const;
    // Opens "Сравнение правил" on the last run, creating it the first time.
    void ShowRules();
    // The window "Сравнение правил"; null until it is first opened.
    TRulesForm* RulesWindow() const;

    // Opens "Своё расписание" on Start, a schedule another window shows, beside Алгоритм 5's batch time on the
    // same tables, creating the window the first time; it knows the best-schedule window's result for the same
    // tables. The best-schedule window and "Сравнение правил" ask for it from their menus.
    void EditByHand(const TShownSchedule& Start, int DispatchBatchTime);
    // The window "Своё расписание"; null until first opened.
    THandForm* HandForm() const;

    // Opens "Сравнение правил" on Instance, a shop the tables cannot hold: Алгоритм 5's rule with both options on
    // and the six rules on its routes, titled with its name and size. From there its best schedule and its own
    // "Своё расписание" follow; runs of the tables never touch them. An instance opened later replaces it.
    void CompareInstance(const TInstance& Instance);
    // The windows of the instance opened last; null before any.
    TShopWindows* InstanceWindows() const { return FInstance.get(); }

    // The window's 32 x 32 icon, black on white: axes marked y and t, and a curve that rises steeply
    // from the origin and levels off.
    static QImage ChartIcon();

signals:
    // The window has changed its size; its picture is to be drawn again.
    void Resized();

protected:
    std::vector<TGanttBox> ChartBoxes(int Width, int Height) const override;

private:
    std::unique_ptr<TTraceForm> FTraceWindow;
    std::unique_ptr<TShopWindows> FTables;
    std::unique_ptr<TShopWindows> FInstance;
};

extern TForm2* Form2;
