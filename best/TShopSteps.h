#pragma once

// A shop's routes as the search's models see them: every step in one row, route by route, with the ways between
// that row and a schedule. Which orders a model decides, and how, is the model's (see TShopSpace.h and
// TRelaxedSpace.h).

#include "TSchedule.h"

#include <utility>
#include <vector>

struct TShopSteps {
    struct TStep {
        int Part = 0;
        int Machine = 0;
        int Time = 0;
    };
    std::vector<TStep> Steps;
    int Parts = 0;
    int Machines = 0;

    explicit TShopSteps(const TShopRoutes& Routes);

    // Whether step I is the last of its part's route.
    bool LastOfRoute(size_t I) const { return I + 1 == Steps.size() || Steps[I + 1].Part != Steps[I].Part; }
    // The schedule of the steps started at Starts.
    TSchedule ScheduleAt(const std::vector<int>& Starts) const;
    // Every step's start in a schedule of these routes.
    std::vector<int> StartsOf(const TSchedule& Schedule) const;
    // Every machine's steps in the order a schedule of these routes works them.
    std::vector<std::vector<int>> OrdersOf(const TSchedule& Schedule) const;
};

// Every pair of steps of different parts on the same machine, whose order the model decides. Two steps of one
// part on the same machine need no decision: the route orders them.
struct TMachinePairs {
    std::vector<std::pair<int, int>> Pairs;

    explicit TMachinePairs(const TShopSteps& Steps);

    // The order of every pair when the steps start at Starts: 0 when the pair's first step goes first.
    std::vector<int> OrdersOf(const TShopSteps& Steps, const std::vector<int>& Starts) const;
};
