#pragma once

// What the program's windows share: the one shop model, how its last run went, and the chart's redraw.
// The chart window reads these without knowing the main window, which owns them.

#include "ScheduleOrigin.h"
#include "ShopModel.h"
#include "SimulationTrace.h"
#include "TSchedule.h"

// The one shop model of the program: the last run's routes, work logs and results.
extern ShopModel Shop;
// How the last run's simulation went, cycle by cycle; empty when the last run was refused or failed.
extern TSimulationTrace ShopTrace;

// Redraws the chart from the shop model, as a resize of either window does; nothing before the main window exists.
void RedrawChart();

// Opens "Своё расписание" on Start, a schedule of Routes that a window shows as Origin says (of earlier tables when
// that window's are), beside Алгоритм 5's batch time on the same tables; any window may offer it. Nothing before
// the chart window exists.
void EditScheduleByHand(
    const TShopRoutes& Routes, const TSchedule& Start, const TScheduleOrigin& Origin, int DispatchBatchTime);
