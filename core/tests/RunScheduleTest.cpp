// The one way from the tables to a finished run: through the data file or in memory, and its refusals.

#include "RunSchedule.h"
#include "CellTablePrinter.h"
#include "ModelFixture.h"
#include "Simulate.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(RunSchedule, InMemoryGivesWhatTheFilePassGivesAndWritesNothing)
{
    TTempDir Dir;
    TCellTable Times, Routes;
    // A gap in part 1's route and a time that no step uses: both are tidied away by the pass.
    Routes.SetCell(1, 1, "2");
    Routes.SetCell(1, 3, "1");
    Times.SetCell(1, 1, "4");
    Times.SetCell(1, 2, "03");
    Times.SetCell(2, 5, "9");
    TCellTable FileTimes = Times, FileRoutes = Routes;
    ShopModel InMemory, ThroughFile;
    const TRunResult A = RunSchedule(InMemory, Times, Routes, "", {}, {});
    const TRunResult B = RunSchedule(ThroughFile, FileTimes, FileRoutes, Dir.File("a.txt"), {}, {});
    EXPECT_TRUE(A.Saved && B.Saved);
    EXPECT_EQ(A.Cycles, B.Cycles);
    EXPECT_EQ(Times, FileTimes);
    EXPECT_EQ(Routes, FileRoutes);
    EXPECT_EQ(Route(InMemory, 1), (std::vector<TStep>{ { 2, 3 }, { 1, 4 } }));
    EXPECT_EQ(WorkLog(InMemory, 1), WorkLog(ThroughFile, 1));
    EXPECT_EQ(InMemory.BatchTime, 7);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path()), {}), 1); // a.txt alone
}

TEST(RunSchedule, RefusedTimesStopBeforeTheSimulation)
{
    TTempDir Dir;
    TCellTable Times, Routes;
    Routes.SetCell(1, 1, "1");
    Times.SetCell(1, 1, "-3");
    ShopModel Model;
    InitModel(Model);
    const auto R = RunSchedule(Model, Times, Routes, Dir.File("a.txt"), {}, {});
    EXPECT_EQ(R.TimeError, "Время обработки не может быть отрицательным");
    EXPECT_NE(Model.Parts[0].First, nullptr); // the built lists stay
    EXPECT_EQ(Model.Machines[0].First, nullptr); // nothing simulated
    EXPECT_EQ(ReadBytes(Dir.File("a.txt")), "1 1 -3\r\n");
}

namespace {

// Three parts on three machines: part 1 machine 1 (1), machine 3 (2); part 2 machine 3 (2), machine 2 (1);
// part 3 machine 3 (1), machine 2 (1). The options decide who waits for machine 3.
TShopRoutes ThreeParts()
{
    TShopRoutes Routes;
    Routes[0] = { { 0, 1 }, { 2, 2 } };
    Routes[1] = { { 2, 2 }, { 1, 1 } };
    Routes[2] = { { 2, 1 }, { 1, 1 } };
    return Routes;
}

void FillTables(const TShopRoutes& Shop, TCellTable& Times, TCellTable& Routes)
{
    for (int P = 0; P < PartCount; ++P)
        for (size_t K = 0; K < Shop[P].size(); ++K) {
            Routes.SetCell(P + 1, static_cast<int>(K) + 1, std::to_string(Shop[P][K].Machine + 1));
            Times.SetCell(P + 1, Shop[P][K].Machine + 1, std::to_string(Shop[P][K].Time));
        }
}

} // namespace

TEST(RunEveryOption, FourRunsInTheirOrderEachAsTheRunFromTheTablesGivesIt)
{
    const TShopRoutes Shop = ThreeParts();
    const auto Runs = RunEveryOption(Shop);
    const struct {
        bool Priorities, Queues;
        int BatchTime;
    } Expected[] = { { true, true, 5 }, { true, false, 6 }, { false, true, 5 }, { false, false, 6 } };
    for (size_t I = 0; I < Runs.size(); ++I) {
        const TOptionRun& Run = Runs[I];
        EXPECT_EQ(Run.UsePriorities, Expected[I].Priorities) << I;
        EXPECT_EQ(Run.UseQueues, Expected[I].Queues) << I;
        EXPECT_EQ(Run.Refusal, "") << I;
        EXPECT_EQ(Run.BatchTime, Expected[I].BatchTime) << I;
        EXPECT_EQ(Run.MachinesUsed, 3) << I;
        EXPECT_EQ(CheckSchedule(Shop, Run.Schedule), "") << I;

        TCellTable Times, Routes;
        FillTables(Shop, Times, Routes);
        ShopModel FromTables;
        RunSchedule(FromTables, Times, Routes, "", { Run.UsePriorities, Run.UseQueues, true, nullptr }, {});
        EXPECT_EQ(ScheduleFromWorkLogs(FromTables).Machines, Run.Schedule.Machines) << I;
    }
    // Neither option: part 3 waits on machine 3 until parts 2 and 1 are done.
    EXPECT_EQ(Runs[3].Schedule.Machines[2], (std::vector<TScheduledWork>{ { 1, 0, 2 }, { 0, 2, 4 }, { 2, 4, 5 } }));
}

TEST(RunEveryOption, RefusedTimesRefuseEveryRunWithTheRunsOwnWords)
{
    TShopRoutes Negative = ThreeParts();
    Negative[1][1].Time = -1;
    TShopRoutes TooLong;
    TooLong[0] = { { 0, 600000000 } };
    TooLong[1] = { { 0, 600000000 } };
    for (const auto& [Routes, Message] :
        { std::pair{ Negative, NegativeTimeMessage }, std::pair{ TooLong, BatchTooLongMessage } })
        for (const TOptionRun& Run : RunEveryOption(Routes)) {
            EXPECT_EQ(Run.Refusal, Message);
            EXPECT_EQ(Run.BatchTime, 1);
            EXPECT_EQ(Run.MachinesUsed, 0);
            EXPECT_EQ(Run.Schedule.Makespan(), 0);
        }
}

TEST(RunRoutes, StartsAfreshOnAModelLeftByAnotherRun)
{
    ShopModel Model;
    TShopRoutes Long;
    Long[4] = { { 6, 50 } };
    RunRoutes(Model, Long, {});
    ASSERT_EQ(Model.BatchTime, 50);
    // The model is built afresh from the routes, so even a run that keeps the batch time from before (as an
    // option box does) keeps nothing of another shop's run.
    const TRunResult Result = RunRoutes(Model, ThreeParts(), { true, true, false, nullptr });
    EXPECT_EQ(Result.TimeError, "");
    EXPECT_GT(Result.Cycles, 0);
    EXPECT_EQ(Model.BatchTime, 5);
    EXPECT_TRUE(WorkLog(Model, 7).empty());
    EXPECT_EQ(RoutesOf(Model), ThreeParts());
}
