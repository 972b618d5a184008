#include "BestSearch.h"

#include "BuildModel.h"
#include "DataFile.h"
#include "StopAtFirstBetter.h"
#include "TryEveryOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <numeric>
#include <optional>
#include <random>

namespace {

// Small shops with zero times and machines met twice on one route, few enough steps per machine to try
// every order.
TShopRoutes RandomShop(std::mt19937& Random)
{
    auto Pick = [&](int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Random); };
    TShopRoutes Routes;
    const int Machines = Pick(1, 3);
    std::vector<int> Load(static_cast<size_t>(Machines), 0);
    const int Parts = Pick(1, 4);
    for (int P = 0; P < Parts; ++P)
        for (int K = Pick(1, 4); K > 0; --K) {
            const int M = Pick(0, Machines - 1);
            if (Load[static_cast<size_t>(M)] == 4)
                continue;
            ++Load[static_cast<size_t>(M)];
            // About one time in four is zero.
            Routes[static_cast<size_t>(Pick(0, PartCount - 1) % Parts)].push_back({ M, std::max(0, Pick(-2, 6)) });
        }
    return Routes;
}

// A shop of twelve parts, two more than the tables hold, whose first four share three machines: four steps on
// each, of 0 to 9, in routes drawn at random, so that a part may meet a machine twice. The rules' schedules and
// the lower bound meet on most; on the others the search must find the optimum.
TShopRoutes WideShop(std::mt19937& Random)
{
    TShopRoutes Routes(PartCount + 2, 3);
    for (int M = 0; M < 3; ++M)
        for (int K = 0; K < 4; ++K)
            Routes[std::uniform_int_distribution<size_t>(0, 3)(Random)].push_back(
                { M, std::uniform_int_distribution<int>(0, 9)(Random) });
    for (auto& Route : Routes)
        std::shuffle(Route.begin(), Route.end(), Random);
    return Routes;
}

TShopRoutes ClassicInstance(const std::string& Name)
{
    TCellTable Times, Routes;
    EXPECT_TRUE(LoadData(Times, Routes, std::string(A5_EXAMPLES_DIR) + "/classic/" + Name + ".txt", {}));
    ShopModel Model;
    BuildOperationLists(Model, Times, Routes);
    return RoutesOf(Model);
}

TBestOptions Quick()
{
    TBestOptions Options;
    Options.BudgetSeconds = 30;
    return Options;
}

void ExpectProvenOptimum(const TShopRoutes& Routes, int Optimum, const std::string& What)
{
    const TBestResult R = FindBestSchedule(Routes, Quick());
    EXPECT_EQ(R.Outcome, TBestOutcome::Proven) << What;
    EXPECT_TRUE(R.Proven) << What;
    EXPECT_EQ(R.BatchTime, std::max(Optimum, 1)) << What;
    EXPECT_EQ(R.LowerBound, R.BatchTime) << What;
    EXPECT_EQ(R.Schedule.Makespan(), Optimum) << What;
    EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "") << What;
    EXPECT_LE(R.BatchTime, R.DispatchBatchTime) << What;
}

} // namespace

TEST(FindBestSchedule, FindsAndProvesTheOptimumOfSmallShops)
{
    struct Case {
        const char* Name;
        TShopRoutes Routes;
        int Optimum; // known by hand
    };
    TShopRoutes ThreeByThree;
    ThreeByThree[0] = { { 0, 3 }, { 1, 2 }, { 2, 2 } };
    ThreeByThree[1] = { { 0, 2 }, { 2, 1 }, { 1, 4 } };
    ThreeByThree[2] = { { 1, 4 }, { 2, 3 } };
    TShopRoutes OneMachine;
    OneMachine[0] = { { 4, 5 } };
    OneMachine[3] = { { 4, 2 }, { 4, 0 }, { 4, 7 } };
    OneMachine[9] = { { 4, 1 } };
    TShopRoutes OnePart;
    OnePart[6] = { { 0, 4 }, { 3, 0 }, { 0, 2 }, { 9, 5 } };
    // Part 1 meets machine 1 twice, around a zero-time step on machine 2; part 2 needs machine 1 in between.
    TShopRoutes Repeated;
    Repeated[0] = { { 0, 3 }, { 1, 0 }, { 0, 3 } };
    Repeated[1] = { { 1, 2 }, { 0, 2 } };
    TShopRoutes OnlyZeros;
    OnlyZeros[0] = { { 0, 0 }, { 1, 0 } };
    OnlyZeros[1] = { { 1, 0 }, { 0, 0 } };
    const Case Cases[] = {
        { "3 x 3", ThreeByThree, 11 },
        { "one machine", OneMachine, 15 },
        { "one part", OnePart, 11 },
        { "a machine met twice", Repeated, 8 },
        { "only zero times", OnlyZeros, 0 },
    };
    for (const Case& C : Cases) {
        ASSERT_EQ(ShortestByTryingEveryOrder(C.Routes), C.Optimum) << C.Name;
        ExpectProvenOptimum(C.Routes, C.Optimum, C.Name);
    }
}

TEST(FindBestSchedule, AgreesWithTryingEveryOrderOnRandomSmallShops)
{
    std::mt19937 Random(20261215);
    for (int I = 0; I < 60; ++I) {
        const TShopRoutes Routes = RandomShop(Random);
        ExpectProvenOptimum(Routes, ShortestByTryingEveryOrder(Routes), "random shop " + std::to_string(I));
    }
}

TEST(FindBestSchedule, NeverClaimsAProofItDidNotMakeOnShopsWiderThanTheTables)
{
    // Searched neighbourhood by neighbourhood, whose proof is the model showing that nothing shorter is left, or
    // a neighbourhood of every step searched through.
    std::mt19937 Random(20261217);
    for (int I = 0; I < 40; ++I) {
        const std::string What = "random shop " + std::to_string(I);
        const TShopRoutes Routes = WideShop(Random);
        const int Optimum = ShortestByTryingEveryOrder(Routes);
        TBestOptions Options;
        Options.BudgetSeconds = 0.2;
        const TBestResult R = FindBestSchedule(Routes, Options);
        EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "") << What;
        EXPECT_GE(R.Schedule.Makespan(), Optimum) << What;
        EXPECT_LE(R.LowerBound, std::max(Optimum, 1)) << What;
        if (R.Proven) {
            EXPECT_EQ(R.Schedule.Makespan(), Optimum) << What;
        }
        EXPECT_EQ(R.Outcome, R.Proven ? TBestOutcome::Proven : TBestOutcome::BudgetSpent) << What;
    }
}

TEST(FindBestSchedule, ProvesTheOptimumOfSmallClassics)
{
    // FT06: six parts on six machines; LA01: ten parts on five machines.
    ExpectProvenOptimum(ClassicInstance("FT06"), 55, "FT06");
    ExpectProvenOptimum(ClassicInstance("LA01"), 666, "LA01");
}

TEST(FindBestSchedule, ProvesAClassicWhoseSearchSetsOutToProve)
{
    // ORB08's complete restarts grow long enough for its search to set out to prove, on one thread every time:
    // the model then reasons about each machine's steps together and the restarts decide the tightest pairs
    // first. The proof must still be of the optimum.
    TBestOptions Options = Quick();
    Options.Threads = 1;
    const TShopRoutes Routes = ClassicInstance("ORB08");
    const TBestResult R = FindBestSchedule(Routes, Options);
    EXPECT_EQ(R.Outcome, TBestOutcome::Proven);
    EXPECT_EQ(R.Schedule.Makespan(), 899);
    EXPECT_EQ(R.LowerBound, 899);
    EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "");
}

TEST(FindBestSchedule, SaysThereIsNothingToSearchWithoutSteps)
{
    const TBestResult R = FindBestSchedule(TShopRoutes{}, Quick());
    EXPECT_EQ(R.Outcome, TBestOutcome::NothingToSearch);
    EXPECT_FALSE(R.Proven);
    EXPECT_EQ(R.Schedule.Makespan(), 0);
}

TEST(FindBestSchedule, RefusesRoutesARunRefusesAndTakesLongTimesItAccepts)
{
    TShopRoutes Negative;
    Negative[2] = { { 1, 4 }, { 0, -1 } };
    TShopRoutes TooLong;
    TooLong[0] = { { 0, 600000000 }, { 1, 400000000 } };
    for (const auto& [Routes, Refusal] : { std::pair{ Negative, "Время обработки не может быть отрицательным" },
             std::pair{ TooLong, "Время обработки партии должно быть меньше 1000000000" } }) {
        const TBestResult R = FindBestSchedule(Routes, Quick());
        EXPECT_EQ(R.Outcome, TBestOutcome::Refused);
        EXPECT_EQ(R.Refusal, Refusal);
    }
    // Long times side by side stay below the limit.
    TShopRoutes Long;
    Long[0] = { { 0, 600000000 }, { 1, 300000000 } };
    Long[1] = { { 1, 600000000 }, { 0, 300000000 } };
    ExpectProvenOptimum(Long, 900000000, "long times");
}

TEST(FindBestSchedule, ABudgetSpentOrACancelReturnsTheBestSoFar)
{
    const TShopRoutes Routes = ClassicInstance("FT10");
    std::atomic<bool> Cancel = false;
    std::vector<TBestProgress> Reports;
    bool CancelWhileSearching = false;
    TBestOptions Options;
    Options.Cancel = &Cancel;
    Options.Progress = [&](const TBestProgress& P) {
        Reports.push_back(P);
        // The search is under way once the root bound is told.
        if (CancelWhileSearching && Reports.size() == 2)
            Cancel = true;
    };
    struct Case {
        const char* Name;
        double Budget;
        bool CancelAtOnce, CancelWhileSearching;
        TBestOutcome Outcome;
    };
    for (const Case& C : { Case{ "no budget", 0, false, false, TBestOutcome::BudgetSpent },
             Case{ "cancelled before the start", 30, true, false, TBestOutcome::Cancelled },
             Case{ "cancelled while searching", 30, false, true, TBestOutcome::Cancelled } }) {
        Reports.clear();
        CancelWhileSearching = C.CancelWhileSearching;
        Cancel = C.CancelAtOnce;
        Options.BudgetSeconds = C.Budget;
        const TBestResult R = FindBestSchedule(Routes, Options);
        EXPECT_EQ(R.Outcome, C.Outcome) << C.Name;
        EXPECT_FALSE(R.Proven) << C.Name;
        EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "") << C.Name;
        EXPECT_EQ(R.BatchTime, R.Schedule.Makespan()) << C.Name;
        EXPECT_LE(R.BatchTime, R.DispatchBatchTime) << C.Name;
        EXPECT_GE(R.BatchTime, 930) << C.Name;
        EXPECT_LE(R.LowerBound, 930) << C.Name;
        EXPECT_GE(R.LowerBound, TrivialLowerBound(Routes)) << C.Name;
        ASSERT_FALSE(Reports.empty()) << C.Name;
        EXPECT_EQ(Reports.back().BatchTime, R.BatchTime) << C.Name;
        EXPECT_EQ(Reports.back().LowerBound, R.LowerBound) << C.Name;
    }
}

TEST(FindBestSchedule, ReportsABatchTimeThatOnlyFallsAndABoundThatOnlyRises)
{
    std::vector<TBestProgress> Reports;
    TBestOptions Options = Quick();
    Options.Progress = [&](const TBestProgress& P) { Reports.push_back(P); };
    const TBestResult R = FindBestSchedule(ClassicInstance("LA01"), Options);
    ASSERT_GE(Reports.size(), 2u);
    EXPECT_EQ(Reports.front().BatchTime, R.DispatchBatchTime);
    for (size_t I = 1; I < Reports.size(); ++I) {
        EXPECT_LE(Reports[I].BatchTime, Reports[I - 1].BatchTime);
        EXPECT_GE(Reports[I].LowerBound, Reports[I - 1].LowerBound);
        EXPECT_GE(Reports[I].Seconds, Reports[I - 1].Seconds);
        EXPECT_LE(Reports[I].LowerBound, Reports[I].BatchTime);
    }
    EXPECT_TRUE(Reports.back().Proven);
    EXPECT_EQ(Reports.back().BatchTime, 666);
    EXPECT_EQ(R.BatchTime, 666);
}

TEST(FindBestSchedule, ACancelFromAnotherThreadStopsTheSearchWithTheBestSoFar)
{
    // As the window does: the search on a worker, the stop button on the thread that waits for it.
    const TShopRoutes Routes = ClassicInstance("ORB01");
    std::atomic<bool> Cancel = false;
    std::promise<void> Searching;
    int Reports = 0;
    TBestOptions Options;
    Options.BudgetSeconds = 600;
    Options.Cancel = &Cancel;
    Options.Progress = [&](const TBestProgress&) {
        // The search is under way once the root bound is told.
        if (++Reports == 2)
            Searching.set_value();
    };
    std::future<TBestResult> Worker = std::async(std::launch::async, [&] { return FindBestSchedule(Routes, Options); });
    Searching.get_future().wait();
    Cancel = true;
    ASSERT_EQ(Worker.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const TBestResult R = Worker.get();
    EXPECT_EQ(R.Outcome, TBestOutcome::Cancelled);
    EXPECT_LT(R.Seconds, 600);
    EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "");
    EXPECT_LE(R.BatchTime, R.DispatchBatchTime);
    EXPECT_GE(R.BatchTime, 1059);
}

struct TBestSearchTestPeer {
    static void Offer(TBestSearch& Search, const TSchedule& Schedule) { Search.Offer(Schedule); }
};

TEST(TBestSearch, AScheduleThatBreaksItsRoutesIsNeverShownAndLeavesNoProof)
{
    // FT06: the dispatch runs take 65 at best, the optimum is 55.
    const TShopRoutes Routes = ClassicInstance("FT06");
    const TBestOptions Options = Quick();
    TBestSearch Search(Routes, Options);
    ASSERT_TRUE(Search.StartFromDispatch());
    ASSERT_TRUE(Search.PostRoot());
    // Shorter than any schedule can be: every step at time 0.
    TSchedule Broken;
    for (int P = 0; P < PartCount; ++P)
        for (const TRouteStep& S : Routes[static_cast<size_t>(P)])
            Broken.Machines[static_cast<size_t>(S.Machine)].push_back({ P, 0, S.Time });
    ASSERT_NE(CheckSchedule(Routes, Broken), "");
    TBestSearchTestPeer::Offer(Search, Broken);

    // The search goes through every shorter schedule, yet proves nothing.
    const TBestResult R = Search.Finish(Search.Prove());
    EXPECT_EQ(R.Outcome, TBestOutcome::CheckFailed);
    EXPECT_FALSE(R.Proven);
    EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "");
    EXPECT_EQ(R.BatchTime, 55);
    EXPECT_LT(R.LowerBound, R.BatchTime);
}

TEST(FindBestSchedule, ASearchContinuedFromAStoppedOnesBestNeverReturnsALongerScheduleAndProves)
{
    // FT06: the dispatch runs take 65 at best, the rules 59 (MOPNR), the optimum is 55.
    const TShopRoutes Routes = ClassicInstance("FT06");
    std::atomic<bool> Cancel = false;
    std::vector<TBestProgress> Reports;
    // Stopped as soon as it has found something shorter than the dispatch runs and the rules.
    const TBestResult First = FindBestSchedule(Routes, StopAtFirstBetter(Quick(), Cancel, Reports));
    ASSERT_EQ(CheckSchedule(Routes, First.Schedule), "");
    ASSERT_EQ(First.DispatchBatchTime, 65);
    ASSERT_EQ(First.StartBatchTime, 59);
    ASSERT_LT(First.BatchTime, First.StartBatchTime);

    TSchedule Broken = First.Schedule;
    Broken.Machines[0].pop_back();
    TSchedule Shifted = First.Schedule;
    for (auto& Work : Shifted.Machines)
        for (TScheduledWork& W : Work) {
            W.Start += 100;
            W.Finish += 100;
        }
    struct Case {
        const char* Name;
        std::optional<TSchedule> Start;
        double Budget;
        int StartsAt; // the first batch time told
    };
    const Case Cases[] = {
        { "from the stopped search's best", First.Schedule, 30, First.BatchTime },
        { "from it without time to search", First.Schedule, 0, First.BatchTime },
        { "from a schedule that breaks the routes", Broken, 30, First.StartBatchTime },
        { "from one longer than the dispatch runs and the rules", Shifted, 30, First.StartBatchTime },
        { "from nothing", std::nullopt, 30, First.StartBatchTime },
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Reports.clear();
        TBestOptions Continued;
        Continued.BudgetSeconds = C.Budget;
        Continued.Start = C.Start;
        Continued.Progress = [&](const TBestProgress& P) { Reports.push_back(P); };
        const TBestResult R = FindBestSchedule(Routes, Continued);
        EXPECT_EQ(CheckSchedule(Routes, R.Schedule), "");
        ASSERT_FALSE(Reports.empty());
        EXPECT_EQ(Reports.front().BatchTime, C.StartsAt);
        for (const TBestProgress& P : Reports)
            EXPECT_LE(P.BatchTime, C.StartsAt);
        EXPECT_LE(R.BatchTime, C.StartsAt);
        EXPECT_EQ(R.DispatchBatchTime, First.DispatchBatchTime);
        if (C.Budget > 0) {
            EXPECT_EQ(R.Outcome, TBestOutcome::Proven);
            EXPECT_EQ(R.BatchTime, 55);
        }
    }
}
