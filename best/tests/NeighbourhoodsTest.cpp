// The steps' row, the neighbourhoods that the search tries and the plan of its restarts: whatever a
// neighbourhood frees, the schedule it is centred on stays within it, so that none shuts out the best schedule so
// far; and no neighbourhood is taken for the whole shop.

#include "TNeighbourhoods.h"
#include "TRestartPlan.h"
#include "TShopSpace.h"

#include "DispatchRules.h"
#include "TryEveryOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Every part through every machine, some twice, in an order of its own, for 0 to 20.
TShopRoutes GeneratedShop(int Parts, int Machines, unsigned Seed)
{
    std::mt19937 Random(Seed);
    TShopRoutes Routes(Parts, Machines);
    for (auto& Route : Routes)
        for (int K = 0; K < Machines + 2; ++K)
            Route.push_back({ std::uniform_int_distribution<int>(0, Machines - 1)(Random),
                std::uniform_int_distribution<int>(0, 20)(Random) });
    return Routes;
}

} // namespace

TEST(TShopSteps, FindsEveryStepOfAScheduleWhereverAPartMeetsAMachineTwice)
{
    // Part 1 visits machine 1 before and after machine 2; part 2 waits for machine 1 between them.
    TShopRoutes Routes(2, 2);
    Routes[0] = { { 0, 3 }, { 1, 0 }, { 0, 3 } };
    Routes[1] = { { 1, 2 }, { 0, 2 } };
    const TShopSteps Steps(Routes);
    TSchedule Schedule(2);
    Schedule.Machines[0] = { { 0, 0, 3 }, { 1, 3, 5 }, { 0, 5, 8 } };
    Schedule.Machines[1] = { { 1, 0, 2 }, { 0, 3, 3 } };
    ASSERT_EQ(CheckSchedule(Routes, Schedule), "");
    // Steps in route order: 0, 1, 2 of part 1, then 3, 4 of part 2.
    EXPECT_EQ(Steps.StartsOf(Schedule), (std::vector<int>{ 0, 3, 5, 0, 3 }));
    EXPECT_EQ(Steps.OrdersOf(Schedule), (std::vector<std::vector<int>>{ { 0, 4, 2 }, { 3, 1 } }));
    EXPECT_EQ(Steps.ScheduleAt(Steps.StartsOf(Schedule)), Schedule);
}

TEST(TNeighbourhoods, EveryNeighbourhoodHoldsTheScheduleItIsCentredOn)
{
    struct Case {
        const char* Name;
        TShopRoutes Routes;
    };
    const Case Cases[] = {
        { "12 x 11, machines met twice, zero times", GeneratedShop(12, 11, 7) },
        { "30 x 4", GeneratedShop(30, 4, 8) },
        { "one part", GeneratedShop(1, 3, 9) },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TShopSteps Steps(C.Routes);
        TNeighbourhoods Neighbourhoods(C.Routes, Steps, 1);
        const TSchedule Centre = ScheduleByRule(C.Routes, TDispatchRule::MWKR).Schedule;
        ASSERT_EQ(CheckSchedule(C.Routes, Centre), "");
        Neighbourhoods.Centre(Centre);
        const std::vector<int> Starts = Steps.StartsOf(Centre);
        const std::vector<std::vector<int>> Orders = Steps.OrdersOf(Centre);
        for (int Draw = 0; Draw < 40; ++Draw) {
            const TNeighbourhood Near = Neighbourhoods.Next(Centre.Makespan());
            const auto Freed = std::count(Near.Free.begin(), Near.Free.end(), true);
            EXPECT_GE(Freed, std::min<long>(Neighbourhoods.Size(), static_cast<long>(Steps.Steps.size())));
            EXPECT_EQ(Near.Whole, Freed == static_cast<long>(Steps.Steps.size()));
            for (size_t I = 0; I < Steps.Steps.size(); ++I) {
                EXPECT_LE(Near.Earliest[I], Starts[I]) << "step " << I;
                EXPECT_GE(Near.Latest[I], Starts[I]) << "step " << I;
            }
            // Each machine's steps that are not free, in the centre's order, one after another.
            std::vector<std::pair<int, int>> Chains;
            for (const auto& Order : Orders) {
                std::vector<int> Kept;
                for (const int Step : Order)
                    if (!Near.Free[static_cast<size_t>(Step)])
                        Kept.push_back(Step);
                for (size_t K = 1; K < Kept.size(); ++K)
                    Chains.emplace_back(Kept[K - 1], Kept[K]);
            }
            std::vector<std::pair<int, int>> Kept = Near.Kept;
            std::sort(Kept.begin(), Kept.end());
            std::sort(Chains.begin(), Chains.end());
            EXPECT_EQ(Kept, Chains);
            // A turn is two steps next to each other on a machine, the second starting as the first ends, one of
            // them free; and both critical, so that the batch time waits for them.
            for (const auto& [A, B] : Near.Turns) {
                const auto& Order = Orders[static_cast<size_t>(Steps.Steps[static_cast<size_t>(A)].Machine)];
                const auto At = std::find(Order.begin(), Order.end(), A);
                ASSERT_NE(At + 1, Order.end());
                EXPECT_EQ(*(At + 1), B);
                EXPECT_EQ(Starts[static_cast<size_t>(A)] + Steps.Steps[static_cast<size_t>(A)].Time,
                    Starts[static_cast<size_t>(B)]);
                EXPECT_TRUE(Near.Free[static_cast<size_t>(A)] || Near.Free[static_cast<size_t>(B)]);
            }
        }
    }
}

TEST(TNeighbourhoods, BoundsTheStartsByTheRoutesTheKeptOrdersAndTheEnd)
{
    // Part 1: 3 on machine 1, then 4 and 5 on machine 2; part 2: 6 on machine 1, which it does first. Part 3
    // goes to and fro between machines 3 and 4 on its own, so that a neighbourhood of four steps leaves some
    // of the others bound.
    TShopRoutes Routes(3, 4);
    Routes[0] = { { 0, 3 }, { 1, 4 }, { 1, 5 } };
    Routes[1] = { { 0, 6 } };
    Routes[2] = { { 2, 2 }, { 3, 2 }, { 2, 2 }, { 3, 2 }, { 2, 2 }, { 3, 2 } };
    const TShopSteps Steps(Routes);
    TSchedule Centre(4);
    Centre.Machines[0] = { { 1, 0, 6 }, { 0, 6, 9 } };
    Centre.Machines[1] = { { 0, 9, 13 }, { 0, 13, 18 } };
    Centre.Machines[2] = { { 2, 0, 2 }, { 2, 4, 6 }, { 2, 8, 10 } };
    Centre.Machines[3] = { { 2, 2, 4 }, { 2, 6, 8 }, { 2, 10, 12 } };
    ASSERT_EQ(CheckSchedule(Routes, Centre), "");
    const std::vector<int> Starts = { 6, 9, 13, 0, 0, 2, 4, 6, 8, 10 };
    TNeighbourhoods Neighbourhoods(Routes, Steps, 3);
    for (int I = 0; I < 100; ++I)
        Neighbourhoods.Tell(TNeighbourhoods::TOutcome::GaveUp);
    Neighbourhoods.Centre(Centre);
    int KeptOrders = 0, KeptStarts = 0;
    for (int Draw = 0; Draw < 40; ++Draw) {
        // A batch that ends by 20: part 1 must start its steps by 8, 11 and 15, part 2 its step by 14; its
        // steps cannot start before 0, 3 and 7.
        const TNeighbourhood Near = Neighbourhoods.Next(20);
        const std::vector<int> RouteLatest = { 8, 11, 15, 14 }, RouteEarliest = { 0, 3, 7, 0 };
        for (size_t I = 0; I < 4; ++I) {
            EXPECT_LE(Near.Latest[I], RouteLatest[I]);
            EXPECT_GE(Near.Earliest[I], RouteEarliest[I]);
        }
        // Machine 1 keeps part 2 first: part 1 cannot start before 6, part 2 must start by 8 - 6.
        if (!Near.Free[0] && !Near.Free[3]) {
            ++KeptOrders;
            EXPECT_GE(Near.Earliest[0], 6);
            EXPECT_LE(Near.Latest[3], 2);
        }
        // A step keeps its start only when it is not free and ends before every free step starts.
        int FirstFree = 20;
        for (size_t I = 0; I < Starts.size(); ++I)
            if (Near.Free[I])
                FirstFree = std::min(FirstFree, Starts[I]);
        for (size_t I = 0; I < Starts.size(); ++I)
            if (Near.Earliest[I] == Near.Latest[I]) {
                ++KeptStarts;
                EXPECT_FALSE(Near.Free[I]);
                EXPECT_EQ(Near.Earliest[I], Starts[I]);
                EXPECT_LE(Starts[I] + Steps.Steps[I].Time, FirstFree);
            }
    }
    EXPECT_GT(KeptOrders, 0);
    EXPECT_GT(KeptStarts, 0);
}

TEST(TNeighbourhoods, GrowAfterAFruitlessSearchAndShrinkAfterOneThatGaveUp)
{
    using TOutcome = TNeighbourhoods::TOutcome;
    const TShopRoutes Routes = GeneratedShop(30, 10, 11);
    const TShopSteps Steps(Routes);
    struct Case {
        TOutcome Outcome;
        int Change; // the sign of the size's change
    };
    for (const Case& C : { Case{ TOutcome::Improved, 0 }, Case{ TOutcome::Barren, 1 }, Case{ TOutcome::Exhausted, 1 },
             Case{ TOutcome::GaveUp, -1 } }) {
        TNeighbourhoods Neighbourhoods(Routes, Steps, 1);
        const int Before = Neighbourhoods.Size();
        // Enough of the same outcome to move the size by whole steps.
        for (int I = 0; I < 10; ++I)
            Neighbourhoods.Tell(C.Outcome);
        const int After = Neighbourhoods.Size();
        EXPECT_EQ((After > Before) - (After < Before), C.Change) << static_cast<int>(C.Outcome);
    }
    // Never below a few steps, never beyond all of them.
    TNeighbourhoods Small(Routes, Steps, 1);
    for (int I = 0; I < 1000; ++I)
        Small.Tell(TOutcome::GaveUp);
    EXPECT_GE(Small.Size(), 4);
    TNeighbourhoods Large(Routes, Steps, 1);
    Large.Centre(ScheduleByRule(Routes, TDispatchRule::MWKR).Schedule);
    for (int I = 0; I < 1000; ++I)
        Large.Tell(TOutcome::Exhausted);
    EXPECT_EQ(Large.Size(), static_cast<int>(Steps.Steps.size()));
    EXPECT_TRUE(Large.Next(TimeInfinity).Whole);
}

TEST(TRestartPlan, SearchesThroughWithGrowingLimitsOrInNeighbourhoodsAfterTheFirstRestart)
{
    // Without neighbourhoods every restart searches the whole shop, each allowed more failures than the last.
    const TShopRoutes Routes = GeneratedShop(30, 10, 11);
    const TShopSteps Steps(Routes);
    TRestartPlan Through(Steps, nullptr, nullptr, { 100, 1.3, 0, 1 });
    std::vector<unsigned long> Limits;
    for (int I = 0; I < 3; ++I) {
        ASSERT_TRUE(Through.NextComplete());
        Through.BeginComplete();
        Limits.push_back(Through.Limit());
        Through.Ended(0, Through.Limit() + 1);
    }
    EXPECT_EQ(Limits, (std::vector<unsigned long>{ 100, 130, 169 }));
    // A better schedule found leaves the limit as it was.
    Through.BeginComplete();
    Through.Ended(1, 5);
    EXPECT_EQ(Through.Limit(), 219u);

    // With them, the first restart still searches the whole shop, so that the engine, which takes its first
    // restart for a complete one, never ends on a neighbourhood; later ones search neighbourhoods, each limited
    // by its size, and only one of every step counts as complete.
    TNeighbourhoods Neighbourhoods(Routes, Steps, 1);
    TRestartPlan Near(Steps, nullptr, &Neighbourhoods, { 2, 1.3, 1e12, 0.5 });
    Near.Centre(Steps.StartsOf(ScheduleByRule(Routes, TDispatchRule::MWKR).Schedule));
    ASSERT_TRUE(Near.NextComplete());
    Near.BeginComplete();
    EXPECT_EQ(Near.Limit(), 2u);
    Near.Ended(0, 3);
    ASSERT_FALSE(Near.NextComplete());
    EXPECT_EQ(Near.Limit(), static_cast<unsigned long>(std::lround(0.5 * Neighbourhoods.Size())));
    EXPECT_FALSE(Near.Draw(TimeInfinity, TimeInfinity).Whole);
    EXPECT_FALSE(Near.LastComplete());
    for (int I = 0; I < 1000; ++I)
        Neighbourhoods.Tell(TNeighbourhoods::TOutcome::Exhausted);
    EXPECT_TRUE(Near.Draw(TimeInfinity, TimeInfinity).Whole);
    EXPECT_TRUE(Near.LastComplete());
}

TEST(TRestartPlan, GoesSidewaysOnlyAfterAsManyFruitlessNeighbourhoodsAsItsSettingsSay)
{
    // A neighbourhood that may go sideways may end as long as the best: its bounds are those of the best batch
    // time, not one less. Complete restarts and neighbourhoods of every step never do, and a shorter schedule
    // starts the count again.
    const TShopRoutes Routes = GeneratedShop(12, 4, 3);
    const TShopSteps Steps(Routes);
    const TSchedule Centre = ScheduleByRule(Routes, TDispatchRule::MWKR).Schedule;
    const int Best = Centre.Makespan();
    TNeighbourhoods Neighbourhoods(Routes, Steps, 1);
    TRestartPlan Plan(Steps, nullptr, &Neighbourhoods, { 2, 1.3, 1e12, 0.5, 0, 1.3, 3 });
    ASSERT_TRUE(Plan.MayGoSideways());
    Plan.Centre(Steps.StartsOf(Centre));
    Plan.BeginComplete();
    EXPECT_FALSE(Plan.Sideways());
    Plan.Ended(0, 3);
    const auto LatestEnd = [&](const TNeighbourhood& Near) {
        int End = 0;
        for (size_t I = 0; I < Steps.Steps.size(); ++I)
            End = std::max(End, Near.Latest[I] + Steps.Steps[I].Time);
        return End;
    };
    const auto Fruitless = [&](int Count) {
        for (int K = 0; K < Count; ++K) {
            const TNeighbourhood& Near = Plan.Draw(TimeInfinity, Best);
            EXPECT_FALSE(Plan.Sideways());
            EXPECT_EQ(LatestEnd(Near), Best - 1);
            Plan.Ended(0, 2);
        }
    };
    Fruitless(3);
    // Drawn until one holds a critical arc to turn.
    bool Sideways = false;
    for (int K = 0; K < 20 && !Sideways; ++K) {
        const TNeighbourhood& Near = Plan.Draw(TimeInfinity, Best);
        Sideways = Plan.Sideways();
        EXPECT_EQ(Sideways, !Near.Turns.empty());
        EXPECT_EQ(LatestEnd(Near), Best);
        if (!Sideways)
            Plan.Ended(0, 2);
    }
    ASSERT_TRUE(Sideways);
    Plan.Ended(1, 2);
    Fruitless(3);

    TRestartPlan Never(Steps, nullptr, &Neighbourhoods, { 2, 1.3, 1e12, 0.5 });
    EXPECT_FALSE(Never.MayGoSideways());
}

TEST(TRestartPlan, ASearchThatGoesSidewaysStillEndsWithTheOptimumAndOnlyThenProves)
{
    // Every neighbourhood after a fruitless one may go sideways, and neighbourhoods get most of the time: the
    // search must still reach the shortest schedule, never offer a longer one than the best before it, and end
    // (a proof) only when nothing shorter is left.
    int Sideways = 0;
    for (unsigned Seed = 1; Seed <= 12; ++Seed) {
        SCOPED_TRACE("shop " + std::to_string(Seed));
        // Four parts, each through the three machines once in an order of its own: 13,824 orders to try.
        std::mt19937 Random(Seed);
        TShopRoutes Routes(4, 3);
        for (auto& Route : Routes) {
            for (int M = 0; M < 3; ++M)
                Route.push_back({ M, std::uniform_int_distribution<int>(1, 20)(Random) });
            std::shuffle(Route.begin(), Route.end(), Random);
        }
        const int Optimum = ShortestByTryingEveryOrder(Routes);
        const TShopSteps Steps(Routes);
        const TMachinePairs Pairs(Steps);
        TNeighbourhoods Neighbourhoods(Routes, Steps, Seed);
        TRestartPlans Plans;
        Plans.push_back(std::make_unique<TRestartPlan>(
            Steps, &Pairs, &Neighbourhoods, TRestartPlan::TSettings{ 2, 1.3, 20, 1, 0, 1.3, 1 }));
        const TSchedule Start = ScheduleByRule(Routes, TDispatchRule::FIFO).Schedule;
        Plans.front()->Centre(Steps.StartsOf(Start));
        auto Root = std::make_unique<TShopSpace>(Steps, Pairs, Plans, 0, Start.Makespan() - 1);
        if (Root->status() == Gecode::SS_FAILED) {
            EXPECT_EQ(Start.Makespan(), Optimum);
            continue;
        }
        Gecode::Search::Options Options;
        Options.clone = false;
        Options.cutoff = new TPlanCutoff(*Plans.front());
        Options.nogoods_limit = 128;
        Gecode::Search::TimeStop Stop(10000); // so that a search that never ends fails instead
        Options.stop = &Stop;
        Gecode::RBS<TPlannedSpace, Gecode::BAB> Engine(Root.release(), Options);
        int Best = Start.Makespan();
        while (const std::unique_ptr<TPlannedSpace> Found{ Engine.next() }) {
            const TSchedule Schedule = Steps.ScheduleAt(Found->Starts());
            ASSERT_EQ(CheckSchedule(Routes, Schedule), "");
            ASSERT_LE(Schedule.Makespan(), Best);
            Sideways += Schedule.Makespan() == Best ? 1 : 0;
            Best = Schedule.Makespan();
        }
        EXPECT_FALSE(Engine.stopped());
        EXPECT_EQ(Best, Optimum);
    }
    EXPECT_GT(Sideways, 0);
}
