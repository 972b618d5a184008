#include "TimeTicks.h"

#include <algorithm>

long long TickStep(int Span, int Width, int MinDistance)
{
    const long long Time = std::max(Span, 1);
    const long long Distance = std::max(MinDistance, 1);
    // Ticks stand Step x Width / Time pixels apart, compared without a division (Width may be 0 or less on a tiny
    // picture); below Time both products stay under 2^62.
    long long Step = 1;
    for (long long Decade = 1;; Decade *= 10)
        for (const int Mantissa : { 1, 2, 5 }) {
            Step = Mantissa * Decade;
            if (Step >= Time || Step * Width >= Distance * Time)
                return Step;
        }
}
