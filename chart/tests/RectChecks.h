#pragma once

// What the chart tests ask of rectangles: whether two overlap, whether one lies inside another, and how one reads
// in a failure message.

#include "TCanvas.h"

#include <string>

inline bool Overlap(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

inline bool Inside(const TRect& Inner, const TRect& Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right
        && Inner.Bottom <= Outer.Bottom;
}

inline std::string Show(const TRect& R)
{
    return "(" + std::to_string(R.Left) + ", " + std::to_string(R.Top) + ")-(" + std::to_string(R.Right) + ", "
        + std::to_string(R.Bottom) + ")";
}
