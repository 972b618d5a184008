#include "LowerBounds.h"

#include <algorithm>
#include <cstdint>
#include <queue>
#include <vector>

namespace {

// A step as its machine sees it alone: when it can start at the earliest, how long it takes, and how much of its
// part's route must follow it.
struct TMachineStep {
    std::int64_t Head = 0;
    std::int64_t Time = 0;
    std::int64_t Tail = 0;
};

std::vector<std::vector<TMachineStep>> StepsByMachine(const TShopRoutes& Routes)
{
    std::vector<std::vector<TMachineStep>> Machines;
    for (const auto& Route : Routes) {
        std::int64_t Total = 0;
        for (const TRouteStep& Step : Route)
            Total += Step.Time;
        std::int64_t Head = 0;
        for (const TRouteStep& Step : Route) {
            if (Step.Machine < 0)
                continue;
            if (static_cast<size_t>(Step.Machine) >= Machines.size())
                Machines.resize(static_cast<size_t>(Step.Machine) + 1);
            Machines[static_cast<size_t>(Step.Machine)].push_back({ Head, Step.Time, Total - Head - Step.Time });
            Head += Step.Time;
        }
    }
    return Machines;
}

// Jackson's preemptive schedule of one machine's steps: whenever a step arrives or one ends, the waiting step with
// the longest tail runs. Returns the latest finish plus tail.
std::int64_t PreemptiveBound(std::vector<TMachineStep> Steps)
{
    std::sort(Steps.begin(), Steps.end(), [](const TMachineStep& A, const TMachineStep& B) { return A.Head < B.Head; });
    // Waiting steps by tail, each with the time it still needs.
    std::priority_queue<std::pair<std::int64_t, std::int64_t>> Waiting;
    std::int64_t Now = 0;
    std::int64_t Bound = 0;
    size_t Next = 0;
    while (Next < Steps.size() || !Waiting.empty()) {
        if (Waiting.empty())
            Now = std::max(Now, Steps[Next].Head);
        while (Next < Steps.size() && Steps[Next].Head <= Now) {
            Waiting.push({ Steps[Next].Tail, Steps[Next].Time });
            ++Next;
        }
        auto [Tail, Left] = Waiting.top();
        Waiting.pop();
        // Runs until it ends or the next step arrives, which may have a longer tail.
        const std::int64_t Until = Next < Steps.size() ? std::min(Now + Left, Steps[Next].Head) : Now + Left;
        Left -= Until - Now;
        Now = Until;
        if (Left > 0)
            Waiting.push({ Tail, Left });
        else
            Bound = std::max(Bound, Now + Tail);
    }
    return Bound;
}

} // namespace

int OneMachineBound(const TShopRoutes& Routes)
{
    std::int64_t Bound = 0;
    for (std::vector<TMachineStep>& Steps : StepsByMachine(Routes))
        Bound = std::max(Bound, PreemptiveBound(std::move(Steps)));
    return static_cast<int>(std::min<std::int64_t>(Bound, TimeInfinity));
}

int ShopLowerBound(const TShopRoutes& Routes)
{
    return std::max(OneMachineBound(Routes), TrivialLowerBound(Routes));
}
