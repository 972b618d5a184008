/*
 * Runs small shops whose schedules were worked out by hand and compares work logs, batch time,
 * cycle count and the way a run ends. A test fills a model with AddRoute and makes it ready; then
 * RunShop takes it through priorities, simulation and results, while the tests of early ends call
 * Simulate directly to see what it returns. Parts and machines count from 1 in AddRoute and
 * WorkLog, but from 0 in Model.Parts and Model.Machines.
 */
#include "Simulate.h"
#include "Algorithm5Rule.h"
#include "ModelFixture.h"
#include "TSimulationObserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Three parts on three machines: part 1 goes 1 (1) then 3 (2); part 2 goes 3 (2) then 2 (1);
// part 3 goes 3 (1) then 2 (1).
void ThreePartsOnThreeMachines(ShopModel& Model)
{
    AddRoute(Model, 1, { { 1, 1 }, { 3, 2 } });
    AddRoute(Model, 2, { { 3, 2 }, { 2, 1 } });
    AddRoute(Model, 3, { { 3, 1 }, { 2, 1 } });
    MakeReady(Model);
}

// The order matters: with priorities on, Simulate chooses by the Bottleneck values that
// FindBottlenecks sets, and ComputeResults needs the finished schedule. A completed run leaves
// Current null in every part, so the caller must use MakeReady before running the same routes
// again.
int RunShop(ShopModel& Model, bool UsePriorities, bool UseQueues, bool StartedByButton = true)
{
    FindBottlenecks(Model);
    const int Cycles = Simulate(Model, UsePriorities, UseQueues).Cycles;
    ComputeResults(Model, StartedByButton);
    return Cycles;
}

} // namespace

TEST(Simulate, ThreePartsUnderEachOptionCombination)
{
    using Log = std::vector<TWork>;
    struct Case {
        bool UsePriorities, UseQueues;
        Log M1, M2, M3;
        int BatchTime;
        int Cycles; // each completes something, the last one nothing
    };
    // Queues decide the batch time here. Without queues or priorities, machine 3 chooses anew when
    // part 2 leaves at 2 and takes part 1 before part 3, which gives 6; with queues, part 3 has
    // held its place since 0 and goes at 2, which gives 5. With priorities, part 3 goes first at
    // time 0, its step being shorter than part 2's at equal priority.
    const Case Cases[] = {
        { false, false, { { 1, 0, 1 } }, { { 2, 2, 3 }, { 3, 5, 6 } }, { { 2, 0, 2 }, { 1, 2, 4 }, { 3, 4, 5 } }, 6,
            7 },
        { false, true, { { 1, 0, 1 } }, { { 2, 2, 3 }, { 3, 3, 4 } }, { { 2, 0, 2 }, { 3, 2, 3 }, { 1, 3, 5 } }, 5, 6 },
        { true, false, { { 1, 0, 1 } }, { { 3, 1, 2 }, { 2, 5, 6 } }, { { 3, 0, 1 }, { 1, 1, 3 }, { 2, 3, 5 } }, 6, 6 },
        { true, true, { { 1, 0, 1 } }, { { 3, 1, 2 }, { 2, 3, 4 } }, { { 3, 0, 1 }, { 2, 1, 3 }, { 1, 3, 5 } }, 5, 6 },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(::testing::Message() << "priorities " << C.UsePriorities << ", queues " << C.UseQueues);
        ShopModel Model;
        ThreePartsOnThreeMachines(Model);
        EXPECT_EQ(RunShop(Model, C.UsePriorities, C.UseQueues), C.Cycles);
        EXPECT_EQ(WorkLog(Model, 1), C.M1);
        EXPECT_EQ(WorkLog(Model, 2), C.M2);
        EXPECT_EQ(WorkLog(Model, 3), C.M3);
        EXPECT_EQ(Model.MachinesUsed, 3);
        EXPECT_EQ(Model.BatchTime, C.BatchTime);
        EXPECT_EQ(Model.Parts[0].Bottleneck, 2);
        EXPECT_EQ(Model.Parts[2].Bottleneck, 1);
        for (const auto& Part : Model.Parts) {
            EXPECT_EQ(Part.Current, nullptr);
            EXPECT_EQ(Part.State, psFree);
        }
        for (const auto& Machine : Model.Machines) {
            EXPECT_TRUE(Machine.Idle);
            EXPECT_TRUE(Machine.QueueEmpty());
        }
    }
}

// Without the button the old batch time is a floor: a schedule ending at 5 leaves the 6 of the run
// before. The button starts over from 1, so the same schedule then gives 5.
TEST(ComputeResults, BatchTimeRestartsOnlyForTheButton)
{
    ShopModel Model;
    InitModel(Model);
    ThreePartsOnThreeMachines(Model);
    RunShop(Model, false, false, true);
    EXPECT_EQ(Model.BatchTime, 6);
    MakeReady(Model);
    RunShop(Model, false, true, false); // the queue option box: its schedule ends at 5
    EXPECT_EQ(WorkLog(Model, 3).back().Finish, 5);
    EXPECT_EQ(Model.BatchTime, 6);
    MakeReady(Model);
    RunShop(Model, false, true, true);
    EXPECT_EQ(Model.BatchTime, 5);
}

TEST(Simulate, EmptyModelDoesNothing)
{
    ShopModel Model;
    InitModel(Model);
    MakeReady(Model);
    Model.BatchTime = 9;
    RunShop(Model, true, true, false);
    EXPECT_EQ(Model.MachinesUsed, 0);
    EXPECT_EQ(Model.BatchTime, 9);
    RunShop(Model, true, true, true);
    EXPECT_EQ(Model.BatchTime, 1);
    for (int M = 1; M <= MachineCount; ++M)
        EXPECT_TRUE(WorkLog(Model, M).empty());
}

TEST(Simulate, SameMachineTwiceAndZeroLengthSteps)
{
    ShopModel Model;
    AddRoute(Model, 1, { { 2, 3 }, { 2, 0 }, { 2, 4 }, { 5, 0 } });
    AddRoute(Model, 2, { { 2, 1 } });
    MakeReady(Model);
    RunShop(Model, false, true);
    // Part 2 was queued behind part 1 at time 0 and goes at 3; part 1 queues again behind it.
    EXPECT_EQ(WorkLog(Model, 2), (std::vector<TWork>{ { 1, 0, 3 }, { 2, 3, 4 }, { 1, 4, 4 }, { 1, 4, 8 } }));
    // A step of zero length still leaves a work record, so machine 5 counts as used although it
    // was busy for no time.
    EXPECT_EQ(WorkLog(Model, 5), (std::vector<TWork>{ { 1, 8, 8 } }));
    EXPECT_EQ(Model.BatchTime, 8);
    EXPECT_EQ(Model.MachinesUsed, 2);
}

TEST(Simulate, TenPartsQueuedAtOneMachineAreAllProcessed)
{
    for (bool Priorities : { false, true }) {
        ShopModel Model;
        for (int P = 1; P <= 10; ++P)
            AddRoute(Model, P, { { 4, P } });
        MakeReady(Model);
        // Equal positions mean an empty queue wherever they stand; from 7 the ten parts have to
        // wrap past the end of the ring.
        for (auto& Machine : Model.Machines)
            Machine.QueueHead = Machine.QueueTail = 7; // the ring positions a previous run left
        RunShop(Model, Priorities, true);
        const auto Log = WorkLog(Model, 4);
        ASSERT_EQ(Log.size(), 10u);
        // All priorities are 1, so with priorities the shortest time goes first: the same order.
        int Clock = 0;
        for (int P = 1; P <= 10; ++P) {
            EXPECT_EQ(Log[P - 1], (TWork{ P, Clock, Clock + P }));
            Clock += P;
        }
    }
}

// Machines 11 and 0 become indexes 10 and -1, outside 0 to 9. No machine takes such a step, so the
// run ends with Current still on it and the steps after it never start: machine 2 gets no work
// from either part.
TEST(Simulate, PartHeldAtAMachineOutsideTheShopGetsNoFurther)
{
    ShopModel Model;
    AddRoute(Model, 1, { { 1, 2 }, { 11, 5 }, { 2, 3 } });
    AddRoute(Model, 2, { { 0, 1 }, { 2, 3 } });
    MakeReady(Model);
    RunShop(Model, true, true);
    EXPECT_EQ(WorkLog(Model, 1), (std::vector<TWork>{ { 1, 0, 2 } }));
    EXPECT_TRUE(WorkLog(Model, 2).empty());
    EXPECT_EQ(Model.Parts[0].Current->Machine, 10);
    EXPECT_EQ(Model.Parts[1].Current->Machine, -1);
}

TEST(Simulate, StopsAtTheFirstFinishThatWouldReachTimeInfinity)
{
    ShopModel Model;
    AddRoute(Model, 1, { { 1, 2 }, { 2, 3 } });
    AddRoute(Model, 2, { { 2, 999999998 } });
    MakeReady(Model);
    // Part 2 ends at 999999998 on machine 2; part 1's second step could only start then and would end at
    // 1000000001.
    const TSimulation Run = Simulate(Model, false, true);
    EXPECT_TRUE(Run.TooLong);
    EXPECT_EQ(WorkLog(Model, 2), (std::vector<TWork>{ { 2, 0, 999999998 } }));
    // The first cycle ends at 2, the second at 999999998, and the third meets the finish that is
    // too late and stops.
    EXPECT_EQ(Run.Cycles, 3);

    // The largest 32-bit int is past the limit even for a step that starts at 0.
    AddRoute(Model, 3, { { 3, 2147483647 } });
    MakeReady(Model);
    EXPECT_TRUE(Simulate(Model, true, true).TooLong);
}

namespace {

// Counts the cycles and keeps every end the run reports.
class TEndWatcher : public TSimulationObserver {
public:
    void CycleBegun(const ShopModel&, int) override
    {
        ++Cycles;
        EXPECT_TRUE(Ends.empty()) << "a cycle began after the run ended";
    }
    // Keeping a list rather than the last value lets the test notice an end reported twice or not
    // at all.
    void RunEnded(const ShopModel&, TRunEnd How) override { Ends.push_back(How); }

    int Cycles = 0;
    std::vector<TRunEnd> Ends;
};

} // namespace

TEST(Simulate, TellsTheObserverOnceHowTheRunEnded)
{
    struct Case {
        const char* Name;
        std::function<void(ShopModel&)> Build;
        TRunEnd How;
        int Cycles;
    };
    const Case Cases[] = {
        { "the worked example", ThreePartsOnThreeMachines, reFinished, 6 },
        { "no parts", [](ShopModel&) {}, reFinished, 1 },
        { "a finish at 1000000001",
            [](ShopModel& Model) {
                AddRoute(Model, 1, { { 1, 2 }, { 2, 3 } });
                AddRoute(Model, 2, { { 2, 999999998 } });
            },
            reTooLong, 3 },
        // A negative time never completes (the run refuses such times before it simulates): only the cap ends it,
        // after one cycle more than the one operation.
        { "a negative time",
            [](ShopModel& Model) {
                AddRoute(Model, 1, { { 1, -1 } });
            },
            reCycleCap, 2 },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        ShopModel Model;
        C.Build(Model);
        MakeReady(Model);
        FindBottlenecks(Model);
        TEndWatcher Watcher;
        const TSimulation Run = Simulate(Model, true, true, &Watcher);
        EXPECT_EQ(Watcher.Ends, std::vector<TRunEnd>{ C.How });
        EXPECT_EQ(Run.TooLong, C.How == reTooLong);
        EXPECT_EQ(Run.Cycles, C.Cycles);
        EXPECT_EQ(Watcher.Cycles, C.Cycles);
    }
}

TEST(CheckTimes, RefusesNegativeTimesOnly)
{
    struct Case {
        // An initializer_list only points at its elements. They live as long as Cases because
        // Cases is brace-initialised in place, so a Case must not be copied to outlive it.
        std::initializer_list<TStep> Part1, Part2;
        const char* Message;
    };
    // The negative time comes last in its shop, so a check that stopped after the first step or
    // the first part would miss it.
    const Case Cases[] = {
        { { { 1, 5 }, { 2, 0 } }, { { 1, 7 } }, "" },
        { { { 1, 2147483647 } }, { { 2, 2147483647 } }, "" }, // left to the simulation's guard
        { { { 1, 3 }, { 2, -1 } }, { { 1, 7 } }, "Время обработки не может быть отрицательным" },
        { { { 1, 2000000000 } }, { { 2, -1 } }, "Время обработки не может быть отрицательным" },
    };
    for (const auto& C : Cases) {
        ShopModel Model;
        AddRoute(Model, 1, C.Part1);
        AddRoute(Model, 2, C.Part2);
        EXPECT_EQ(CheckTimes(Model), C.Message);
    }
}
