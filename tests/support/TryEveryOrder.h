/*
 * An exhaustive search for small shops: the routes become one flat list of steps, each machine
 * keeps the indices of its steps, and a recursion over the machines permutes those lists in place.
 * Each full combination is timed from scratch and the smallest makespan kept. Three steps on each
 * of two machines already give 3! x 3! = 36 combinations.
 */
#pragma once

#include "TSchedule.h"

#include <algorithm>
#include <functional>
#include <vector>

// The shortest batch time by trying every order of the work on every machine, each step at its earliest
// start; orders that contradict a route go round in circles and are skipped.
inline int ShortestByTryingEveryOrder(const TShopRoutes& Routes)
{
    struct Step {
        int Machine, Time, Next; // Next: the route's next step, or -1
    };
    // Steps.size() is read before the push, so it is the new step's own index and + 1 names its
    // successor.
    std::vector<Step> Steps;
    for (const auto& Route : Routes)
        for (size_t K = 0; K < Route.size(); ++K)
            Steps.push_back(
                { Route[K].Machine, Route[K].Time, K + 1 < Route.size() ? static_cast<int>(Steps.size()) + 1 : -1 });
    std::vector<std::vector<int>> Orders(static_cast<size_t>(Routes.Machines));
    for (size_t I = 0; I < Steps.size(); ++I)
        Orders[static_cast<size_t>(Steps[I].Machine)].push_back(static_cast<int>(I));

    int Best = TimeInfinity;
    auto Evaluate = [&] {
        std::vector<int> Start(Steps.size(), 0);
        // Without a circle, n steps settle in at most n - 1 raising rounds, and one more sees
        // nothing move.
        for (size_t Round = 0; Round <= Steps.size(); ++Round) {
            bool Moved = false;
            auto Push = [&](int From, int To) {
                const int Earliest = Start[static_cast<size_t>(From)] + Steps[static_cast<size_t>(From)].Time;
                if (Start[static_cast<size_t>(To)] < Earliest) {
                    Start[static_cast<size_t>(To)] = Earliest;
                    Moved = true;
                }
            };
            for (size_t I = 0; I < Steps.size(); ++I)
                if (Steps[I].Next >= 0)
                    Push(static_cast<int>(I), Steps[I].Next);
            for (const auto& Order : Orders)
                for (size_t K = 0; K + 1 < Order.size(); ++K)
                    Push(Order[K], Order[K + 1]);
            if (!Moved) {
                int Makespan = 0;
                for (size_t I = 0; I < Steps.size(); ++I)
                    Makespan = std::max(Makespan, Start[I] + Steps[I].Time);
                Best = std::min(Best, Makespan);
                return;
            }
        }
    };
    std::function<void(size_t)> TryMachine = [&](size_t M) {
        if (M == Orders.size())
            return Evaluate();
        // next_permutation reaches every order only from the ascending one.
        std::sort(Orders[M].begin(), Orders[M].end());
        do
            TryMachine(M + 1);
        while (std::next_permutation(Orders[M].begin(), Orders[M].end()));
    };
    TryMachine(0);
    // Without any steps this is 0.
    return Best;
}
