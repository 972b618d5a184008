#pragma once

// The chart window: it shows the picture the main window draws, at its own size, and asks for a new
// drawing when it is resized. Closing it only hides it until the next run shows it again. A right click
// offers to save the chart to a file or copy it, to show how the run built it, or to search for the best schedule
// of the same tables; hovering over a box names its part, machine and times.

#include "ChartExport.h"
#include "TForm.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QMenu;
class TBestForm;
class TBestSearchJob;
class TImage;
class TTraceForm;

class TForm2 : public TForm {
public:
    TForm2();
    ~TForm2() override;
    std::string ClassName() const override { return "TForm2"; }

    TImage* Image1;

    // The context menu of the chart and its items.
    QMenu* PopupMenu1;
    QAction* SaveItem;
    QAction* CopyItem;
    QAction* TraceItem;
    QAction* BestItem;

    void FormResize(TObject* Sender);

    // Asks where to save the chart; opens the save dialog unless replaced (tests answer it themselves).
    std::function<TChartFileChoice()> AskChartFile;
    // Writes the chart as the window shows it to the file the user picks; a failure is reported in a box.
    void SaveChart();
    // Puts the picture on the clipboard.
    void CopyChart();
    // Opens "Ход имитации" on the last run, creating it the first time.
    void ShowTrace();
    // A run has ended, well or not: the window "Ход имитации", if open, now explains that one, and the
    // best-schedule window, if any, learns whether it still belongs to the tables.
    void RunFinished();
    // The window "Ход имитации"; null until it is first opened.
    TTraceForm* TraceWindow() const { return FTraceWindow.get(); }
    // Searches for the best schedule of the last run's tables on a worker thread, with a progress dialog, then
    // shows it in the best-schedule window.
    void StartBestSearch();
    // Stops a running search at once; the best schedule so far is still shown.
    void CancelBestSearch();
    // The search's time budget; tests make it short.
    double BestBudgetSeconds = 10;
    // The running or last search, and the best-schedule window; null until first asked for.
    TBestSearchJob* BestSearch() const { return FBestSearch.get(); }
    TBestForm* BestForm() const { return FBestForm.get(); }

    // The tooltip at (X, Y) of the image: part, machine and times of the box there, empty between boxes.
    std::string ChartTooltipAt(int X, int Y) const;

    // The window's 32 x 32 icon, black on white: axes marked y and t, and a curve that rises steeply
    // from the origin and levels off.
    static QImage ChartIcon();

protected:
    // The menu and the tooltips belong to the image, which covers the whole window.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    std::unique_ptr<TTraceForm> FTraceWindow;
    std::unique_ptr<TBestForm> FBestForm;
    std::unique_ptr<TBestSearchJob> FBestSearch;
};

extern TForm2* Form2;
