#pragma once

// A schedule as the windows, the printed documents and the companion show it: the routes it belongs to, the
// schedule, where it came from (with whether it belongs to earlier tables than the main window's) and why there is
// none when it was refused. Whoever makes a schedule makes this value once; everything shown of it is built from it
// by ShowSchedule, so no two windows work it out in ways of their own.

#include "ScheduleOrigin.h"
#include "ShopModel.h"
#include "TSchedule.h"

#include <optional>
#include <string>
#include <vector>

struct TShownSchedule {
    TShopRoutes Routes;
    TSchedule Schedule; // empty when refused
    TScheduleOrigin Origin;
    // "" when Schedule is a schedule of Routes; otherwise why there is none, in the user's words.
    std::string Refusal;

    // The batch time as a run counts it (the latest finish, never below 1); none when refused or when the routes
    // have no step at all.
    std::optional<int> BatchTime() const;
};

// Алгоритм 5's run with its options, of rules and so on: the value with its origin filled in.
TShownSchedule ShownRun(TShopRoutes Routes, TSchedule Schedule, bool UsePriorities, bool UseQueues);
TShownSchedule ShownRule(TShopRoutes Routes, TDispatchRule Rule);
TShownSchedule ShownBest(TShopRoutes Routes, TSchedule Schedule, bool Proven, int LowerBound);
// A schedule shaped by hand from Start, of Start's routes and tables.
TShownSchedule ShownHand(const TShownSchedule& Start, TSchedule Schedule);

// What is shown of a schedule: the model the charts draw and the reports read (the routes, every part's
// bottleneck, the work logs and the batch time), the two reports, and the printed heading's first words.
struct TShownFacts {
    ShopModel Model;
    std::vector<std::string> Reports; // the bottleneck report, then the work report
    THeadingWords Heading;
};

// Builds what is shown of Shown in a window titled WindowTitle; a refused schedule shows its routes without work.
TShownFacts ShowSchedule(const TShownSchedule& Shown, const std::string& WindowTitle);

// Fills Model with what the charts draw of Shown, as ShowSchedule does, for a window that keeps its model.
void ShowInModel(ShopModel& Model, const TShownSchedule& Shown);
