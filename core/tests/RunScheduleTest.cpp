// The one way from the tables to a finished run: through the data file or in memory, and its refusals.

#include "RunSchedule.h"
#include "CellTablePrinter.h"
#include "ModelFixture.h"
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
