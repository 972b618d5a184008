// The trace must tell the run exactly as it happened: the worked three-part shop cycle by cycle under every
// option combination, and over random shops the agreement of the trace with the work logs it explains.

#include "SimulationTrace.h"
#include "Algorithm5Rule.h"
#include "ModelFixture.h"
#include "ScheduleInvariants.h"
#include "Simulate.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Part 1 goes to machine 1 for 1, then machine 3 for 2; part 2 to machine 3 for 2, then machine 2 for 1;
// part 3 to machine 3 for 1, then machine 2 for 1.
void ThreeParts(ShopModel& Model)
{
    AddRoute(Model, 1, { { 1, 1 }, { 3, 2 } });
    AddRoute(Model, 2, { { 3, 2 }, { 2, 1 } });
    AddRoute(Model, 3, { { 3, 1 }, { 2, 1 } });
}

TSimulationTrace Traced(ShopModel& Model, bool Priorities, bool Queues, int* Cycles = nullptr)
{
    TSimulationTrace Trace;
    TTraceCollector Collector(Trace);
    MakeReady(Model);
    FindBottlenecks(Model);
    const TSimulation Run = Simulate(Model, Priorities, Queues, &Collector);
    ComputeResults(Model, true);
    if (Cycles)
        *Cycles = Run.Cycles;
    return Trace;
}

// One cycle in the numbers users see. Queued: machine, part. Started: machine, part, start, finish.
// Completed: machine, part, the machine it goes on to (0 when its route is done).
using TPair = std::pair<int, int>;
using TStart = std::tuple<int, int, int, int>;
using TDone = std::tuple<int, int, int>;
struct TRow {
    int Clock;
    std::vector<TPair> Queued;
    std::vector<TStart> Started;
    int Until;
    std::vector<TDone> Completed;
    bool operator==(const TRow&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TRow& R)
{
    Out << "{clock " << R.Clock << ", queued";
    for (auto [M, P] : R.Queued)
        Out << " m" << M << ":p" << P;
    Out << ", started";
    for (auto [M, P, S, F] : R.Started)
        Out << " m" << M << ":p" << P << " " << S << "-" << F;
    Out << ", until " << R.Until << ", completed";
    for (auto [M, P, N] : R.Completed)
        Out << " m" << M << ":p" << P << "->" << N;
    return Out << "}";
}

std::vector<TRow> Rows(const TSimulationTrace& Trace)
{
    std::vector<TRow> Result;
    for (const TTraceCycle& C : Trace.Cycles) {
        TRow Row{ C.Clock, {}, {}, C.Until, {} };
        for (const auto& Q : C.Queued)
            Row.Queued.push_back({ Q.Machine + 1, Q.Part + 1 });
        for (const auto& S : C.Started)
            Row.Started.push_back({ S.Machine + 1, S.Part + 1, S.Start, S.Finish });
        for (const auto& D : C.Completed)
            Row.Completed.push_back({ D.Machine + 1, D.Part + 1, D.NextMachine + 1 });
        Result.push_back(Row);
    }
    return Result;
}

} // namespace

TEST(SimulationTrace, TellsTheThreePartShopCycleByCycleUnderEachOptionCombination)
{
    struct Case {
        bool Priorities, Queues;
        std::vector<TRow> Expected;
    };
    const Case Cases[] = {
        { true, true,
            {
                { 0, { { 1, 1 }, { 3, 3 }, { 3, 2 } }, { { 1, 1, 0, 1 }, { 3, 3, 0, 1 } }, 1,
                    { { 1, 1, 3 }, { 3, 3, 2 } } },
                { 1, { { 2, 3 }, { 3, 1 } }, { { 2, 3, 1, 2 }, { 3, 2, 1, 3 } }, 2, { { 2, 3, 0 } } },
                { 2, {}, {}, 3, { { 3, 2, 2 } } },
                { 3, { { 2, 2 } }, { { 2, 2, 3, 4 }, { 3, 1, 3, 5 } }, 4, { { 2, 2, 0 } } },
                { 4, {}, {}, 5, { { 3, 1, 0 } } },
                { 5, {}, {}, 5, {} },
            } },
        { false, false,
            {
                { 0, { { 1, 1 }, { 3, 2 } }, { { 1, 1, 0, 1 }, { 3, 2, 0, 2 } }, 1, { { 1, 1, 3 } } },
                { 1, {}, {}, 2, { { 3, 2, 2 } } },
                { 2, { { 2, 2 }, { 3, 1 } }, { { 2, 2, 2, 3 }, { 3, 1, 2, 4 } }, 3, { { 2, 2, 0 } } },
                { 3, {}, {}, 4, { { 3, 1, 0 } } },
                { 4, { { 3, 3 } }, { { 3, 3, 4, 5 } }, 5, { { 3, 3, 2 } } },
                { 5, { { 2, 3 } }, { { 2, 3, 5, 6 } }, 6, { { 2, 3, 0 } } },
                { 6, {}, {}, 6, {} },
            } },
        { false, true,
            {
                { 0, { { 1, 1 }, { 3, 2 }, { 3, 3 } }, { { 1, 1, 0, 1 }, { 3, 2, 0, 2 } }, 1, { { 1, 1, 3 } } },
                { 1, { { 3, 1 } }, {}, 2, { { 3, 2, 2 } } },
                { 2, { { 2, 2 } }, { { 2, 2, 2, 3 }, { 3, 3, 2, 3 } }, 3, { { 2, 2, 0 }, { 3, 3, 2 } } },
                { 3, { { 2, 3 } }, { { 2, 3, 3, 4 }, { 3, 1, 3, 5 } }, 4, { { 2, 3, 0 } } },
                { 4, {}, {}, 5, { { 3, 1, 0 } } },
                { 5, {}, {}, 5, {} },
            } },
        { true, false,
            {
                { 0, { { 1, 1 }, { 3, 3 } }, { { 1, 1, 0, 1 }, { 3, 3, 0, 1 } }, 1, { { 1, 1, 3 }, { 3, 3, 2 } } },
                { 1, { { 2, 3 }, { 3, 1 } }, { { 2, 3, 1, 2 }, { 3, 1, 1, 3 } }, 2, { { 2, 3, 0 } } },
                { 2, {}, {}, 3, { { 3, 1, 0 } } },
                { 3, { { 3, 2 } }, { { 3, 2, 3, 5 } }, 5, { { 3, 2, 2 } } },
                { 5, { { 2, 2 } }, { { 2, 2, 5, 6 } }, 6, { { 2, 2, 0 } } },
                { 6, {}, {}, 6, {} },
            } },
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(::testing::Message() << "priorities " << C.Priorities << ", queues " << C.Queues);
        ShopModel Model;
        ThreeParts(Model);
        int Cycles = 0;
        const TSimulationTrace Trace = Traced(Model, C.Priorities, C.Queues, &Cycles);
        EXPECT_EQ(Trace.UsePriorities, C.Priorities);
        EXPECT_EQ(Trace.UseQueues, C.Queues);
        EXPECT_EQ(Rows(Trace), C.Expected);
        EXPECT_EQ(static_cast<int>(Trace.Cycles.size()), Cycles);
    }
}

TEST(SimulationTrace, NamesEveryCandidateTheRuleChoseAmong)
{
    ShopModel Model;
    ThreeParts(Model);
    // With priorities, machine 3 at time 0 takes part 3 from parts 2 and 3 (equal priority, shorter step),
    // then part 2 alone; part 1 arrives at time 1 and is the only free part left for it.
    const TSimulationTrace On = Traced(Model, true, true);
    using C = TTraceCandidate;
    const std::vector<TTraceQueued> FirstCycle = {
        { 0, 0, { C{ 0, 2, 1 } } },
        { 2, 2, { C{ 1, 1, 2 }, C{ 2, 1, 1 } } },
        { 2, 1, { C{ 1, 1, 2 } } },
    };
    EXPECT_EQ(On.Cycles[0].Queued, FirstCycle);
    const std::vector<TTraceQueued> SecondCycle = { { 1, 2, { C{ 2, 1, 1 } } }, { 2, 0, { C{ 0, 2, 2 } } } };
    EXPECT_EQ(On.Cycles[1].Queued, SecondCycle);
    // Without priorities, machine 3 at time 2 takes part 1 before part 3, its priorities and times given all the
    // same.
    const TSimulationTrace Off = Traced(Model, false, false);
    const std::vector<TTraceQueued> ThirdCycle
        = { { 1, 1, { C{ 1, 1, 1 } } }, { 2, 0, { C{ 0, 2, 2 }, C{ 2, 1, 1 } } } };
    EXPECT_EQ(Off.Cycles[2].Queued, ThirdCycle);
}

TEST(SimulationTrace, ShowsTheShopAsTheStartStepLeftIt)
{
    ShopModel Model;
    ThreeParts(Model);
    const TSimulationTrace Trace = Traced(Model, true, true);
    // Time 1: part 3 in work on machine 2 until 2, part 2 on machine 3 until 3 with part 1 queued behind it.
    const TTraceCycle& Second = Trace.Cycles[1];
    EXPECT_EQ(Second.Machines[0].InWork, NoWork);
    EXPECT_EQ(Second.Machines[1].InWork, 2);
    EXPECT_EQ(Second.Machines[1].Finish, 2);
    EXPECT_EQ(Second.Machines[2].InWork, 1);
    EXPECT_EQ(Second.Machines[2].Finish, 3);
    EXPECT_EQ(Second.Machines[2].Queue, std::vector<int>{ 0 });
    EXPECT_TRUE(Second.Machines[1].Queue.empty());
    EXPECT_EQ(Second.Parts[0], tpQueued);
    EXPECT_EQ(Second.Parts[1], tpBusy);
    EXPECT_EQ(Second.Parts[2], tpBusy);
    EXPECT_EQ(Second.Parts[3], tpNoRoute);
    // Time 2, in the first cycle without priorities: part 3 still waits for the busy machine 3.
    const TSimulationTrace Off = Traced(Model, false, false);
    EXPECT_EQ(Off.Cycles[1].Parts[2], tpWaiting);
    for (const TTracePartState State : Trace.Cycles.back().Parts)
        EXPECT_TRUE(State == tpDone || State == tpNoRoute);
    for (const TTraceMachine& Machine : Trace.Cycles.back().Machines)
        EXPECT_EQ(Machine.InWork, NoWork);
}

TEST(SimulationTrace, TextNamesOnlyWhatTheRuleLooksAt)
{
    ShopModel Model;
    ThreeParts(Model);
    const std::string On = TraceText(Traced(Model, true, true));
    EXPECT_NE(On.find("станок 3 — в очередь деталь 3 (кандидаты: деталь 2, приоритет 1, время 2; деталь 3, "
                      "приоритет 1, время 1)"),
        std::string::npos)
        << On;
    // Without priorities the rule takes the lowest number: priorities and times are no reason and go unsaid.
    const std::string Off = TraceText(Traced(Model, false, false));
    EXPECT_NE(Off.find("станок 3 — в очередь деталь 1 (кандидаты: деталь 1; деталь 3)"), std::string::npos) << Off;
    EXPECT_EQ(Off.find("приоритет"), std::string::npos);
}

TEST(SimulationTrace, TheLastCycleSaysHowTheRunEnded)
{
    struct Case {
        const char* Name;
        std::function<void(ShopModel&)> Build;
        TRunEnd End;
        const char* LastLine;
    };
    const Case Cases[] = {
        { "the worked example", ThreeParts, reFinished,
            "  ни одну деталь нельзя поставить в очередь, и все станки свободны: имитация закончена" },
        // Machine 2 is free again at 999999998, and part 1's last step would end at 1000000001: the run stops in
        // a cycle that queues nothing and starts nothing, which must not read as finished.
        { "a finish at 1000000001",
            [](ShopModel& Model) {
                AddRoute(Model, 1, { { 1, 2 }, { 2, 3 } });
                AddRoute(Model, 2, { { 2, 999999998 } });
            },
            reTooLong, "  имитация остановлена: обработка партии закончилась бы не раньше 1000000000" },
        // A negative time never completes: the run goes on until the cap stops it.
        { "a negative time",
            [](ShopModel& Model) {
                AddRoute(Model, 1, { { 1, -1 } });
            },
            reCycleCap, "  имитация остановлена: тактов уже на один больше, чем операций в партии" },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        ShopModel Model;
        C.Build(Model);
        const TSimulationTrace Trace = Traced(Model, true, true);
        EXPECT_EQ(Trace.End, C.End);
        const std::string Text = TraceText(Trace);
        const std::string Tail = std::string(C.LastLine) + "\n";
        ASSERT_GE(Text.size(), Tail.size());
        EXPECT_EQ(Text.substr(Text.size() - Tail.size()), Tail) << Text;
        // Only the last cycle tells an end.
        EXPECT_GE(Text.find("имитация"), Text.size() - Tail.size()) << Text;
    }
}

TEST(SimulationTrace, StartedWorkThroughACycleIsThePartialSchedule)
{
    ShopModel Model;
    ThreeParts(Model);
    const TSimulationTrace Trace = Traced(Model, true, true);
    ShopModel Partial;
    AddWork(Partial, 1, { 9, 9, 9 }); // left over from an earlier step: must go
    StartedWorkThrough(Trace, 1, Partial);
    EXPECT_EQ(WorkLog(Partial, 1), (std::vector<TWork>{ { 1, 0, 1 } }));
    EXPECT_EQ(WorkLog(Partial, 2), (std::vector<TWork>{ { 3, 1, 2 } }));
    EXPECT_EQ(WorkLog(Partial, 3), (std::vector<TWork>{ { 3, 0, 1 }, { 2, 1, 3 } }));
}

TEST(SimulationTrace, AgreesWithTheWorkLogsOnRandomShops)
{
    std::mt19937 Rng(20261216);
    auto Pick = [&](int Lo, int Hi) { return std::uniform_int_distribution<int>(Lo, Hi)(Rng); };
    for (int Instance = 0; Instance < 400; ++Instance) {
        const int Machines = Pick(1, 10);
        const int MaxTime = Pick(0, 2) == 0 ? 3 : 50; // short times make ties and zero-length steps
        ShopModel Model;
        for (int P = 1, Parts = Pick(0, 10); P <= Parts; ++P)
            for (int K = 0, Steps = Pick(0, 10); K < Steps; ++K)
                AddRoute(Model, P, { { Pick(1, Machines), Pick(0, MaxTime) } });
        for (bool Priorities : { false, true })
            for (bool Queues : { false, true }) {
                SCOPED_TRACE(::testing::Message()
                    << "instance " << Instance << ", priorities " << Priorities << ", queues " << Queues);
                const int Cycles = RunButton(Model, Priorities, Queues).Cycles;
                std::vector<std::vector<TWork>> Logs;
                for (int M = 1; M <= MachineCount; ++M)
                    Logs.push_back(WorkLog(Model, M));

                int TracedCycles = 0;
                const TSimulationTrace Trace = Traced(Model, Priorities, Queues, &TracedCycles);
                ASSERT_EQ(TracedCycles, Cycles);
                ASSERT_EQ(static_cast<int>(Trace.Cycles.size()), Cycles);
                std::vector<std::vector<TWork>> Started(MachineCount);
                int Clock = 0;
                for (const TTraceCycle& C : Trace.Cycles) {
                    ASSERT_EQ(C.Clock, Clock);
                    ASSERT_GE(C.Until, C.Clock);
                    for (const auto& Q : C.Queued) {
                        // The choice is among the candidates; without priorities it is the lowest number, with
                        // them a part of the highest priority.
                        ASSERT_FALSE(Q.Candidates.empty());
                        int Highest = 0;
                        bool Among = false;
                        for (const auto& Cand : Q.Candidates) {
                            Highest = std::max(Highest, Cand.Priority);
                            Among = Among || Cand.Part == Q.Part;
                        }
                        ASSERT_TRUE(Among);
                        if (!Priorities)
                            ASSERT_EQ(Q.Part, Q.Candidates.front().Part);
                        else
                            ASSERT_EQ(Model.Parts[Q.Part].Bottleneck, Highest);
                    }
                    for (const auto& S : C.Started) {
                        ASSERT_EQ(S.Start, C.Clock);
                        Started[S.Machine].push_back({ S.Part + 1, S.Start, S.Finish });
                    }
                    for (const auto& D : C.Completed) {
                        const TWork& Last = Started[D.Machine].back();
                        ASSERT_EQ(Last.Part, D.Part + 1);
                        ASSERT_EQ(Last.Finish, C.Until);
                    }
                    Clock = C.Until;
                }
                // Every started operation is a work record, in the log's order, and nothing else is.
                for (int M = 0; M < MachineCount; ++M)
                    ASSERT_EQ(Started[M], Logs[M]) << "machine " << M + 1;
                // The run ends when nothing moves: nothing queued or started, every machine idle.
                const TTraceCycle& Last = Trace.Cycles.back();
                ASSERT_TRUE(Last.Queued.empty());
                ASSERT_TRUE(Last.Started.empty());
                for (const auto& Machine : Last.Machines)
                    ASSERT_EQ(Machine.InWork, NoWork);
            }
    }
}
