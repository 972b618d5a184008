#pragma once

// The best-schedule window: the best schedule a search found, drawn by the same chart drawing as the chart
// window, under one line that compares its batch time with the run's. A right click saves or copies the chart.
// After a run on other tables the window stays as it was and says that it belongs to the earlier tables. The
// search itself is the chart window's to start.

#include "BestSearch.h"
#include "ChartExport.h"
#include "TForm.h"

#include <functional>
#include <string>

class QAction;
class QMenu;
class TImage;
class TLabel;

class TBestForm : public TForm {
public:
    TBestForm();
    ~TBestForm() override;
    std::string ClassName() const override { return "TBestForm"; }

    TLabel* Label1; // the comparison line
    TImage* Image1;
    QMenu* PopupMenu1;
    QAction* SaveItem;
    QAction* CopyItem;

    // Shows Result, found for Routes, beside the run's batch time. Returns false, showing nothing new, when
    // the schedule fails the route check.
    bool ShowResult(const TShopRoutes& Routes, const TBestResult& Result, int DispatchBatchTime);
    // A run has been made on Routes: the window belongs to the earlier tables unless they are the same.
    void NoteRun(const TShopRoutes& Routes);
    bool EarlierTables() const { return FEarlierTables; }

    // The comparison line, e.g. "Алгоритм 5: 1223 · лучшее: 930 (оптимум доказан)".
    static std::string Summary(const TBestResult& Result, int DispatchBatchTime);

    // The schedule shown, as a model's work logs.
    const ShopModel& Model() const { return *FModel; }

    // Asks where to save the chart; opens the save dialog unless replaced (tests answer it themselves).
    std::function<TChartFileChoice()> AskChartFile;
    void SaveChart();
    void CopyChart();
    void DrawChart();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Layout();
    void ShowSummary();

    std::unique_ptr<ShopModel> FModel;
    TShopRoutes FRoutes;
    std::string FSummary;
    bool FEarlierTables = false;
};
