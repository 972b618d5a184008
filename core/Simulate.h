#pragma once

// The shop simulation and the results it leaves for the chart and the reports.

#include "ShopModel.h"

#include <string>

// Runs the shop in cycles of dispatch, start, clock advance and completion until nothing moves, filling
// every machine's work log. Never runs more cycles than the model has operations plus one; returns the
// number of cycles it ran.
int Simulate(ShopModel& Model, bool UsePriorities, bool UseQueues);

// MachinesUsed and BatchTime. BatchTime starts again from 1 only for a run started by the button;
// after a run started by an option box it never shrinks.
void ComputeResults(ShopModel& Model, bool StartedByButton);

// "" when the operation times let the simulation end; otherwise the message that refuses them.
std::string CheckTimes(const ShopModel& Model);
