// The search on shops larger than the tables': instances of the public collection (a 15 × 5, a 20 × 15 and a
// 100 × 20) and generated shops.

#include "BestSearch.h"

#include "InstanceFile.h"
#include "StopAtFirstBetter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <random>
#include <thread>

namespace {

// An instance of the collection: the search's own, or the readers' TA71.
TShopRoutes CollectionInstance(const std::string& Name)
{
    const std::string Path = Name == "ta71" ? std::string(A5_DATA_INSTANCES_DIR) + "/ta71"
                                            : std::string(A5_BEST_INSTANCES_DIR) + "/" + Name + ".jss";
    std::ifstream In(Path, std::ios::binary);
    const TInstanceFile File = ReadInstanceFile(In, Name);
    EXPECT_EQ(File.Refusal, "") << Path;
    return File.Instances.empty() ? TShopRoutes() : RoutesOf(File.Instances.front());
}

// Every part through every machine once, in an order of its own, for 1 to 99: the shape of the collection.
TShopRoutes GeneratedShop(int Parts, int Machines, unsigned Seed)
{
    std::mt19937 Random(Seed);
    TShopRoutes Routes(Parts, Machines);
    for (auto& Route : Routes) {
        std::vector<int> Order(static_cast<size_t>(Machines));
        std::iota(Order.begin(), Order.end(), 0);
        std::shuffle(Order.begin(), Order.end(), Random);
        for (const int M : Order)
            Route.push_back({ M, std::uniform_int_distribution<int>(1, 99)(Random) });
    }
    return Routes;
}

// What every report and every result must keep, however the search ended.
void ExpectSound(const TShopRoutes& Routes, const TBestResult& R, const std::vector<TBestProgress>& Reports)
{
    EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "");
    EXPECT_EQ(R.BatchTime, R.Schedule.Makespan());
    EXPECT_LE(R.BatchTime, R.StartBatchTime);
    EXPECT_LE(R.StartBatchTime, R.DispatchBatchTime);
    EXPECT_LE(R.LowerBound, R.BatchTime);
    ASSERT_FALSE(Reports.empty());
    EXPECT_EQ(Reports.front().BatchTime, R.StartBatchTime);
    for (size_t I = 0; I < Reports.size(); ++I) {
        const TBestProgress& P = Reports[I];
        EXPECT_DOUBLE_EQ(P.Gap, 100.0 * (P.BatchTime - P.LowerBound) / P.BatchTime);
        if (I > 0) {
            EXPECT_LE(P.BatchTime, Reports[I - 1].BatchTime);
            EXPECT_GE(P.LowerBound, Reports[I - 1].LowerBound);
        }
    }
    EXPECT_EQ(Reports.back().BatchTime, R.BatchTime);
    EXPECT_EQ(Reports.back().LowerBound, R.LowerBound);
    EXPECT_EQ(Reports.back().Proven, R.Proven);
}

} // namespace

TEST(FindBestSchedule, ProvesALargeShopOptimalWhenItsScheduleMeetsTheOneMachineBound)
{
    // LA07, 15 × 5: the optimum 890 is the one-machine bound, above the busiest machine's load of 869. The search
    // starts from the rule MWKR's 970, shorter than every dispatch run (992 at best).
    const TShopRoutes Routes = CollectionInstance("la07");
    std::vector<TBestProgress> Reports;
    TBestOptions Options;
    Options.BudgetSeconds = 60;
    Options.Progress = [&](const TBestProgress& P) { Reports.push_back(P); };
    const TBestResult R = FindBestSchedule(Routes, Options);
    ExpectSound(Routes, R, Reports);
    EXPECT_EQ(R.Outcome, TBestOutcome::Proven);
    EXPECT_TRUE(R.Proven);
    EXPECT_EQ(R.BatchTime, 890);
    EXPECT_EQ(R.LowerBound, 890);
    EXPECT_EQ(R.DispatchBatchTime, 992);
    EXPECT_EQ(R.StartBatchTime, 970);
    EXPECT_EQ(R.StartOrigin.Kind, TScheduleOrigin::TKind::Rule);
    EXPECT_EQ(R.StartOrigin.Rule, TDispatchRule::MWKR);
    EXPECT_EQ(Reports.front().LowerBound, 890);
}

TEST(FindBestSchedule, ImprovesOnTheRulesOfALargeShopUntilStopped)
{
    // ABZ7, 20 × 15: optimum 656, one-machine bound 650, the rule MWKR 769. Stopped at its first better schedule.
    const TShopRoutes Routes = CollectionInstance("abz7");
    std::atomic<bool> Cancel = false;
    std::vector<TBestProgress> Reports;
    TBestOptions Options;
    Options.BudgetSeconds = 600;
    const TBestResult R = FindBestSchedule(Routes, StopAtFirstBetter(Options, Cancel, Reports));
    ExpectSound(Routes, R, Reports);
    EXPECT_EQ(R.Outcome, TBestOutcome::Cancelled);
    EXPECT_FALSE(R.Proven);
    EXPECT_EQ(R.StartBatchTime, 769);
    EXPECT_LT(R.BatchTime, 769);
    EXPECT_GE(R.BatchTime, 656);
    EXPECT_EQ(Reports.front().LowerBound, 650);
    EXPECT_GE(R.LowerBound, 650);
    EXPECT_LE(R.LowerBound, 656);
}

TEST(FindBestSchedule, StopsSoonOnTheLargestShopsOfTheCollection)
{
    // TA71, 100 × 20 (2,000 steps): stopped from another thread, as the window's button does, or by its budget,
    // both a tenth of a second in, while the search is still setting out.
    const TShopRoutes Routes = CollectionInstance("ta71");
    struct Case {
        const char* Name;
        double Budget;
        bool Cancel;
        TBestOutcome Outcome;
    };
    for (const Case& C : { Case{ "cancelled", 600, true, TBestOutcome::Cancelled },
             Case{ "budget spent", 0.1, false, TBestOutcome::BudgetSpent } }) {
        SCOPED_TRACE(C.Name);
        std::atomic<bool> Cancel = false;
        std::vector<TBestProgress> Reports;
        TBestOptions Options;
        Options.BudgetSeconds = C.Budget;
        Options.Cancel = &Cancel;
        Options.Progress = [&](const TBestProgress& P) { Reports.push_back(P); };
        std::future<TBestResult> Worker
            = std::async(std::launch::async, [&] { return FindBestSchedule(Routes, Options); });
        if (C.Cancel) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Cancel = true;
        }
        // Far longer than it takes (a few hundredths of a second); only a search that does not stop waits so long.
        ASSERT_EQ(Worker.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        const TBestResult R = Worker.get();
        ExpectSound(Routes, R, Reports);
        EXPECT_EQ(R.Outcome, C.Outcome);
        EXPECT_FALSE(R.Proven);
        EXPECT_GE(R.BatchTime, 5464);
        EXPECT_EQ(Reports.front().LowerBound, 5464);
    }
}

TEST(FindBestSchedule, ASearchOfALargeShopGoesOnFromAStoppedOnesBest)
{
    // A generated 12 × 11 shop, one part and one machine more than the tables hold.
    const TShopRoutes Routes = GeneratedShop(12, 11, 1211);
    std::atomic<bool> Cancel = false;
    std::vector<TBestProgress> Reports;
    TBestOptions Stopped;
    Stopped.BudgetSeconds = 600;
    const TBestResult First = FindBestSchedule(Routes, StopAtFirstBetter(Stopped, Cancel, Reports));
    ExpectSound(Routes, First, Reports);
    ASSERT_LT(First.BatchTime, First.StartBatchTime);

    Reports.clear();
    TBestOptions Continued;
    Continued.BudgetSeconds = 0.2;
    Continued.Start = First.Schedule;
    Continued.Progress = [&](const TBestProgress& P) { Reports.push_back(P); };
    const TBestResult Second = FindBestSchedule(Routes, Continued);
    ExpectSound(Routes, Second, Reports);
    EXPECT_EQ(Second.StartBatchTime, First.BatchTime);
    EXPECT_EQ(Second.StartOrigin.Kind, TScheduleOrigin::TKind::Best);
    EXPECT_EQ(Second.DispatchBatchTime, First.DispatchBatchTime);
}
