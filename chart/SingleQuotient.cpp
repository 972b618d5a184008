#include "SingleQuotient.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

// A candidate times the denominator has at most 24 + 31 significant bits, and its distance from the numerator
// fits as well, so the comparison below is exact in the 64-bit mantissa.
static_assert(std::numeric_limits<long double>::digits >= 64, "the exact comparison needs a 64-bit mantissa");

float SingleQuotient(int Numerator, int Denominator)
{
    // The double quotient is within half a double step of the exact one, so rounding it to single lands on the
    // right value or on a neighbour (both operands rounded to single first, or a double that falls on a tie,
    // would miss). The exact distances of the three candidates settle it.
    const float Guess = static_cast<float>(static_cast<double>(Numerator) / static_cast<double>(Denominator));
    const long double N = Numerator;
    const long double D = Denominator;
    const auto Distance = [&](float Candidate) { return std::fabs(static_cast<long double>(Candidate) * D - N); };
    const auto Even = [](float Candidate) { return (std::bit_cast<std::uint32_t>(Candidate) & 1U) == 0; };

    float Best = Guess;
    long double BestDistance = Distance(Guess);
    const float Infinity = std::numeric_limits<float>::infinity();
    for (const float Candidate : { std::nextafter(Guess, -Infinity), std::nextafter(Guess, Infinity) }) {
        const long double Dist = Distance(Candidate);
        if (Dist < BestDistance || (Dist == BestDistance && Even(Candidate))) {
            Best = Candidate;
            BestDistance = Dist;
        }
    }
    return Best;
}
