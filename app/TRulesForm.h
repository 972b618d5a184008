#pragma once

// The window "Сравнение правил": the batch time of the last run and of each of the six classic rules on the same
// tables, side by side as bars, the shortest highlighted, with the lower bound and, once a search has run on
// these tables, the best batch time as lines across them. The chosen bar's schedule is drawn below the bars by
// the colour chart; a click on a bar chooses it, and so does the keyboard (Up, Down, Tab and Shift+Tab walk the
// bars, Enter or Space shows the one walked to). The picture saved or copied is the bars and the chart below.
// The chart window tells it of every run; it changes nothing, and closing it only hides it.

#include "BestSearch.h"
#include "TBarLayout.h"
#include "TChartWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TRulesForm : public TChartWindow {
public:
    TRulesForm();
    ~TRulesForm() override;
    std::string ClassName() const override { return "TRulesForm"; }

    // "Изменить расписание вручную…": the hand-made editor, starting from the schedule shown.
    QAction* HandItem;

    // Compares the run's schedule of Routes with every rule's, the lower bound and, when given, the best a search
    // found for these routes. The row chosen stays chosen, now showing its new schedule.
    void ShowComparison(const TShopRoutes& Routes, const TSchedule& Run, const TBestResult* Best);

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
    // The schedule drawn below the bars, and the name of its row.
    const TSchedule& ShownSchedule() const;
    const std::string& ShownName() const { return RowName(FChosen); }
    // Where the schedule shown came from: the run with its options, or the row's rule.
    TScheduleOrigin ShownOrigin() const;
    // The routes the schedules belong to.
    const TShopRoutes& Routes() const { return FRoutes; }

    // The bars of the picture at Width; the chart of the shown schedule fills the picture below them.
    TBarLayout Bars(int Width) const;

    // The bars, and the chosen schedule's chart below them.
    void DrawPicture(TCanvas& Canvas, int Width, int Height) const override;

protected:
    // The printed document tells the chosen schedule's reports and every batch time compared; its heading names
    // the chosen row.
    const ShopModel& DocumentModel() const override { return *FShown; }
    TScheduleOrigin DocumentOrigin() const override;
    std::vector<std::string> DocumentNotes() const override;
    std::optional<TChartTip> ChartTipAt(int X, int Y, int Width, int Height) const override;
    // A click on a bar and the keys that walk the bars belong to the picture.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct TRow {
        std::string Name;
        std::string Tip;
        std::optional<int> BatchTime;
        TSchedule Schedule;
        TScheduleOrigin Origin;
    };

    // The run's row: its options, its schedule, and its batch time unless the run was refused.
    void ShowRun(const TSchedule& Run, bool AnyStep);
    TBarChartContents Contents() const;
    // Moves the keyboard Step rows on, round from the last to the first and back.
    void Walk(int Step);
    bool HandleKey(int Key, Qt::KeyboardModifiers Modifiers);
    void Redraw();

    TShopRoutes FRoutes;
    std::vector<TRow> FRows;
    std::optional<int> FLowerBound;
    std::optional<int> FBest;
    bool FBestProven = false;
    int FChosen = 0;
    int FFocused = 0;
    // The shown schedule as work logs, for the tooltips' boxes.
    std::unique_ptr<ShopModel> FShown;
};
