#include "TShopSpace.h"

#include <algorithm>
#include <vector>

TMachinePairs::TMachinePairs(const TShopSteps& Steps)
{
    const auto& Row = Steps.Steps;
    for (size_t A = 0; A < Row.size(); ++A)
        for (size_t B = A + 1; B < Row.size(); ++B)
            if (Row[A].Machine == Row[B].Machine && Row[A].Part != Row[B].Part)
                Pairs.emplace_back(static_cast<int>(A), static_cast<int>(B));
}

std::vector<int> TMachinePairs::OrdersOf(const TShopSteps& Steps, const std::vector<int>& Starts) const
{
    std::vector<int> Orders;
    for (const auto& [A, B] : Pairs)
        Orders.push_back(
            Starts[static_cast<size_t>(A)] + Steps.Steps[static_cast<size_t>(A)].Time <= Starts[static_cast<size_t>(B)]
                ? 0
                : 1);
    return Orders;
}

TShopSpace::TShopSpace(
    const TShopSteps& Steps, const TMachinePairs& Pairs, const std::vector<int>& Guide, int Lower, int Upper)
    : FStart(*this, static_cast<int>(Steps.Steps.size()), 0, Upper)
    , FMakespan(*this, Lower, Upper)
    , FOrder(*this, static_cast<int>(Pairs.Pairs.size()), 0, 1)
    , FPairs(&Pairs)
    , FGuide(&Guide)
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
    : Space(Other)
    , FPairs(Other.FPairs)
    , FGuide(Other.FGuide)
{
    FStart.update(*this, Other.FStart);
    FMakespan.update(*this, Other.FMakespan);
    FOrder.update(*this, Other.FOrder);
}

Gecode::Space* TShopSpace::copy()
{
    return new TShopSpace(*this);
}

void TShopSpace::constrain(const Gecode::Space& Best)
{
    Gecode::rel(*this, cost(), Gecode::IRT_LE, static_cast<const TShopSpace&>(Best).cost().val());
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
    return (*static_cast<const TShopSpace&>(Home).FGuide)[static_cast<size_t>(K)];
}
