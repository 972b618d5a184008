#include "Simulate.h"

#include "Algorithm5Rule.h"
#include "TSimulationObserver.h"

#include <vector>

namespace {

// The run without an observer: every call compiles away, so an unwatched run pays nothing for the watching.
struct TUnwatched {
    void CycleBegun(const ShopModel&, int) { }
    void PartQueued(const ShopModel&, int, int) { }
    void OperationStarted(const ShopModel&, int, const TWorkRec&) { }
    void ClockAdvanced(const ShopModel&, int) { }
    void OperationCompleted(const ShopModel&, int, const TWorkRec&) { }
    void RunEnded(const ShopModel&, TRunEnd) { }
};

struct TWatched {
    TSimulationObserver& Observer;
    void CycleBegun(const ShopModel& Model, int Clock) { Observer.CycleBegun(Model, Clock); }
    void PartQueued(const ShopModel& Model, int Machine, int Part) { Observer.PartQueued(Model, Machine, Part); }
    void OperationStarted(const ShopModel& Model, int Machine, const TWorkRec& Work)
    {
        Observer.OperationStarted(Model, Machine, Work);
    }
    void ClockAdvanced(const ShopModel& Model, int Clock) { Observer.ClockAdvanced(Model, Clock); }
    void OperationCompleted(const ShopModel& Model, int Machine, const TWorkRec& Work)
    {
        Observer.OperationCompleted(Model, Machine, Work);
    }
    void RunEnded(const ShopModel& Model, TRunEnd How) { Observer.RunEnded(Model, How); }
};

// The machines that some free part waits for. Queuing only takes parts away, so a machine missing here
// gets no part in this dispatch step and need not be asked.
std::vector<bool> WaitedForMachines(const ShopModel& Model)
{
    std::vector<bool> Waited(Model.Machines.size());
    for (const auto& Part : Model.Parts)
        if (Part.Current && Part.State == psFree && Part.Current->Machine >= 0
            && static_cast<size_t>(Part.Current->Machine) < Waited.size())
            Waited[static_cast<size_t>(Part.Current->Machine)] = true;
    return Waited;
}

template <typename TWatch>
void Dispatch(ShopModel& Model, bool UsePriorities, bool UseQueues, bool& Progress, TWatch& Watch)
{
    const std::vector<bool> Waited = WaitedForMachines(Model);
    for (int M = 0; M < static_cast<int>(Waited.size()); ++M) {
        if (!Waited[static_cast<size_t>(M)])
            continue;
        TMachineRec& Machine = Model.Machines[M];
        int P = SelectNextPart(Model, M, UsePriorities);
        // Without queues a busy machine takes nobody: the waiting part is chosen afresh once it is idle.
        if (!UseQueues && !Machine.Idle)
            continue;
        while (P != NoPart(Model) && Machine.QueueLength < static_cast<int>(Machine.Queue.size())) {
            Progress = true;
            Watch.PartQueued(Model, M, P);
            Model.Parts[P].State = psQueued;
            Machine.Enqueue(P);
            if (!UseQueues)
                break;
            P = SelectNextPart(Model, M, UsePriorities);
        }
    }
}

// Returns false when an operation would finish at TimeInfinity or later, and the run must stop there:
// such a finish could not be told apart from "no finish at all" when the clock advances.
template <typename TWatch> bool Start(ShopModel& Model, int Clock, bool& Progress, TWatch& Watch)
{
    for (int M = 0; M < static_cast<int>(Model.Machines.size()); ++M) {
        TMachineRec& Machine = Model.Machines[static_cast<size_t>(M)];
        if (!Machine.Idle) {
            Progress = true;
            continue;
        }
        if (Machine.QueueEmpty())
            continue;
        Machine.Idle = false;
        Progress = true;
        const int P = Machine.Dequeue();
        TPartRec& Part = Model.Parts[static_cast<size_t>(P)];
        // The clock is below TimeInfinity and times are not negative, so this cannot overflow.
        if (Part.Current->Time >= TimeInfinity - Clock)
            return false;
        const TWorkRec& Work = Machine.AppendWork(P, Clock, Clock + Part.Current->Time);
        Part.State = psBusy;
        Watch.OperationStarted(Model, M, Work);
    }
    return true;
}

int Advance(const ShopModel& Model, int Clock)
{
    int Earliest = TimeInfinity;
    for (const auto& Machine : Model.Machines)
        if (!Machine.Idle && Machine.Last->Finish < Earliest)
            Earliest = Machine.Last->Finish;
    return Earliest < TimeInfinity && Earliest > Clock ? Earliest : Clock;
}

template <typename TWatch> void Complete(ShopModel& Model, int Clock, TWatch& Watch)
{
    for (int M = 0; M < static_cast<int>(Model.Machines.size()); ++M) {
        TMachineRec& Machine = Model.Machines[static_cast<size_t>(M)];
        if (Machine.Idle || Machine.Last->Finish != Clock)
            continue;
        TPartRec& Part = Model.Parts[static_cast<size_t>(Machine.Last->Part)];
        Part.State = psFree;
        Machine.Idle = true;
        Part.Current = Part.Current->Next.get();
        Watch.OperationCompleted(Model, M, *Machine.Last);
    }
}

template <typename TWatch> TSimulation RunCycles(ShopModel& Model, bool UsePriorities, bool UseQueues, TWatch& Watch)
{
    // Every cycle but the last completes an operation, so a sound run never needs more cycles than this;
    // the cap is a second guard beside the one on finish times.
    const int MaxCycles = OperationCount(Model) + 1;
    TSimulation Run;
    TRunEnd How = reCycleCap;
    int Clock = 0;
    while (Run.Cycles < MaxCycles) {
        ++Run.Cycles;
        Watch.CycleBegun(Model, Clock);
        bool Progress = false;
        Dispatch(Model, UsePriorities, UseQueues, Progress, Watch);
        if (!Start(Model, Clock, Progress, Watch)) {
            Run.TooLong = true;
            How = reTooLong;
            break;
        }
        Clock = Advance(Model, Clock);
        Watch.ClockAdvanced(Model, Clock);
        Complete(Model, Clock, Watch);
        if (!Progress) {
            How = reFinished;
            break;
        }
    }
    Watch.RunEnded(Model, How);
    return Run;
}

} // namespace

TSimulation Simulate(ShopModel& Model, bool UsePriorities, bool UseQueues, TSimulationObserver* Observer)
{
    if (Observer) {
        Observer->RunBegun(Model, UsePriorities, UseQueues);
        TWatched Watch{ *Observer };
        return RunCycles(Model, UsePriorities, UseQueues, Watch);
    }
    TUnwatched Watch;
    return RunCycles(Model, UsePriorities, UseQueues, Watch);
}

void ComputeResults(ShopModel& Model, bool StartedByButton)
{
    Model.MachinesUsed = 0;
    if (StartedByButton)
        Model.BatchTime = 1;
    for (const auto& Machine : Model.Machines) {
        if (Machine.First)
            ++Model.MachinesUsed;
        for (const TWorkRec* W = Machine.First.get(); W; W = W->Next.get())
            if (W->Finish > Model.BatchTime)
                Model.BatchTime = W->Finish;
    }
}

const char* const BatchTooLongMessage = "Время обработки партии должно быть меньше 1000000000";
const char* const NegativeTimeMessage = "Время обработки не может быть отрицательным";

std::string CheckTimes(const ShopModel& Model)
{
    // A negative time would let a later operation start before an earlier one ended.
    for (const auto& Part : Model.Parts)
        for (const TOperation* Op = Part.First.get(); Op; Op = Op->Next.get())
            if (Op->Time < 0)
                return NegativeTimeMessage;
    return "";
}
