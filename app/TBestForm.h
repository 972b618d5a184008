#pragma once

// The best-schedule window: the best schedule a search found, drawn as the colour chart (a colour per part, a
// time axis, a legend), under a line that compares its batch time with the run's. The line wraps to the window's width
// and is part of the picture, so a saved or copied picture carries it too. A later run on the same tables puts its own
// batch time into the line; after a run on other tables the window stays as it was and says that it belongs to
// the earlier tables. The search itself is the chart window's to start, and the editor by hand the chart window's
// to open when this window asks for it. The chart zooms in time (see TChartZoom).

#include "BestSearch.h"
#include "ShownSchedule.h"
#include "TChartWindow.h"

#include <functional>
#include <string>
#include <vector>

class TBestForm : public TChartWindow {
    Q_OBJECT

public:
    TBestForm();
    ~TBestForm() override;
    std::string ClassName() const override { return "TBestForm"; }

    // Shows Result, found for Routes, beside the run's batch time. Returns false, showing nothing new, when
    // the schedule fails the route check.
    bool ShowResult(const TShopRoutes& Routes, const TBestResult& Result, int DispatchBatchTime);
    // A run on Routes has ended with DispatchBatchTime: on the same tables the line takes that batch time; on
    // other tables the window belongs to the earlier tables from then on.
    void NoteRun(const TShopRoutes& Routes, int DispatchBatchTime);

    // The comparison line, e.g. "Алгоритм 5: 1223 · лучшее: 930 (оптимум доказан)"; empty before a result.
    const std::string& Comparison() const { return FComparison; }
    // That line for a result and the run's batch time, before any note about earlier tables.
    static std::string Summary(const TBestResult& Result, int DispatchBatchTime);
    // The comparison as the picture shows it at Width: in lines that fit, broken between words.
    std::vector<std::string> ComparisonLines(int Width) const;
    // Where the chart begins below those lines.
    int ChartTop(int Width) const;

    // The schedule shown: the one found, with the routes it was found for; its origin is the best's, of earlier
    // tables after a run on other tables.
    const TShownSchedule& Shown() const { return FShown; }
    // The same as a model's work logs.
    const ShopModel& Model() const { return FModel; }
    // The chart of a picture Width x Height as the screen shows it below the lines, from ChartTop(Width) down:
    // in its own coordinates, its top at 0, laid out at the zoomed width.
    TColourLayout ChartLayout(int Width, int Height) const;
    // The result shown, when it was found for Routes; null otherwise.
    const TBestResult* ResultFor(const TShopRoutes& Routes) const;

    // "Продолжить поиск": offered after a search that stopped without a proof, while the window belongs to the
    // tables; it calls ContinueSearch, the chart window's to set.
    QAction* ContinueItem;
    std::function<void()> ContinueSearch;
    // Asks for the schedule shown to be opened in "Своё расписание" (EditByHandAsked).
    QAction* HandItem;

    // The comparison lines, and the chart below them.
    void DrawPicture(TCanvas& Canvas, int Width, int Height) const override;

signals:
    // The user wants to change Start, the schedule shown, by hand, beside Алгоритм 5's batch time on its tables.
    void EditByHandAsked(const TShownSchedule& Start, int DispatchBatchTime);

protected:
    std::optional<TChartTip> ChartTipAt(int X, int Y, int Width, int Height) const override;
    // The picture follows the image's size.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ShowComparison();

    TShownSchedule FShown;
    ShopModel FModel;
    // The result as the search gave it: what "Продолжить поиск" goes on from, and what the line tells of it.
    TBestResult FResult;
    int FDispatchBatchTime = 0;
    std::string FComparison;
};
