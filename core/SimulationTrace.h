#pragma once

// The story of one run, cycle by cycle: which parts the dispatch rule put into which queue and among whom it
// chose, what started, where the clock went, what completed, and how the shop stood. Collected by watching
// the very simulation that fills the work logs, so it explains the chart the user sees and nothing else.
// Numbers are 0-based here, as in the model; the texts say them as users see them.

#include "TSimulationObserver.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A free part waiting for the machine when the rule chose, with what the rule may look at.
struct TTraceCandidate {
    int Part = 0;
    int Priority = 0; // the part's bottleneck position, reported also when priorities are off
    int Time = 0; // the time of the step it waits with
    bool operator==(const TTraceCandidate&) const = default;
};

struct TTraceQueued {
    int Machine = 0;
    int Part = 0; // the rule's choice
    std::vector<TTraceCandidate> Candidates; // in part order, the chosen one among them
    bool operator==(const TTraceQueued&) const = default;
};

struct TTraceStarted {
    int Machine = 0;
    int Part = 0;
    int Start = 0;
    int Finish = 0;
    bool operator==(const TTraceStarted&) const = default;
};

struct TTraceCompleted {
    int Machine = 0;
    int Part = 0;
    int NextMachine = -1; // the machine of the part's next step; -1 when its route is done
    bool operator==(const TTraceCompleted&) const = default;
};

enum TTracePartState : std::uint8_t { tpNoRoute, tpWaiting, tpQueued, tpBusy, tpDone };

// The part a machine works on when it works on none.
constexpr int NoWork = -1;

// A machine as the start step left it.
struct TTraceMachine {
    std::vector<int> Queue; // front first
    int InWork = NoWork; // the part in work, or NoWork when idle
    int Finish = 0; // when that work ends
};

struct TTraceCycle {
    int Clock = 0; // when the cycle began
    std::vector<TTraceQueued> Queued; // by machine, and within one in the order the rule chose
    std::vector<TTraceStarted> Started; // in machine order
    int Until = 0; // the clock after the advance step
    std::vector<TTraceCompleted> Completed; // in machine order, all at Until
    // The shop after the start step: what waits where and what is in work at Clock.
    std::vector<TTraceMachine> Machines; // one per machine of the shop
    std::vector<TTracePartState> Parts; // one per part of the shop
};

struct TSimulationTrace {
    bool UsePriorities = true;
    bool UseQueues = true;
    std::vector<TTraceCycle> Cycles;
    std::optional<TRunEnd> End; // how the run ended, as the simulation said; empty until it has
};

// Fills a trace while it watches a run; the trace is started afresh when the run begins.
class TTraceCollector : public TSimulationObserver {
public:
    explicit TTraceCollector(TSimulationTrace& Trace)
        : FTrace(Trace)
    { }

    void RunBegun(const ShopModel& Model, bool UsePriorities, bool UseQueues) override;
    void CycleBegun(const ShopModel& Model, int Clock) override;
    void PartQueued(const ShopModel& Model, int Machine, int Part) override;
    void OperationStarted(const ShopModel& Model, int Machine, const TWorkRec& Work) override;
    void ClockAdvanced(const ShopModel& Model, int Clock) override;
    void OperationCompleted(const ShopModel& Model, int Machine, const TWorkRec& Work) override;
    void RunEnded(const ShopModel& Model, TRunEnd How) override;

private:
    TSimulationTrace& FTrace;
};

// One cycle (0-based Index) in words, one event a line, the first line naming the cycle and its clock:
// the candidates and the choice of every queuing, the starts, the machines still at work, the clock, the
// completions; the last cycle also says how the run ended. Each line ends with a line break.
std::string TraceCycleText(const TSimulationTrace& Trace, std::size_t Index);

// Every cycle's text, one empty line between them.
std::string TraceText(const TSimulationTrace& Trace);

// The work logs as they stood once cycle Index had started its operations: Schedule gets exactly the trace's
// started work of cycles 0..Index, every other log emptied. Its results and routes are left alone.
void StartedWorkThrough(const TSimulationTrace& Trace, std::size_t Index, ShopModel& Schedule);

// A part's state in a word: "ждёт", "в очереди", "в работе", "готова" ("" for a part without a route).
const char* PartStateText(TTracePartState State);
