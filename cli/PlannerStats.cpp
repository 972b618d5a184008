/*
 * Measures a finished run against two lower bounds: a pass over the routes sums the work of each
 * machine and each part, then a pass over the machines' work records gives their busy time.
 */
#include "PlannerStats.h"

#include <algorithm>
#include <vector>

TPlannerStats ComputePlannerStats(const ShopModel& Model)
{
    TPlannerStats Stats;
    std::vector<long long> Load(Model.Machines.size());
    for (const auto& Part : Model.Parts) {
        long long Length = 0;
        for (const TOperation* Op = Part.First.get(); Op; Op = Op->Next.get()) {
            Length += Op->Time;
            // An operation whose machine is outside the model still lengthens its part's route but
            // loads no machine.
            if (Op->Machine >= 0 && static_cast<size_t>(Op->Machine) < Load.size())
                Load[static_cast<size_t>(Op->Machine)] += Op->Time;
        }
        Stats.PartBound = std::max(Stats.PartBound, Length);
    }
    Stats.MachineBound = Load.empty() ? 0 : *std::max_element(Load.begin(), Load.end());
    for (int M = 0; M < static_cast<int>(Model.Machines.size()); ++M) {
        if (!Model.Machines[M].First)
            continue;
        TMachineStats S;
        S.Machine = M + 1;
        for (const TWorkRec* W = Model.Machines[M].First.get(); W; W = W->Next.get())
            S.Busy += W->Finish - W->Start;
        S.Utilisation = 100.0 * static_cast<double>(S.Busy) / Model.BatchTime;
        Stats.Machines.push_back(S);
    }
    const long long Bound = std::max(Stats.MachineBound, Stats.PartBound);
    // Without work both bounds are zero and the ratio is not set; a batch time of 66 with bounds
    // 55 and 40 gives 1.2.
    if (Bound > 0)
        Stats.Ratio = Model.BatchTime / static_cast<double>(Bound);
    return Stats;
}
