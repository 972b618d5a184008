/*
 * Checks that dividing two ints gives the single-precision number closest to the exact quotient,
 * over signs, zero, ties and the largest operands.
 */
#include "SingleQuotient.h"

#include <gtest/gtest.h>

// Results are compared for exact equality, without tolerance, so an answer one step off fails.
// From 2^24 = 16777216 up to 2^25, singles lie 2 apart: 16777217 is halfway between two of them
// and goes to 16777216, while 16777219 goes to 16777220.
TEST(SingleQuotient, IsTheNearestSingleToTheExactQuotient)
{
    struct Case {
        int Numerator;
        int Denominator;
        float Expected;
        const char* What;
    };
    const Case Cases[] = {
        { 772, 7, 110.28571319580078f, "the worked example's time scale" },
        { 478, 2, 239.0f, "an exact quotient" },
        { -772, 7, -110.28571319580078f, "a negative plot width" },
        { 772, -7, -110.28571319580078f, "a negative denominator" },
        { 0, 999999999, 0.0f, "zero" },
        // The next three defeat the shortcuts: rounding both operands to single first, or rounding a double
        // quotient to single, misses each by one step.
        { 772, 999999935, 7.720000780864211e-07f, "a denominator that single precision cannot hold" },
        { 693655398, 999999995, 0.6936554312705994f, "a double quotient that falls on a tie" },
        { 869569562, 999999991, 0.8695695996284485f, "another double quotient that falls on a tie" },
        { 16777217, 1, 16777216.0f, "an exact tie goes to the even neighbour below" },
        { 16777219, 1, 16777220.0f, "an exact tie goes to the even neighbour above" },
        { -16777219, 1, -16777220.0f, "a negative tie" },
        { 2147483647, 1, 2147483648.0f, "the largest numerator" },
        { 1, 2147483647, 4.656612873077393e-10f, "the largest denominator" },
    };
    for (const auto& C : Cases)
        EXPECT_EQ(SingleQuotient(C.Numerator, C.Denominator), C.Expected) << C.What;
}
