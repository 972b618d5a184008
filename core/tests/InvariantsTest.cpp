// Properties every schedule must have, checked over random shops and the classic instances under all
// four option combinations.

#include "Algorithm5Rule.h"
#include "BuildModel.h"
#include "DataFile.h"
#include "ModelFixture.h"
#include "ScheduleInvariants.h"
#include "Simulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

TEST(ScheduleInvariants, HoldOnRandomShops)
{
    // The fixed seed gives the same shops on each run with the same standard library, so the
    // instance number in a failure message is enough to find the shop again.
    std::mt19937 Rng(20261215);
    auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    for (int Instance = 0; Instance < 3000; ++Instance) {
        const int Parts = Pick(0, 10);
        const int Machines = Pick(1, 10);
        const int MaxTime = Pick(0, 3) == 0 ? 3 : 100; // short times make many ties and zero-length steps
        ShopModel Model;
        for (int P = 1; P <= Parts; ++P) {
            // Zero steps are allowed, as are zero parts, so empty routes and empty shops are
            // covered. Machines are drawn independently, so a route may visit one machine several
            // times, even twice in a row.
            const int Steps = Pick(0, 10);
            for (int K = 0; K < Steps; ++K)
                AddRoute(Model, P, { { Pick(1, Machines), Pick(0, MaxTime) } });
        }
        // Counted once before the four runs, which share this model without a rebuild: a run that
        // lost or doubled an operation would spoil the next one too.
        const int Operations = OperationCount(Model);
        for (bool Priorities : { false, true })
            for (bool Queues : { false, true }) {
                // At most 10 parts of 10 steps of 100 give 10000 units of work, so no shop here
                // has a reason to be refused as too long.
                ASSERT_FALSE(RunButton(Model, Priorities, Queues).TooLong);
                ASSERT_EQ(OperationCount(Model), Operations);
                const std::string Broken = Violation(Model);
                ASSERT_EQ(Broken, "") << "instance " << Instance << ", priorities " << Priorities << ", queues "
                                      << Queues;
            }
    }
}

TEST(ScheduleInvariants, HoldOnTheClassicInstancesAndNeverBeatTheOptimum)
{
    const std::string Dir = std::string(A5_EXAMPLES_DIR) + "/classic/";
    std::ifstream Optima(Dir + "optima.tsv");
    ASSERT_TRUE(Optima.is_open());
    std::string Line;
    std::getline(Optima, Line); // header
    int Instances = 0;
    while (std::getline(Optima, Line)) {
        std::istringstream Fields(Line);
        std::string Name;
        int Jobs = 0, MachineTotal = 0, Optimum = 0;
        Fields >> Name >> Jobs >> MachineTotal >> Optimum;
        TCellTable Times, Routes;
        ASSERT_TRUE(LoadData(Times, Routes, Dir + Name + ".txt", {})) << Name;
        ShopModel Model;
        BuildOperationLists(Model, Times, Routes);
        // Each job visits every machine once, so 6 jobs on 6 machines must give 36 operations;
        // fewer would mean that part of the file was dropped and the optimum no longer applies.
        ASSERT_EQ(OperationCount(Model), Jobs * MachineTotal) << Name;
        for (bool Priorities : { false, true })
            for (bool Queues : { false, true }) {
                EXPECT_FALSE(RunButton(Model, Priorities, Queues).TooLong) << Name;
                EXPECT_EQ(Violation(Model), "") << Name;
                // The optimum is proven, so a smaller batch time could only come from overlapping
                // or missing work.
                EXPECT_GE(Model.BatchTime, Optimum) << Name;
            }
        ++Instances;
    }
    // Without this count, a list of optima that ended early would pass with few or no instances
    // checked.
    EXPECT_EQ(Instances, 24);
}
