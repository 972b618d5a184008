// Properties every schedule must have, checked over random shops and the classic instances under all
// four option combinations.

#include "BuildModel.h"
#include "DataFile.h"
#include "Dispatch.h"
#include "ModelFixture.h"
#include "Simulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

namespace {

struct TRunStats {
    int Cycles = 0;
    int Operations = 0;
};

TRunStats RunButton(ShopModel& Model, bool Priorities, bool Queues)
{
    for (auto& Machine : Model.Machines) {
        Machine.First.reset();
        Machine.Last = nullptr;
    }
    MakeReady(Model);
    FindBottlenecks(Model);
    TRunStats S;
    S.Operations = OperationCount(Model);
    S.Cycles = Simulate(Model, Priorities, Queues);
    ComputeResults(Model, true);
    return S;
}

// Checks the schedule against the routes; returns the first broken property, or "".
std::string Violation(const ShopModel& Model, const TRunStats& Stats)
{
    std::ostringstream Why;
    // Records of each (machine, part) in log order, consumed as the route meets that machine.
    std::map<std::pair<int, int>, std::vector<const TWorkRec*>> Pending;
    long long Total = 0, Longest = 0, LargestFinish = 1;
    int Used = 0;
    for (int M = 0; M < MachineCount; ++M) {
        long long Load = 0;
        int PrevFinish = 0;
        const TWorkRec* First = Model.Machines[M].First.get();
        Used += First != nullptr;
        for (const TWorkRec* W = First; W; W = W->Next.get()) {
            if (W != First && W->Start < PrevFinish)
                return (Why << "machine " << M + 1 << " overlaps at " << W->Start, Why.str());
            PrevFinish = W->Finish;
            Load += W->Finish - W->Start;
            LargestFinish = std::max<long long>(LargestFinish, W->Finish);
            Pending[{ M, W->Part }].push_back(W);
        }
        Longest = std::max(Longest, Load);
    }
    for (auto& [Key, List] : Pending)
        std::reverse(List.begin(), List.end());
    for (int P = 0; P < PartCount; ++P) {
        long long Length = 0;
        int Ready = 0;
        for (const TOperation* Op = Model.Parts[P].First.get(); Op; Op = Op->Next.get()) {
            Length += Op->Time;
            Total += Op->Time;
            auto& List = Pending[{ Op->Machine, P }];
            if (List.empty())
                return (Why << "part " << P + 1 << " never processed on machine " << Op->Machine + 1, Why.str());
            const TWorkRec* W = List.back();
            List.pop_back();
            if (W->Finish - W->Start != Op->Time)
                return (
                    Why << "part " << P + 1 << " lasted " << W->Finish - W->Start << " not " << Op->Time, Why.str());
            if (W->Start < Ready)
                return (Why << "part " << P + 1 << " started at " << W->Start << " before " << Ready, Why.str());
            Ready = W->Finish;
        }
        Longest = std::max(Longest, Length);
    }
    for (const auto& [Key, List] : Pending)
        if (!List.empty())
            return (Why << "extra work for part " << Key.second + 1, Why.str());
    if (Model.BatchTime != LargestFinish)
        return (Why << "BatchTime " << Model.BatchTime << " not " << LargestFinish, Why.str());
    if (Model.MachinesUsed != Used)
        return (Why << "MachinesUsed " << Model.MachinesUsed << " not " << Used, Why.str());
    if (Used > 0 && (Model.BatchTime < Longest || Model.BatchTime > std::max<long long>(Total, 1)))
        return (Why << "makespan " << Model.BatchTime << " outside " << Longest << ".." << Total, Why.str());
    if (Stats.Cycles > Stats.Operations + 1)
        return (Why << Stats.Cycles << " cycles for " << Stats.Operations << " operations", Why.str());
    return "";
}

} // namespace

TEST(ScheduleInvariants, HoldOnRandomShops)
{
    std::mt19937 Rng(20261215);
    auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    for (int Instance = 0; Instance < 3000; ++Instance) {
        const int Parts = Pick(0, 10);
        const int Machines = Pick(1, 10);
        const int MaxTime = Pick(0, 3) == 0 ? 3 : 100; // short times make many ties and zero-length steps
        ShopModel Model;
        for (int P = 1; P <= Parts; ++P) {
            const int Steps = Pick(0, 10);
            for (int K = 0; K < Steps; ++K)
                AddRoute(Model, P, { { Pick(1, Machines), Pick(0, MaxTime) } });
        }
        const int Operations = OperationCount(Model);
        for (bool Priorities : { false, true })
            for (bool Queues : { false, true }) {
                const TRunStats Stats = RunButton(Model, Priorities, Queues);
                ASSERT_EQ(OperationCount(Model), Operations);
                const std::string Broken = Violation(Model, Stats);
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
        ASSERT_EQ(OperationCount(Model), Jobs * MachineTotal) << Name;
        for (bool Priorities : { false, true })
            for (bool Queues : { false, true }) {
                const TRunStats Stats = RunButton(Model, Priorities, Queues);
                EXPECT_EQ(Violation(Model, Stats), "") << Name;
                EXPECT_GE(Model.BatchTime, Optimum) << Name;
            }
        ++Instances;
    }
    EXPECT_EQ(Instances, 24);
}
