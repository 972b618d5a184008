#pragma once

// What a caller may watch of a simulation while it runs, to explain the schedule afterwards cycle by cycle.
// The observer only looks: it gets the model read-only and cannot change the run. A run without an observer
// does exactly the same work and no more.

#include "ShopModel.h"

#include <cstdint>

// How a run ended: nothing more could move; an operation would have finished at TimeInfinity or later, so the
// run stopped at its start step; or the run met the cap of one cycle more than the model has operations.
enum TRunEnd : std::uint8_t { reFinished, reTooLong, reCycleCap };

class TSimulationObserver {
public:
    virtual ~TSimulationObserver() = default;

    // Once, before the first cycle, with the options the dispatch rule is run with.
    virtual void RunBegun(const ShopModel&, bool /*UsePriorities*/, bool /*UseQueues*/) { }
    // At the start of every cycle, the last one (in which nothing moves) included.
    virtual void CycleBegun(const ShopModel&, int /*Clock*/) { }
    // The dispatch step chose Part for Machine's queue. Called just before the part joins the queue, so the
    // model still shows every free part the rule chose among.
    virtual void PartQueued(const ShopModel&, int /*Machine*/, int /*Part*/) { }
    // The start step began Work on Machine.
    virtual void OperationStarted(const ShopModel&, int /*Machine*/, const TWorkRec& /*Work*/) { }
    // The advance step moved the clock to Clock (or left it). The queues, the machines and the parts are
    // still as the start step left them.
    virtual void ClockAdvanced(const ShopModel&, int /*Clock*/) { }
    // Work on Machine was completed; its part already stands at its next step (Current null when done).
    virtual void OperationCompleted(const ShopModel&, int /*Machine*/, const TWorkRec& /*Work*/) { }
    // Once, after the last cycle, with how the run ended. A run stopped as too long ends within its last
    // cycle's start step: that cycle has no advance and no completion.
    virtual void RunEnded(const ShopModel&, TRunEnd /*How*/) { }
};
