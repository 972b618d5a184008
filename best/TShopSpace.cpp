#include "TShopSpace.h"

#include <algorithm>
#include <vector>

TShopSpace::TShopSpace(const TShopSteps& Steps, const TMachinePairs& Pairs, TRestartPlans& Plans, int Lower, int Upper)
    : TPlannedSpace(Plans)
    , FStart(*this, static_cast<int>(Steps.Steps.size()), 0, Upper)
    , FMakespan(*this, Lower, Upper)
    , FOrder(*this, static_cast<int>(Pairs.Pairs.size()), 0, 1)
    , FPairs(&Pairs)
{
    using namespace Gecode;
    const auto& Row = Steps.Steps;
    // Each step starts after the one before it on its route ends; the batch time ends after every route's last.
    for (size_t I = 0; I < Row.size(); ++I) {
        IntVar Next = Steps.LastOfRoute(I) ? FMakespan : FStart[static_cast<int>(I + 1)];
        // Next - Start >= Time
        linear(*this, IntArgs({ 1, -1 }), IntVarArgs({ Next, FStart[static_cast<int>(I)] }), IRT_GQ, Row[I].Time);
    }
    // A machine does one thing at a time.
    for (int M = 0; M < Steps.Machines; ++M) {
        IntVarArgs S;
        IntArgs P;
        for (size_t I = 0; I < Row.size(); ++I)
            if (Row[I].Machine == M) {
                S << FStart[static_cast<int>(I)];
                P << Row[I].Time;
            }
        if (S.size() > 1)
            unary(*this, S, P);
    }
    for (size_t K = 0; K < Pairs.Pairs.size(); ++K) {
        const auto [A, B] = Pairs.Pairs[K];
        order(*this, FStart[A], Row[static_cast<size_t>(A)].Time, FStart[B], Row[static_cast<size_t>(B)].Time,
            FOrder[static_cast<int>(K)]);
    }
    branch(*this, FOrder, BOOL_VAR_MERIT_MAX(&PairMerit), BOOL_VAL(&GuidedOrder));
    assign(*this, FStart, INT_VAR_MIN_MIN(), INT_ASSIGN_MIN());
    assign(*this, FMakespan, INT_ASSIGN_MIN());
}

TShopSpace::TShopSpace(TShopSpace& Other)
    : TPlannedSpace(Other)
    , FPairs(Other.FPairs)

{
    FStart.update(*this, Other.FStart);
    FMakespan.update(*this, Other.FMakespan);
    FOrder.update(*this, Other.FOrder);
}

Gecode::Space* TShopSpace::copy()
{
    return new TShopSpace(*this);
}

void TShopSpace::Relax(const TNeighbourhood& Near)
{
    for (int I = 0; I < FStart.size(); ++I)
        Gecode::dom(*this, FStart[I], Near.Earliest[static_cast<size_t>(I)], Near.Latest[static_cast<size_t>(I)]);
    const std::vector<int>& Guide = Plan().Guide();
    for (size_t K = 0; K < FPairs->Pairs.size(); ++K) {
        const auto [A, B] = FPairs->Pairs[K];
        if (!Near.Free[static_cast<size_t>(A)] && !Near.Free[static_cast<size_t>(B)])
            Gecode::rel(*this, FOrder[static_cast<int>(K)], Gecode::IRT_EQ, Guide[K]);
    }
}

std::vector<int> TShopSpace::Starts() const
{
    std::vector<int> Values;
    for (int I = 0; I < FStart.size(); ++I)
        Values.push_back(FStart[I].val());
    return Values;
}

// A pair is worth deciding when it and its two steps failed often, relative to how much their starts may still
// move.
double TShopSpace::PairMerit(const Gecode::Space& Home, Gecode::BoolVar X, int K)
{
    const auto& Space = static_cast<const TShopSpace&>(Home);
    const auto [A, B] = Space.FPairs->Pairs[static_cast<size_t>(K)];
    const Gecode::IntVar& SA = Space.FStart[A];
    const Gecode::IntVar& SB = Space.FStart[B];
    return (X.afc() + SA.afc() + SB.afc()) / static_cast<double>(SA.size() + SB.size());
}

int TShopSpace::GuidedOrder(const Gecode::Space& Home, Gecode::BoolVar, int K)
{
    return static_cast<const TShopSpace&>(Home).Plan().Guide()[static_cast<size_t>(K)];
}
