/*
 * Keeps a run of the simulation as plain values and turns that record into Russian text or back
 * into work logs. The collector's calls follow the order of the run: RunBegun starts a new trace,
 * CycleBegun appends a cycle, and the calls for queuing, starts, clock and completions all write
 * into the last cycle, so none of them may come before a CycleBegun. The functions after the
 * collector only read the trace, and they can do so long after the model has changed.
 */
#include "SimulationTrace.h"

#include "Algorithm5Rule.h"

#include <string>

void TTraceCollector::RunBegun(const ShopModel&, bool UsePriorities, bool UseQueues)
{
    // Replacing the whole trace drops the cycles and the end of an earlier run, so one collector
    // can watch several runs in turn.
    FTrace = TSimulationTrace{ UsePriorities, UseQueues, {}, std::nullopt };
}

void TTraceCollector::CycleBegun(const ShopModel& Model, int Clock)
{
    TTraceCycle& Cycle = FTrace.Cycles.emplace_back();
    Cycle.Clock = Clock;
    // A run stopped as too long breaks off before ClockAdvanced, and its last cycle then keeps
    // this value, which reads as a clock that never moved.
    Cycle.Until = Clock;
    Cycle.Machines.resize(Model.Machines.size());
    Cycle.Parts.resize(Model.Parts.size());
}

void TTraceCollector::PartQueued(const ShopModel& Model, int Machine, int Part)
{
    // The simulation calls this before it marks the part as queued, so the chosen part is still
    // free and appears among its own candidates.
    TTraceQueued Queued{ Machine, Part, {} };
    for (int P = 0; P < NoPart(Model); ++P)
        if (IsCandidate(Model, P, Machine)) {
            const TPartRec& Rec = Model.Parts[static_cast<std::size_t>(P)];
            Queued.Candidates.push_back({ P, Rec.Bottleneck, Rec.Current->Time });
        }
    FTrace.Cycles.back().Queued.push_back(std::move(Queued));
}

void TTraceCollector::OperationStarted(const ShopModel&, int Machine, const TWorkRec& Work)
{
    FTrace.Cycles.back().Started.push_back({ Machine, Work.Part, Work.Start, Work.Finish });
}

void TTraceCollector::ClockAdvanced(const ShopModel& Model, int Clock)
{
    // Called after the start step and before completions, so the flags and states read here are
    // those of the work in progress, although the clock is already the new one.
    TTraceCycle& Cycle = FTrace.Cycles.back();
    Cycle.Until = Clock;
    for (std::size_t M = 0; M < Model.Machines.size(); ++M) {
        const TMachineRec& Rec = Model.Machines[M];
        TTraceMachine& Machine = Cycle.Machines[M];
        // The queue is a ring: with head 8, length 3 and 10 places the parts come from places 8, 9
        // and 0.
        for (int I = 0; I < Rec.QueueLength; ++I)
            Machine.Queue.push_back(Rec.Queue[(static_cast<std::size_t>(Rec.QueueHead + I)) % Rec.Queue.size()]);
        if (!Rec.Idle) {
            Machine.InWork = Rec.Last->Part;
            Machine.Finish = Rec.Last->Finish;
        }
    }
    for (std::size_t P = 0; P < Model.Parts.size(); ++P) {
        const TPartRec& Rec = Model.Parts[P];
        TTracePartState& State = Cycle.Parts[P];
        // The order of the tests matters. A part without a route has no current step either and
        // would pass for done, and a done part is left in the free state and would pass for
        // waiting.
        if (!Rec.First)
            State = tpNoRoute;
        else if (!Rec.Current)
            State = tpDone;
        else if (Rec.State == psQueued)
            State = tpQueued;
        else if (Rec.State == psBusy)
            State = tpBusy;
        else
            State = tpWaiting;
    }
}

void TTraceCollector::OperationCompleted(const ShopModel& Model, int Machine, const TWorkRec& Work)
{
    // The simulation has already moved the part on, so Current is its next step, or null after the
    // last one.
    const TOperation* Next = Model.Parts[Work.Part].Current;
    FTrace.Cycles.back().Completed.push_back({ Machine, Work.Part, Next ? Next->Machine : -1 });
}

void TTraceCollector::RunEnded(const ShopModel&, TRunEnd How)
{
    FTrace.End = How;
}

namespace {

std::string Number(int ZeroBased)
{
    return std::to_string(ZeroBased + 1);
}

std::string CandidatesText(const TTraceQueued& Queued, bool UsePriorities)
{
    std::string Text;
    // Part 2 with priority 1 and time 5 reads "деталь 3, приоритет 1, время 5", or just "деталь 3"
    // without priorities.
    for (const TTraceCandidate& C : Queued.Candidates) {
        if (!Text.empty())
            Text += "; ";
        Text += "деталь " + Number(C.Part);
        // Without priorities the rule takes the lowest number and looks at nothing else.
        if (UsePriorities)
            Text += ", приоритет " + std::to_string(C.Priority) + ", время " + std::to_string(C.Time);
    }
    return Text;
}

} // namespace

std::string TraceCycleText(const TSimulationTrace& Trace, std::size_t Index)
{
    // An index past the last cycle throws std::out_of_range, as does any index into an empty
    // trace.
    const TTraceCycle& Cycle = Trace.Cycles.at(Index);
    const bool LastCycle = Index + 1 == Trace.Cycles.size();
    std::string Text = "Такт " + std::to_string(Index + 1) + ", время " + std::to_string(Cycle.Clock) + ":\n";
    for (const TTraceQueued& Q : Cycle.Queued)
        Text += "  станок " + Number(Q.Machine) + " — в очередь деталь " + Number(Q.Part)
            + " (кандидаты: " + CandidatesText(Q, Trace.UsePriorities) + ")\n";
    for (int M = 0; M < static_cast<int>(Cycle.Machines.size()); ++M) {
        const TTraceMachine& Machine = Cycle.Machines[static_cast<std::size_t>(M)];
        // A cycle stopped as too long has no snapshot of the shop, so every machine reads NoWork
        // and no busy line is written.
        if (Machine.InWork == NoWork)
            continue;
        bool StartedNow = false;
        for (const TTraceStarted& S : Cycle.Started)
            StartedNow = StartedNow || S.Machine == M;
        if (!StartedNow)
            Text += "  станок " + Number(M) + " занят деталью " + Number(Machine.InWork) + " до "
                + std::to_string(Machine.Finish) + "\n";
    }
    for (const TTraceStarted& S : Cycle.Started)
        Text += "  станок " + Number(S.Machine) + " начал деталь " + Number(S.Part) + " (" + std::to_string(S.Start)
            + "–" + std::to_string(S.Finish) + ")\n";
    // The finishing cycle started and completed nothing, so its clock and completion lines are
    // left out.
    if (LastCycle && Trace.End == reFinished)
        return Text + "  ни одну деталь нельзя поставить в очередь, и все станки свободны: имитация закончена\n";
    // The start step stopped at the operation that would have ended too late: the clock never moved.
    if (LastCycle && Trace.End == reTooLong)
        return Text + "  имитация остановлена: обработка партии закончилась бы не раньше "
            + std::to_string(TimeInfinity) + "\n";
    // The clock stays where it is when a zero-time operation ends in the cycle that started it.
    if (Cycle.Until != Cycle.Clock)
        Text += "  время идёт до " + std::to_string(Cycle.Until) + "\n";
    else
        Text += "  время остаётся " + std::to_string(Cycle.Until) + "\n";
    for (const TTraceCompleted& C : Cycle.Completed) {
        Text += "  станок " + Number(C.Machine) + " закончил деталь " + Number(C.Part);
        Text += C.NextMachine < 0 ? ", она готова\n" : ", она переходит к станку " + Number(C.NextMachine) + "\n";
    }
    // Comes after the completions because a cycle that reaches the cap has run through all its
    // steps.
    if (LastCycle && Trace.End == reCycleCap)
        Text += "  имитация остановлена: тактов уже на один больше, чем операций в партии\n";
    return Text;
}

std::string TraceText(const TSimulationTrace& Trace)
{
    std::string Text;
    for (std::size_t I = 0; I < Trace.Cycles.size(); ++I)
        Text += (I ? "\n" : "") + TraceCycleText(Trace, I);
    return Text;
}

void StartedWorkThrough(const TSimulationTrace& Trace, std::size_t Index, ShopModel& Schedule)
{
    for (auto& Machine : Schedule.Machines)
        Machine.ClearWork();
    // An index past the end replays the whole trace. Machine numbers are not checked, so Schedule
    // needs at least as many machines as the watched shop.
    for (std::size_t I = 0; I <= Index && I < Trace.Cycles.size(); ++I)
        for (const TTraceStarted& S : Trace.Cycles[I].Started)
            Schedule.Machines[static_cast<std::size_t>(S.Machine)].AppendWork(S.Part, S.Start, S.Finish);
}

const char* PartStateText(TTracePartState State)
{
    switch (State) {
    case tpWaiting:
        return "ждёт";
    case tpQueued:
        return "в очереди";
    case tpBusy:
        return "в работе";
    case tpDone:
        return "готова";
    case tpNoRoute:
        break;
    }
    return "";
}
