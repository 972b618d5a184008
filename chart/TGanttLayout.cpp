#include "TGanttLayout.h"

#include "ChartPlacement.h"
#include "SingleQuotient.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Products of a time (31 bits) and a scale (24 bits), and their differences from a pixel position, need at most
// 64 significant bits: the 64-bit mantissa forms them exactly, so truncation sees the true value. Double
// precision would round times from 2^29 up and move pixels.
static_assert(std::numeric_limits<long double>::digits >= 64, "exact chart products need a 64-bit mantissa");
using TExact = long double;

int Clamp(long long Value)
{
    return static_cast<int>(std::clamp<long long>(Value, -FarAway, FarAway));
}

// Truncation toward zero of an exactly formed value.
int Trunc(TExact Value)
{
    return static_cast<int>(std::clamp<TExact>(std::trunc(Value), -FarAway, FarAway));
}

} // namespace

TGanttLayout::TGanttLayout(const ShopModel& Model, int Width, int Height)
    : TGanttLayout(Model, Model, Width, Height)
{ }

TGanttLayout::TGanttLayout(const ShopModel& Model, const ShopModel& Frame, int Width, int Height)
    : FModel(Model)
    , FFrame(Frame)
    , FPlotWidth(Clamp(static_cast<long long>(Width) - 40))
    , FPlotHeight(Clamp(static_cast<long long>(Height) - 20))
    // A run leaves BatchTime at 1 or more; a model that never ran still gets a scale rather than a division by 0.
    , FTimeScale(SingleQuotient(FPlotWidth, std::max(Frame.BatchTime, 1)))
    // A run in which no part had an operation leaves no machine with work: there is nothing to divide the
    // height among, and the chart stays an empty axis.
    , FHasRows(Frame.MachinesUsed != 0)
{
    if (FHasRows)
        FRowHeight = SingleQuotient(FPlotHeight, Frame.MachinesUsed);
}

int TGanttLayout::RowLineY(int I) const
{
    return Trunc(FPlotHeight - static_cast<TExact>(I) * FRowHeight);
}

int TGanttLayout::RowBase(int Row) const
{
    return Clamp(static_cast<long long>(FPlotHeight) - Trunc(static_cast<TExact>(Row) * FRowHeight));
}

int TGanttLayout::TimeX(int Time) const
{
    return Trunc(static_cast<TExact>(Time) * FTimeScale);
}

int TGanttLayout::BoxTop(int Base) const
{
    return Trunc(Base - static_cast<TExact>(FRowHeight) * 0.5L);
}

int TGanttLayout::PartLabelTop(int Base) const
{
    return Trunc(Base - static_cast<TExact>(FRowHeight) * 0.25L - 7);
}

TRect TGanttLayout::Box(const TWorkRec& Work, int Base) const
{
    return { TimeX(Work.Start) + AxisX, BoxTop(Base), TimeX(Work.Finish) + AxisX, Base };
}
