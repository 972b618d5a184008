#include "TimeTicks.h"

#include <gtest/gtest.h>

TEST(TickStep, IsTheSmallestRoundStepWhoseTicksStandFarEnoughApart)
{
    struct Case {
        int Span;
        int Width;
        int MinDistance;
        long long Step;
    };
    const Case Cases[] = {
        // Short spans on a wide axis: every time unit gets its tick.
        { 1, 700, 40, 1 },
        { 7, 772, 40, 1 },
        { 10, 700, 40, 1 },
        { 20, 700, 40, 2 },
        // 1, 2 and 5 times a power of ten, each the first that leaves 40 pixels.
        { 100, 700, 40, 10 },
        { 930, 700, 40, 100 },
        { 930, 720, 45, 100 },
        { 1223, 700, 52, 100 },
        { 1223, 300, 52, 500 },
        { 1223, 1600, 52, 50 },
        { 1000, 2000, 40, 20 },
        { 1000, 4000, 40, 10 },
        { 999999266, 800, 88, 200000000 },
        { 1000000000, 700, 90, 200000000 },
        { 1000000000, 3000, 90, 50000000 },
        { 1000000000, 200, 90, 500000000 },
        { 2147483647, 100, 90, 2000000000 },
        // Exactly MinDistance apart is far enough.
        { 100, 400, 40, 10 },
        { 100, 399, 40, 20 },
        // Too narrow for two ticks: the first round step from the span up, so only 0 stands.
        { 7, 20, 40, 10 },
        { 1, 5, 40, 1 },
        { 1000000000, 50, 90, 1000000000 },
        { 2147483647, 50, 90, 5000000000 },
        { 930, 0, 40, 1000 },
        { 930, -25, 40, 1000 },
        // A span below 1 counts as 1, a distance below 1 as 1.
        { 0, 700, 40, 1 },
        { -5, 700, 40, 1 },
        { 1000, 1000, 0, 1 },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TickStep(C.Span, C.Width, C.MinDistance), C.Step)
            << "span " << C.Span << ", width " << C.Width << ", distance " << C.MinDistance;
}

namespace {

// The round step before Step (5 before 10, 2 before 5, 1 before 2); Mantissa gets Step's leading digit.
long long PreviousRoundStep(long long Step, long long& Mantissa)
{
    long long Decade = 1;
    while (Step / Decade >= 10)
        Decade *= 10;
    Mantissa = Step % Decade == 0 ? Step / Decade : 0;
    return Mantissa == 1 ? Decade / 2 : Mantissa == 2 ? Decade : 2 * Decade;
}

} // namespace

TEST(TickStep, LeavesTheDistanceOverEveryScaleAndNoSmallerRoundStepWould)
{
    for (long long Span = 1; Span <= 1000000000; Span = Span * 3 + 1)
        for (const int Width : { 50, 120, 300, 772, 1500, 4000 }) {
            const int Time = static_cast<int>(Span);
            const long long Step = TickStep(Time, Width, 40);
            long long Mantissa = 0;
            const long long Previous = PreviousRoundStep(Step, Mantissa);
            EXPECT_TRUE(Mantissa == 1 || Mantissa == 2 || Mantissa == 5) << Step;
            // Ticks closer than the distance only when a single tick stands.
            if (Step < Span) {
                EXPECT_GE(static_cast<long double>(Step) * Width / Time, 40) << Span << " over " << Width;
            }
            if (Step > 1) {
                EXPECT_LT(static_cast<long double>(Previous) * Width / Time, 40) << Span << " over " << Width;
            }
        }
}
