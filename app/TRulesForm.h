#pragma once

// The window "Сравнение правил": the batch time of the last run and of each of the six classic rules on the same
// tables, side by side as bars, the shortest highlighted, with the lower bound and, once a search has run on
// these tables, the best batch time as lines across them. The chosen bar's schedule is drawn below the bars by
// the colour chart; a click on a bar chooses it, and so does the keyboard (Up, Down, Tab and Shift+Tab walk the
// bars, Enter or Space shows the one walked to). The picture saved or copied is the bars and the chart below.
// The chart window tells it of every run, and opens the editor by hand when this window asks for it; it changes
// nothing, and closing it only hides it. The chart below the bars zooms in time (see TChartZoom). For an instance
// opened from a file, which has no chart window, it also asks for the search of the best schedule.

#include "BestSearch.h"
#include "ShownSchedule.h"
#include "TBarLayout.h"
#include "TChartWindow.h"

#include <optional>
#include <string>
#include <vector>

class TRulesForm : public TChartWindow {
    Q_OBJECT

public:
    TRulesForm();
    ~TRulesForm() override;
    std::string ClassName() const override { return "TRulesForm"; }

    // "Изменить расписание вручную…": asks for the hand-made editor on the schedule shown (EditByHandAsked).
    QAction* HandItem;
    // "Найти лучшее расписание…", once offered: asks for the search (BestSearchAsked); null until then.
    QAction* BestItem = nullptr;
    void OfferBestSearch();

    // Compares the run's schedule with every rule's on the run's routes, the lower bound and, when given, the best
    // a search found for these routes. The row chosen stays chosen and shows its new schedule.
    void ShowComparison(const TShownSchedule& Run, const TBestResult* Best);

    // The rows from the top: "Алгоритм 5" with the options it ran with, then the rules in their order, each by
    // its code and name.
    int RowCount() const { return static_cast<int>(FRows.size()); }
    const std::string& RowName(int Row) const;
    // What a bar's tooltip says: the rule in one sentence, or the run's options.
    const std::string& RowTip(int Row) const;
    // None when the schedule was refused, or the tables hold no step.
    std::optional<int> RowBatchTime(int Row) const;
    // Shows Row's schedule below the bars; the keyboard stands on it too.
    void ChooseRow(int Row);
    int ChosenRow() const { return FChosen; }
    // The row the keyboard stands on: Enter shows its schedule.
    int FocusedRow() const { return FFocused; }
    // The chosen row's schedule, drawn below the bars, with its routes and where it came from: the run with its
    // options, or the row's rule.
    const TShownSchedule& Shown() const;
    const TSchedule& ShownSchedule() const { return Shown().Schedule; }
    const std::string& ShownName() const { return RowName(FChosen); }
    // The routes the schedules belong to.
    const TShopRoutes& Routes() const { return FRows.front().Shown.Routes; }

    // The bars of the picture at Width; the chart of the shown schedule fills the picture below them.
    TBarLayout Bars(int Width) const;
    // That chart in a picture Width x Height as the screen shows it, laid out at the zoomed width, its top at 0.
    TColourLayout ChartLayout(int Width, int Height) const;

    // The bars, and the chosen schedule's chart below them.
    void DrawPicture(TCanvas& Canvas, int Width, int Height) const override;

signals:
    // The user wants to change Start, the chosen row's schedule, by hand, beside Алгоритм 5's batch time on its
    // tables.
    void EditByHandAsked(const TShownSchedule& Start, int DispatchBatchTime);
    // The user wants the best schedule of the routes compared.
    void BestSearchAsked();

protected:
    std::optional<TChartTip> ChartTipAt(int X, int Y, int Width, int Height) const override;
    // A click on a bar and the keys that walk the bars belong to the picture.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TRow {
        std::string Name;
        std::string Tip;
        // The row's schedule of the routes compared; its batch time is the bar's, none when it was refused.
        TShownSchedule Shown;
    };

    // The run's row: its name with its options, and its schedule.
    void ShowRun(const TShownSchedule& Run);
    // Every batch time compared, the lower bound and the best, for the printed document.
    std::string ComparisonText() const;
    TBarChartContents Contents() const;
    // Moves the keyboard Step rows on, round from the last to the first and back.
    void Walk(int Step);
    bool HandleKey(int Key, Qt::KeyboardModifiers Modifiers);
    void Redraw();

    std::vector<TRow> FRows;
    std::optional<int> FLowerBound;
    std::optional<int> FBest;
    bool FBestProven = false;
    int FChosen = 0;
    int FFocused = 0;
};
