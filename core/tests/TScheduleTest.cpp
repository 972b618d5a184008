/*
 * Checks the rules for schedules held as plain values, and the copying between such values and a
 * model. CheckSchedule must accept a schedule made by hand and those that dispatch runs produce,
 * and refuse the hand-made one after each change in a list. Routes and work logs also go into a
 * model and back, to show that nothing is lost on the way. The plain values count parts and
 * machines from 0, while AddRoute, AddWork and WorkLog count from 1.
 */
#include "TSchedule.h"
#include "Algorithm5Rule.h"
#include "BuildModel.h"
#include "DataFile.h"
#include "ModelFixture.h"
#include "Simulate.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Part 1: machine 1 (3), machine 2 (2); part 2: machine 2 (0), machine 1 (4), machine 2 (1).
TShopRoutes TwoParts()
{
    TShopRoutes Routes;
    Routes[0] = { { 0, 3 }, { 1, 2 } };
    Routes[1] = { { 1, 0 }, { 0, 4 }, { 1, 1 } };
    return Routes;
}

// A schedule of TwoParts that keeps every rule; the zero-time step comes before the work starting with it.
TSchedule GoodSchedule()
{
    TSchedule S;
    // Each work is part, start, finish. Part 2 passes machine 2 at 3 in no time, works on machine
    // 1 from 3 to 7 and returns to machine 2 from 7 to 8, hence the makespan of 8.
    S.Machines[0] = { { 0, 0, 3 }, { 1, 3, 7 } };
    S.Machines[1] = { { 1, 3, 3 }, { 0, 3, 5 }, { 1, 7, 8 } };
    return S;
}

} // namespace

TEST(CheckSchedule, AcceptsASoundScheduleAndRefusesEachBrokenRule)
{
    const TShopRoutes Routes = TwoParts();
    // The unbroken schedule has to pass first, or the refusals below would prove nothing.
    ASSERT_EQ(CheckSchedule(Routes, GoodSchedule()), "");
    EXPECT_EQ(GoodSchedule().Makespan(), 8);

    struct Case {
        const char* Broken;
        std::function<void(TSchedule&)> Break;
    };
    const Case Cases[] = {
        { "a step left out", [](TSchedule& S) { S.Machines[1].pop_back(); } },
        { "a step done twice",
            [](TSchedule& S) {
                // It lasts the right 4 and follows all other work on the machine, so only the
                // repetition can give it away.
                S.Machines[0].push_back({ 1, 7, 11 });
            } },
        { "a step on the wrong machine",
            [](TSchedule& S) {
                S.Machines[0].erase(S.Machines[0].begin());
                S.Machines[2].push_back({ 0, 0, 3 });
            } },
        { "a step shorter than its time", [](TSchedule& S) { S.Machines[0][1].Finish = 6; } },
        { "a step longer than its time", [](TSchedule& S) { S.Machines[1][1].Finish = 6; } },
        { "a zero-time step that lasts", [](TSchedule& S) { S.Machines[1][0].Finish = 4; } },
        { "a step before the one before it in the route ends",
            [](TSchedule& S) {
                // Part 1 starts on machine 2 at 2, while machine 1 keeps it until 3.
                S.Machines[1] = { { 1, 0, 0 }, { 0, 2, 4 }, { 1, 7, 8 } };
            } },
        { "the route's steps on one machine swapped",
            [](TSchedule& S) {
                S.Machines[1] = { { 0, 3, 5 }, { 1, 7, 8 }, { 1, 8, 8 } };
            } },
        { "two works at once on a machine",
            [](TSchedule& S) {
                S.Machines[1][2] = { 1, 4, 5 };
            } },
        { "a zero-time step inside another work",
            [](TSchedule& S) {
                S.Machines[1] = { { 0, 3, 5 }, { 1, 4, 4 }, { 1, 7, 8 } };
            } },
        { "work out of start order", [](TSchedule& S) { std::swap(S.Machines[0][0], S.Machines[0][1]); } },
        { "a negative start",
            [](TSchedule& S) {
                // The length of 3 is right and nothing overlaps: only the start below zero is
                // wrong.
                S.Machines[0][0] = { 0, -3, 0 };
            } },
        { "a part that does not exist",
            [](TSchedule& S) {
                S.Machines[0].push_back({ 10, 20, 21 });
            } },
        { "a part without a route at work",
            [](TSchedule& S) {
                // A work of no length takes no room on its machine, so only the missing route can
                // give it away.
                S.Machines[3].push_back({ 5, 0, 0 });
            } },
    };
    for (const Case& C : Cases) {
        // A fresh copy for each case keeps the changes from adding up.
        TSchedule S = GoodSchedule();
        C.Break(S);
        EXPECT_NE(CheckSchedule(Routes, S), "") << C.Broken;
    }
}

TEST(CheckSchedule, ADispatchRunPasses)
{
    // Hand-made shops: zero times and a machine met twice on one route; ten parts queueing at one machine.
    TShopRoutes FullQueue;
    // All ten parts start on machine 1, which fills its queue, and come back to it last. Part 4,
    // for example, goes there for 1, to machine 3 for 2 and back for 1.
    for (int P = 0; P < PartCount; ++P)
        FullQueue[static_cast<size_t>(P)] = { { 0, 1 + P % 3 }, { 1 + P % 2, 2 }, { 0, P % 2 } };
    std::vector<std::pair<std::string, TShopRoutes>> Shops{ { "two parts", TwoParts() },
        { "a full queue", FullQueue } };
    for (const char* File :
        { "worked-example", "detail-report", "classic/FT06", "classic/LA01", "classic/FT10", "classic/ORB01" }) {
        TCellTable Times, Routes;
        ASSERT_TRUE(LoadData(Times, Routes, std::string(A5_EXAMPLES_DIR) + "/" + File + ".txt", {})) << File;
        ShopModel Built;
        BuildOperationLists(Built, Times, Routes);
        Shops.emplace_back(File, RoutesOf(Built));
    }
    for (const auto& [Name, Routes] : Shops)
        for (const bool Priorities : { true, false })
            for (const bool Queues : { true, false }) {
                const std::string What = Name + (Priorities ? ", priorities" : "") + (Queues ? ", queues" : "");
                // Without this, a shop that came out with no steps would pass with an empty
                // schedule.
                ASSERT_GT(StepCount(Routes), 0) << What;
                ShopModel Model;
                BuildRoutes(Model, Routes);
                FindBottlenecks(Model);
                ASSERT_FALSE(Simulate(Model, Priorities, Queues).TooLong) << What;
                const TSchedule Schedule = ScheduleFromWorkLogs(Model);
                EXPECT_EQ(CheckSchedule(Routes, Schedule), "") << What;
                // No schedule can end before the busiest machine and the longest route are done,
                // so a smaller makespan would mean that work was lost or overlapped.
                EXPECT_GE(Schedule.Makespan(), TrivialLowerBound(Routes)) << What;
            }
}

TEST(FillWorkLogs, FillsTheWorkLogsAndTheResultsAsARunDoes)
{
    ShopModel Model;
    BuildRoutes(Model, TwoParts());
    AddWork(Model, 5, { 1, 0, 100 }); // left over from an earlier run
    FillWorkLogs(Model, GoodSchedule());
    EXPECT_EQ(WorkLog(Model, 1), (std::vector<TWork>{ { 1, 0, 3 }, { 2, 3, 7 } }));
    EXPECT_EQ(WorkLog(Model, 2), (std::vector<TWork>{ { 2, 3, 3 }, { 1, 3, 5 }, { 2, 7, 8 } }));
    EXPECT_TRUE(WorkLog(Model, 5).empty());
    EXPECT_EQ(Model.MachinesUsed, 2);
    EXPECT_EQ(Model.BatchTime, 8);
    EXPECT_FALSE(Model.ShowPlaceholder);
    EXPECT_EQ(ScheduleFromWorkLogs(Model).Machines, GoodSchedule().Machines);

    // Only zero times: the batch time is 1, as after a run.
    TSchedule Instant;
    Instant.Machines[0] = { { 0, 0, 0 } };
    FillWorkLogs(Model, Instant);
    EXPECT_EQ(Model.BatchTime, 1);
    EXPECT_EQ(Model.MachinesUsed, 1);
}

TEST(Routes, CopiedFromTheModelAndBackWithBoundsAndRefusals)
{
    ShopModel Model;
    AddRoute(Model, 1, { { 1, 3 }, { 2, 2 } });
    AddRoute(Model, 4, { { 2, 0 }, { 1, 4 }, { 2, 1 } });
    const TShopRoutes Routes = RoutesOf(Model);
    EXPECT_EQ(StepCount(Routes), 5);
    EXPECT_EQ(Routes[3].size(), 3u);
    EXPECT_EQ(RoutesRefusal(Routes), "");
    // Machine 1 carries 7, machine 2 carries 3, the longest route is 5.
    EXPECT_EQ(TrivialLowerBound(Routes), 7);

    ShopModel Copy;
    BuildRoutes(Copy, Routes);
    EXPECT_EQ(Route(Copy, 4), (std::vector<TStep>{ { 2, 0 }, { 1, 4 }, { 2, 1 } }));
    // BuildRoutes leaves each part at its first step, which is why the dispatch test can simulate
    // without calling MakeReady.
    EXPECT_EQ(Copy.Parts[3].Current, Copy.Parts[3].First.get());

    TShopRoutes Bad = Routes;
    Bad[0][0].Time = -1;
    EXPECT_EQ(RoutesRefusal(Bad), "Время обработки не может быть отрицательным");
    Bad = Routes;
    // Machine indexes run from 0 to 9, so 10 is the first one outside.
    Bad[0][0].Machine = 10;
    EXPECT_NE(RoutesRefusal(Bad), "");
}
