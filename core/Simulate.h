#pragma once

// The shop simulation and the results it leaves for the chart and the reports.

#include "ShopModel.h"

#include <string>

class TSimulationObserver;

struct TSimulation {
    int Cycles = 0; // cycles of the loop, the last one (without progress) included
    // An operation would have finished at TimeInfinity or later; the run stopped there and its logs are of
    // no use.
    bool TooLong = false;
};

// Runs the shop in cycles of dispatch, start, clock advance and completion until nothing moves, filling
// every machine's work log. Never runs more cycles than the model has operations plus one. Stops at the
// first operation whose finish would reach TimeInfinity. An observer, when given, is told each cycle's
// events as they happen and, at the end, how the run ended; it does not change the run.
TSimulation Simulate(ShopModel& Model, bool UsePriorities, bool UseQueues, TSimulationObserver* Observer = nullptr);

// MachinesUsed and BatchTime. BatchTime starts again from 1 only for a run started by the button;
// after a run started by an option box it never shrinks.
void ComputeResults(ShopModel& Model, bool StartedByButton);

// "" when no operation time is negative; otherwise the message that refuses the times.
std::string CheckTimes(const ShopModel& Model);

// The refusal of a batch whose schedule would reach TimeInfinity.
extern const char* const BatchTooLongMessage;

// The refusal of a negative operation time.
extern const char* const NegativeTimeMessage;
