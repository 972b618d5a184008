// Shops beyond the tables' ten by ten: every part of the core that takes routes works on them alike.

#include "ClassicInstances.h"
#include "DispatchRules.h"
#include "InstanceFile.h"
#include "LowerBounds.h"
#include "RunSchedule.h"
#include "SequenceFile.h"
#include "SimulationTrace.h"
#include "TSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace {

// A shop of Parts parts on Machines machines, every part visiting every machine once in a random order, with
// times 1 to 20; the same shop for the same seed.
TShopRoutes RandomShop(int Parts, int Machines, unsigned Seed)
{
    std::mt19937 Random(Seed);
    TShopRoutes Routes(Parts, Machines);
    for (auto& Route : Routes) {
        std::vector<int> Order(static_cast<size_t>(Machines));
        for (int M = 0; M < Machines; ++M)
            Order[static_cast<size_t>(M)] = M;
        std::shuffle(Order.begin(), Order.end(), Random);
        for (const int M : Order)
            Route.push_back({ M, static_cast<int>(Random() % 20) + 1 });
    }
    return Routes;
}

} // namespace

// Eleven parts, each a single step on machine 11, worked by hand: part 11 is a part like any other, not "no part".
TEST(AnySize, TheEleventhPartAndMachineAreOrdinary)
{
    TShopRoutes Routes(11, 11);
    for (int P = 0; P < 11; ++P)
        Routes[static_cast<size_t>(P)] = { { 10, 11 - P } }; // part 1 takes 11, part 11 takes 1
    const TRuleResult Spt = ScheduleByRule(Routes, TDispatchRule::SPT);
    ASSERT_EQ(Spt.Refusal, "");
    ASSERT_EQ(Spt.Schedule.Machines.size(), 11u);
    ASSERT_EQ(Spt.Schedule.Machines[10].size(), 11u);
    EXPECT_EQ(Spt.Schedule.Machines[10][0], (TScheduledWork{ 10, 0, 1 }));
    EXPECT_EQ(Spt.Schedule.Machines[10][1], (TScheduledWork{ 9, 1, 3 }));
    EXPECT_EQ(Spt.BatchTime, 66);
    EXPECT_EQ(ScheduleByRule(Routes, TDispatchRule::LPT).Schedule.Machines[10][0], (TScheduledWork{ 0, 0, 11 }));

    // Алгоритм 5 without priorities takes parts in the order of their numbers, the eleventh last.
    ShopModel Model;
    ASSERT_EQ(RunRoutes(Model, Routes, { false, true, true, nullptr }).TimeError, "");
    const TSchedule Run = ScheduleFromWorkLogs(Model);
    ASSERT_EQ(Run.Machines[10].size(), 11u);
    EXPECT_EQ(Run.Machines[10].back(), (TScheduledWork{ 10, 65, 66 }));
    EXPECT_EQ(Model.MachinesUsed, 1);
    EXPECT_EQ(Model.BatchTime, 66);
}

TEST(AnySize, RulesRunsSequencesAndBoundsAgreeOnShopsBeyondTheTables)
{
    struct Case {
        int Parts;
        int Machines;
    };
    for (const Case C : { Case{ 12, 11 }, Case{ 15, 5 }, Case{ 3, 17 }, Case{ 100, 20 } }) {
        const TShopRoutes Routes = RandomShop(C.Parts, C.Machines, static_cast<unsigned>(C.Parts * 100 + C.Machines));
        const std::string Shop = std::to_string(C.Parts) + "x" + std::to_string(C.Machines);
        const int Bound = ShopLowerBound(Routes);
        for (const TDispatchRule Rule : DispatchRules) {
            const TRuleResult R = ScheduleByRule(Routes, Rule);
            ASSERT_EQ(CheckSchedule(Routes, R.Schedule), "") << Shop << " " << RuleCode(Rule);
            EXPECT_GE(R.BatchTime, Bound) << Shop;
            // A non-delay schedule is semi-active: its own order gives it back exactly.
            const TSequenceSchedule Again = EvaluateSequence(Routes, SequenceOf(R.Schedule));
            ASSERT_EQ(Again.Refusal, "") << Shop;
            EXPECT_EQ(Again.Schedule, R.Schedule) << Shop << " " << RuleCode(Rule);
            EXPECT_FALSE(CriticalWorkLines(Again).empty());
        }
        for (const TOptionRun& Run : RunEveryOption(Routes)) {
            ASSERT_EQ(Run.Refusal, "") << Shop;
            EXPECT_EQ(CheckSchedule(Routes, Run.Schedule), "") << Shop << Run.UsePriorities << Run.UseQueues;
            EXPECT_EQ(Run.MachinesUsed, C.Machines);
            EXPECT_GE(Run.BatchTime, Bound);
        }
        const TSequence Sequence = SequenceOf(ScheduleByRule(Routes, TDispatchRule::MWKR).Schedule);
        const TSequenceRead Read = ReadSequence(Routes, SequenceText(Sequence));
        EXPECT_EQ(Read.Refusal, "") << Shop;
        EXPECT_EQ(Read.Sequence, Sequence) << Shop;
    }
}

TEST(AnySize, TheTraceFollowsEveryPartAndMachine)
{
    const TShopRoutes Routes = RandomShop(12, 11, 7);
    ShopModel Model;
    TSimulationTrace T;
    TTraceCollector Collector(T);
    ASSERT_EQ(RunRoutes(Model, Routes, { true, true, true, &Collector }).TimeError, "");
    ASSERT_FALSE(T.Cycles.empty());
    for (const TTraceCycle& Cycle : T.Cycles) {
        EXPECT_EQ(Cycle.Machines.size(), 11u);
        EXPECT_EQ(Cycle.Parts.size(), 12u);
    }
    EXPECT_EQ(T.Cycles.back().Parts[11], tpDone);
    EXPECT_FALSE(TraceCycleText(T, 0).empty());
}

TEST(AnySize, ARouteToAMachineOutsideTheShopIsRefusedNamingItsSize)
{
    TShopRoutes Routes(12, 11);
    Routes[11] = { { 11, 3 } };
    EXPECT_EQ(ScheduleByRule(Routes, TDispatchRule::SPT).Refusal, "деталь №12 идёт на станок №12, а станков только 11");
}

// The published FT06 read as an instance of its own size gives the routes the tables give, and ta71 reads as a
// shop of 100 parts on 20 machines that every rule schedules.
TEST(AnySize, InstancesReadAtTheirOwnSizeScheduleAsTheTablesDo)
{
    std::ifstream Ft06(std::string(A5_DATA_TESTS_DIR) + "/instances/ft06");
    const TInstanceFile File = ReadStandardFile(Ft06, "ft06");
    ASSERT_EQ(File.Refusal, "");
    const TShopRoutes Routes = RoutesOf(File.Instances.at(0));
    ASSERT_EQ(Routes.size(), 6u);
    EXPECT_EQ(Routes.Machines, 6);
    const std::vector<TClassicInstance> Classic = ClassicInstances();
    const auto Tables
        = std::find_if(Classic.begin(), Classic.end(), [](const TClassicInstance& I) { return I.Name == "FT06"; });
    ASSERT_NE(Tables, Classic.end());
    for (size_t P = 0; P < 6; ++P)
        EXPECT_EQ(Routes[P], Tables->Routes[P]) << "part " << P + 1;
    for (const TDispatchRule Rule : DispatchRules)
        EXPECT_EQ(ScheduleByRule(Routes, Rule).BatchTime, ScheduleByRule(Tables->Routes, Rule).BatchTime)
            << RuleCode(Rule);

    std::ifstream Ta71(std::string(A5_DATA_TESTS_DIR) + "/instances/ta71");
    const TInstanceFile Large = ReadStandardFile(Ta71, "ta71");
    ASSERT_EQ(Large.Refusal, "");
    const TShopRoutes Shop = RoutesOf(Large.Instances.at(0));
    ASSERT_EQ(Shop.size(), 100u);
    EXPECT_EQ(Shop.Machines, 20);
    for (const TDispatchRule Rule : DispatchRules)
        EXPECT_EQ(CheckSchedule(Shop, ScheduleByRule(Shop, Rule).Schedule), "") << RuleCode(Rule);
}
