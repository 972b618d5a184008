/*
 * Carries routes and schedules between the shop model, instances and plain values, and judges
 * whether a schedule fits its routes. Routes are copied out with RoutesOf, a schedule is held
 * against them by CheckSchedule, and FillWorkLogs puts it into a model's logs. The judging
 * functions return the first fault as text and an empty string for none. FillWorkLogs and
 * BuildRoutes check no part or machine numbers themselves, so the checks belong before them.
 */
#include "TSchedule.h"

#include "Simulate.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace {

std::string Machine(int M)
{
    return "станок №" + std::to_string(M + 1);
}

std::string Part(int P)
{
    return "деталь №" + std::to_string(P + 1);
}

} // namespace

int TSchedule::Makespan() const
{
    int Latest = 0;
    // Every entry is looked at, so the result holds even for work that is not in start order.
    for (const auto& Work : Machines)
        for (const TScheduledWork& W : Work)
            Latest = std::max(Latest, W.Finish);
    return Latest;
}

TShopRoutes RoutesOf(const ShopModel& Model)
{
    // The sizes are set up front, so a part without operations keeps an empty route and later
    // parts keep their numbers.
    TShopRoutes Routes(static_cast<int>(Model.Parts.size()), static_cast<int>(Model.Machines.size()));
    for (size_t P = 0; P < Model.Parts.size(); ++P)
        for (const TOperation* Op = Model.Parts[P].First.get(); Op; Op = Op->Next.get())
            Routes[P].push_back({ Op->Machine, Op->Time });
    return Routes;
}

// A file the readers take is one the core can schedule: the same bound on every finish.
static_assert(InstanceTimeLimit == TimeInfinity);

TShopRoutes RoutesOf(const TInstance& Instance)
{
    TShopRoutes Routes(static_cast<int>(Instance.Jobs.size()), Instance.Machines);
    for (size_t P = 0; P < Instance.Jobs.size(); ++P)
        for (const auto& [Machine, Time] : Instance.Jobs[P])
            Routes[P].push_back({ Machine, Time });
    return Routes;
}

TSchedule ScheduleFromWorkLogs(const ShopModel& Model)
{
    TSchedule Schedule(static_cast<int>(Model.Machines.size()));
    for (size_t M = 0; M < Model.Machines.size(); ++M)
        for (const TWorkRec* W = Model.Machines[M].First.get(); W; W = W->Next.get())
            Schedule.Machines[M].push_back({ W->Part, W->Start, W->Finish });
    return Schedule;
}

int StepCount(const TShopRoutes& Routes)
{
    int Count = 0;
    for (const auto& Route : Routes)
        Count += static_cast<int>(Route.size());
    return Count;
}

std::string RoutesRefusal(const TShopRoutes& Routes)
{
    for (int P = 0; P < static_cast<int>(Routes.size()); ++P)
        for (const TRouteStep& Step : Routes[static_cast<size_t>(P)]) {
            // The message counts from 1: index 10 in a shop of ten machines is reported as machine
            // 11 of only 10.
            if (Step.Machine < 0 || Step.Machine >= Routes.Machines)
                return Part(P) + " идёт на станок №" + std::to_string(Step.Machine + 1) + ", а станков только "
                    + std::to_string(Routes.Machines);
            if (Step.Time < 0)
                return NegativeTimeMessage;
        }
    return "";
}

std::string CheckSchedule(const TShopRoutes& Routes, const TSchedule& Schedule)
{
    // The work of each part on each machine in start order, taken up one by one as the route meets that machine.
    std::map<std::pair<int, int>, std::vector<const TScheduledWork*>> Pending;
    const int Parts = static_cast<int>(Routes.size());
    // Must come first, since the loop below indexes the schedule by the shop's machine count.
    if (Schedule.Machines.size() != static_cast<size_t>(Routes.Machines))
        return "станков в расписании: " + std::to_string(Schedule.Machines.size())
            + ", в цехе: " + std::to_string(Routes.Machines);
    for (int M = 0; M < Routes.Machines; ++M) {
        const TScheduledWork* Previous = nullptr;
        for (const TScheduledWork& W : Schedule.Machines[static_cast<size_t>(M)]) {
            if (W.Part < 0 || W.Part >= Parts)
                return Machine(M) + ": нет детали №" + std::to_string(W.Part + 1);
            if (W.Start < 0 || W.Finish < W.Start)
                return Machine(M) + ": " + Part(W.Part) + " с " + std::to_string(W.Start) + " до "
                    + std::to_string(W.Finish);
            // Comparing neighbours is enough, because no entry ends before it starts and so
            // finishes never decrease. Work 0–5, 5–5, 5–8 passes, but with 5–8 listed before 5–5
            // the start 5 falls below the finish 8.
            if (Previous && W.Start < Previous->Finish)
                return Machine(M) + ": " + Part(W.Part) + " начата в " + std::to_string(W.Start) + ", пока "
                    + Part(Previous->Part) + " в работе до " + std::to_string(Previous->Finish);
            Previous = &W;
            Pending[{ M, W.Part }].push_back(&W);
        }
    }
    // Reversed so that the earliest work is at the back, where it can be taken off without moving
    // the rest.
    for (auto& [Key, List] : Pending)
        std::reverse(List.begin(), List.end());
    for (int P = 0; P < Parts; ++P) {
        // The finish of the part's previous step; the next step may start at that very moment but
        // not sooner.
        int Ready = 0;
        for (const TRouteStep& Step : Routes[static_cast<size_t>(P)]) {
            if (Step.Machine < 0 || Step.Machine >= Routes.Machines)
                return Part(P) + ": нет станка №" + std::to_string(Step.Machine + 1);
            // Looking up a part that never ran on this machine creates an empty list, which the
            // next test reports as a missing step.
            auto& List = Pending[{ Step.Machine, P }];
            if (List.empty())
                return Part(P) + " не обработана на станке №" + std::to_string(Step.Machine + 1);
            const TScheduledWork& W = *List.back();
            List.pop_back();
            // Repeated visits to a machine are matched in start order: for steps of 3 and then 4,
            // works 0–3 and 6–10 fit, while a first work of length 4 is refused.
            if (W.Finish - W.Start != Step.Time)
                return Part(P) + " на станке №" + std::to_string(Step.Machine + 1) + " занимает "
                    + std::to_string(W.Finish - W.Start) + " вместо " + std::to_string(Step.Time);
            if (W.Start < Ready)
                return Part(P) + " на станке №" + std::to_string(Step.Machine + 1) + " начата в "
                    + std::to_string(W.Start) + ", до конца предыдущего шага в " + std::to_string(Ready);
            Ready = W.Finish;
        }
    }
    // Each step took one entry off its list, so whatever remains is work that no route asks for.
    for (const auto& [Key, List] : Pending)
        if (!List.empty())
            return Machine(Key.first) + ": лишняя работа детали №" + std::to_string(Key.second + 1);
    return "";
}

int TrivialLowerBound(const TShopRoutes& Routes)
{
    // Summed in 64 bits, so long routes of large times do not overflow before the cap at the end.
    std::vector<std::int64_t> Load(static_cast<size_t>(std::max(Routes.Machines, 0)));
    std::int64_t Bound = 0;
    for (const auto& Route : Routes) {
        std::int64_t Length = 0;
        for (const TRouteStep& Step : Route) {
            Length += Step.Time;
            // A step on a machine outside the shop still lengthens its route but adds to no
            // machine's load.
            if (Step.Machine >= 0 && Step.Machine < Routes.Machines)
                Load[static_cast<size_t>(Step.Machine)] += Step.Time;
        }
        Bound = std::max(Bound, Length);
    }
    // With routes of 3 on machine 0 then 2 on machine 1, and of 4 on machine 0, the longest route
    // is 5 but machine 0 carries 7, so the bound is 7.
    for (const std::int64_t L : Load)
        Bound = std::max(Bound, L);
    // The cap at TimeInfinity also makes the narrowing to int fit.
    return static_cast<int>(std::min<std::int64_t>(Bound, TimeInfinity));
}

void FillWorkLogs(ShopModel& Model, const TSchedule& Schedule)
{
    Model.MachinesUsed = 0;
    for (size_t M = 0; M < Model.Machines.size(); ++M) {
        TMachineRec& Machine = Model.Machines[M];
        Machine.ClearWork();
        // A model machine beyond the schedule's last ends with an empty log, and schedule machines
        // beyond the model's are not copied.
        if (M < Schedule.Machines.size())
            for (const TScheduledWork& W : Schedule.Machines[M])
                Machine.AppendWork(W.Part, W.Start, W.Finish);
        Model.MachinesUsed += Machine.First != nullptr;
    }
    Model.BatchTime = std::max(Schedule.Makespan(), 1);
    Model.ShowPlaceholder = false;
}

void BuildRoutes(ShopModel& Model, const TShopRoutes& Routes)
{
    if (Model.Parts.size() != Routes.size() || Model.Machines.size() != static_cast<size_t>(Routes.Machines))
        ResizeModel(Model, static_cast<int>(Routes.size()), Routes.Machines);
    InitModel(Model);
    for (size_t P = 0; P < Routes.size(); ++P) {
        TPartRec& Part = Model.Parts[P];
        // Tail points at the owning pointer to be filled next, first First and then each new
        // step's Next, so the first step needs no case of its own and the chain keeps route order.
        std::unique_ptr<TOperation>* Tail = &Part.First;
        for (const TRouteStep& Step : Routes[P]) {
            *Tail = std::make_unique<TOperation>();
            (*Tail)->Machine = Step.Machine;
            (*Tail)->Time = Step.Time;
            Tail = &(*Tail)->Next;
        }
        // Current only points into the chain that First owns, so it is set once the chain is
        // built.
        Part.Current = Part.First.get();
        Part.State = psFree;
    }
    // The simulation starts work only on idle machines and counts a busy one as progress, so a
    // flag left over from earlier would keep a machine from starting anything.
    for (auto& Machine : Model.Machines)
        Machine.Idle = true;
}
