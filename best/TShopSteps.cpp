/*
 * Lays a shop's routes out as one row of steps and translates between that row and a schedule. A
 * step's index in the row identifies it everywhere: starts hold one entry per step, while machine
 * orders and pairs hold the indices themselves. Going back from a schedule, works are matched to
 * steps by machine, part and visit.
 */
#include "TShopSteps.h"

#include <algorithm>
#include <utility>

TShopSteps::TShopSteps(const TShopRoutes& Routes)
    : Parts(static_cast<int>(Routes.size()))
    , Machines(Routes.Machines)
{
    // Part by part in route order, so a part's steps stay adjacent, as LastOfRoute needs.
    for (int P = 0; P < Parts; ++P)
        for (const TRouteStep& S : Routes[static_cast<size_t>(P)])
            Steps.push_back({ P, S.Machine, S.Time });
}

TSchedule TShopSteps::ScheduleAt(const std::vector<int>& Starts) const
{
    TSchedule Schedule(Machines);
    for (size_t I = 0; I < Steps.size(); ++I)
        Schedule.Machines[static_cast<size_t>(Steps[I].Machine)].push_back(
            { Steps[I].Part, Starts[I], Starts[I] + Steps[I].Time });
    // A zero-time step that starts with another work goes first, so each work starts after the one before ends.
    for (auto& Work : Schedule.Machines)
        std::sort(Work.begin(), Work.end(), [](const TScheduledWork& X, const TScheduledWork& Y) {
            return std::pair(X.Start, X.Finish) < std::pair(Y.Start, Y.Finish);
        });
    return Schedule;
}

std::vector<std::vector<int>> TShopSteps::OrdersOf(const TSchedule& Schedule) const
{
    // A part's visits to a machine are its works there in route order, as the schedule lists them.
    std::vector<std::vector<std::vector<int>>> Visits(
        static_cast<size_t>(Machines), std::vector<std::vector<int>>(static_cast<size_t>(Parts)));
    // Backwards, so that the back of each list is the part's earliest visit left: steps 0 and 2 of
    // one part on one machine are stored as 2, 0 and popped as 0, then 2.
    for (size_t I = Steps.size(); I-- > 0;)
        Visits[static_cast<size_t>(Steps[I].Machine)][static_cast<size_t>(Steps[I].Part)].push_back(
            static_cast<int>(I));
    std::vector<std::vector<int>> Orders(static_cast<size_t>(Machines));
    for (size_t M = 0; M < Orders.size(); ++M)
        for (const TScheduledWork& Work : Schedule.Machines[M]) {
            std::vector<int>& Left = Visits[M][static_cast<size_t>(Work.Part)];
            // A work beyond the part's visits to this machine matches no step and is left out.
            if (!Left.empty()) {
                Orders[M].push_back(Left.back());
                Left.pop_back();
            }
        }
    return Orders;
}

std::vector<int> TShopSteps::StartsOf(const TSchedule& Schedule) const
{
    // Each part's work on each machine, taken up in route order.
    std::vector<int> Starts(Steps.size(), 0);
    std::vector<std::vector<size_t>> Taken(
        static_cast<size_t>(Machines), std::vector<size_t>(static_cast<size_t>(Parts)));
    for (size_t I = 0; I < Steps.size(); ++I) {
        const auto M = static_cast<size_t>(Steps[I].Machine);
        const auto& Work = Schedule.Machines[M];
        // Stays past the work last taken, so a second visit finds the part's next work; a step
        // without one keeps start 0.
        size_t& Next = Taken[M][static_cast<size_t>(Steps[I].Part)];
        while (Next < Work.size() && Work[Next].Part != Steps[I].Part)
            ++Next;
        if (Next < Work.size())
            Starts[I] = Work[Next++].Start;
    }
    return Starts;
}

TMachinePairs::TMachinePairs(const TShopSteps& Steps)
{
    const auto& Row = Steps.Steps;
    for (size_t A = 0; A < Row.size(); ++A)
        for (size_t B = A + 1; B < Row.size(); ++B)
            if (Row[A].Machine == Row[B].Machine && Row[A].Part != Row[B].Part)
                Pairs.emplace_back(static_cast<int>(A), static_cast<int>(B));
}

std::vector<int> TMachinePairs::OrdersOf(const TShopSteps& Steps, const std::vector<int>& Starts) const
{
    std::vector<int> Orders;
    // One entry per pair, in the order of Pairs. With A at 5 for 3 and B at 8, 5 + 3 <= 8 gives 0;
    // a zero-time B at 5 gives 1.
    for (const auto& [A, B] : Pairs)
        Orders.push_back(
            Starts[static_cast<size_t>(A)] + Steps.Steps[static_cast<size_t>(A)].Time <= Starts[static_cast<size_t>(B)]
                ? 0
                : 1);
    return Orders;
}
