#include "LowerBounds.h"

#include "ClassicInstances.h"

#include <gtest/gtest.h>

namespace {

TShopRoutes Shop(std::initializer_list<std::vector<TRouteStep>> Parts)
{
    TShopRoutes Routes{};
    size_t P = 0;
    for (const auto& Route : Parts)
        Routes[P++] = Route;
    return Routes;
}

} // namespace

// Worked by hand: each case's optimum is known, and the one-machine bound must reach it where it says so.
TEST(LowerBounds, TheOneMachineBoundSeesHeadsTailsAndPreemption)
{
    struct Case {
        const char* Name;
        TShopRoutes Routes;
        int Trivial;
        int OneMachine;
    };
    const Case Cases[] = {
        // Machine 0 gets both parts' middle steps only after 3 and must leave 3 after: 3 + 2 + 2 + 3 = 10, the
        // optimum, while the busiest machine (4) and the longest route (8) say less.
        { "heads and tails", Shop({ { { 1, 3 }, { 0, 2 }, { 2, 3 } }, { { 3, 3 }, { 0, 2 }, { 4, 3 } } }), 8, 10 },
        // Part 1's short step arrives at 1 with a tail of 5 while part 0's long step runs: taking its place
        // for a moment gives 7, the optimum. Without preemption the bound would be 10, above the optimum.
        { "preemption", Shop({ { { 0, 4 } }, { { 1, 1 }, { 0, 1 }, { 2, 5 } } }), 7, 7 },
        // Zero-time steps and an empty route change nothing.
        { "zero times", Shop({ { { 0, 0 }, { 1, 5 } }, {}, { { 1, 0 } } }), 5, 5 },
        { "no steps", Shop({}), 0, 0 },
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(TrivialLowerBound(C.Routes), C.Trivial) << C.Name;
        EXPECT_EQ(OneMachineBound(C.Routes), C.OneMachine) << C.Name;
        EXPECT_EQ(ShopLowerBound(C.Routes), std::max(C.Trivial, C.OneMachine)) << C.Name;
    }
}

TEST(LowerBounds, NeverPassTheProvenOptimaOfTheClassicInstances)
{
    const std::vector<TClassicInstance> Instances = ClassicInstances();
    ASSERT_EQ(Instances.size(), 24u);
    int Raised = 0;
    for (const TClassicInstance& I : Instances) {
        const int Bound = ShopLowerBound(I.Routes);
        EXPECT_LE(Bound, I.Optimum) << I.Name;
        EXPECT_GE(Bound, TrivialLowerBound(I.Routes)) << I.Name;
        Raised += Bound > TrivialLowerBound(I.Routes);
    }
    // The point of the bound: it is above the classic ones on some of them.
    EXPECT_GT(Raised, 0);
}
