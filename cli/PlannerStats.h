#pragma once

// Figures a planner asks of a finished schedule: how busy each machine is, and how far the batch time is
// from the two classic lower bounds (the busiest machine's load, the longest part's total time).

#include "ShopModel.h"

#include <optional>
#include <vector>

struct TMachineStats {
    int Machine = 0; // 1-based
    long long Busy = 0;
    double Utilisation = 0; // percent of the batch time
};

struct TPlannerStats {
    std::vector<TMachineStats> Machines; // machines with work, in ascending order
    long long MachineBound = 0;
    long long PartBound = 0;
    std::optional<double> Ratio; // batch time over the larger bound; none when both bounds are 0
};

TPlannerStats ComputePlannerStats(const ShopModel& Model);
