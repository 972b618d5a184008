/*
 * Turns each source of a schedule into the same value, then derives the model, the reports and the
 * heading from it. The makers take routes and schedules by value and move them into the result, so
 * whatever must be read from them is read before the move.
 */
#include "ShownSchedule.h"

#include "Algorithm5Rule.h"
#include "Reports.h"

#include <algorithm>
#include <utility>

std::optional<int> TShownSchedule::BatchTime() const
{
    if (!Refusal.empty() || StepCount(Routes) == 0)
        return std::nullopt;
    // A schedule whose works all finish at 0 still counts as 1.
    return std::max(Schedule.Makespan(), 1);
}

TShownSchedule ShownRun(TShopRoutes Routes, TSchedule Schedule, bool UsePriorities, bool UseQueues)
{
    // A run whose times were refused leaves no work at all where the routes have steps: it has no schedule.
    bool AnyWork = false;
    for (const auto& Machine : Schedule.Machines)
        AnyWork = AnyWork || !Machine.empty();
    TShownSchedule Shown{ std::move(Routes), std::move(Schedule), DispatchOrigin(UsePriorities, UseQueues), {} };
    // Routes has been moved from by now, so the steps are counted in Shown. Routes without steps
    // and without work are no refusal.
    if (!AnyWork && StepCount(Shown.Routes) > 0)
        Shown.Refusal = "нет расписания";
    return Shown;
}

TShownSchedule ShownRule(TShopRoutes Routes, TDispatchRule Rule)
{
    TRuleResult Result = ScheduleByRule(Routes, Rule);
    return { std::move(Routes), std::move(Result.Schedule), RuleOrigin(Rule), std::move(Result.Refusal) };
}

TShownSchedule ShownBest(TShopRoutes Routes, TSchedule Schedule, bool Proven, int LowerBound)
{
    // Worked out before the return, because the braces are evaluated left to right and Schedule
    // would already be moved from when BestOrigin is called.
    const int BatchTime = std::max(Schedule.Makespan(), 1);
    return { std::move(Routes), std::move(Schedule), BestOrigin(Proven, BatchTime, LowerBound), {} };
}

TShownSchedule ShownHand(const TShownSchedule& Start, TSchedule Schedule)
{
    return { Start.Routes, std::move(Schedule), HandOrigin(Start.Origin), {} };
}

void ShowInModel(ShopModel& Model, const TShownSchedule& Shown)
{
    BuildRoutes(Model, Shown.Routes);
    // The bottlenecks belong to the routes; the printed report names them as a run's does.
    FindBottlenecks(Model);
    FillWorkLogs(Model, Shown.Schedule);
}

TShownFacts ShowSchedule(const TShownSchedule& Shown, const std::string& WindowTitle)
{
    TShownFacts Facts;
    // The model is filled first because both reports read it.
    ShowInModel(Facts.Model, Shown);
    Facts.Reports = { BottleneckReport(Facts.Model), WorkReport(Facts.Model) };
    Facts.Heading = HeadingWords(WindowTitle, Shown.Origin);
    return Facts;
}
