#pragma once

// What the program's windows share: the one shop model and how its last run went. The main window runs the
// schedule into them; the chart window and the windows it opens read them. Neither window is known here.

#include "ShopModel.h"
#include "SimulationTrace.h"

// The one shop model of the program: the last run's routes, work logs and results.
extern ShopModel Shop;
// How the last run's simulation went, cycle by cycle; empty when the last run was refused or failed.
extern TSimulationTrace ShopTrace;
