#include "TShopSpace.h"

#include <algorithm>
#include <vector>

TShopSteps::TShopSteps(const TShopRoutes& Routes)
    : Parts(static_cast<int>(Routes.size()))
    , Machines(Routes.Machines)
{
    for (int P = 0; P < Parts; ++P)
        for (const TRouteStep& S : Routes[static_cast<size_t>(P)])
            Steps.push_back({ P, S.Machine, S.Time });
    for (size_t A = 0; A < Steps.size(); ++A)
        for (size_t B = A + 1; B < Steps.size(); ++B)
            if (Steps[A].Machine == Steps[B].Machine && Steps[A].Part != Steps[B].Part)
                Pairs.emplace_back(static_cast<int>(A), static_cast<int>(B));
}

std::vector<int> TShopSteps::OrdersOf(const std::vector<int>& Starts) const
{
    std::vector<int> Orders;
    for (const auto& [A, B] : Pairs)
        Orders.push_back(
            Starts[static_cast<size_t>(A)] + Steps[static_cast<size_t>(A)].Time <= Starts[static_cast<size_t>(B)] ? 0
                                                                                                                  : 1);
    return Orders;
}

TSchedule TShopSteps::ScheduleAt(const std::vector<int>& Starts) const
{
    TSchedule Schedule(Machines);
    for (size_t I = 0; I < Steps.size(); ++I)
        Schedule.Machines[static_cast<size_t>(Steps[I].Machine)].push_back(
            { Steps[I].Part, Starts[I], Starts[I] + Steps[I].Time });
    // A zero-time step that starts with another work goes first, so each work starts after the one before ends.
    for (auto& Work : Schedule.Machines)
        std::sort(Work.begin(), Work.end(), [](const TScheduledWork& X, const TScheduledWork& Y) {
            return std::pair(X.Start, X.Finish) < std::pair(Y.Start, Y.Finish);
        });
    return Schedule;
}

std::vector<int> TShopSteps::StartsOf(const TSchedule& Schedule) const
{
    // Each part's work on each machine, taken up in route order.
    std::vector<int> Starts(Steps.size(), 0);
    std::vector<std::vector<size_t>> Taken(
        static_cast<size_t>(Machines), std::vector<size_t>(static_cast<size_t>(Parts)));
    for (size_t I = 0; I < Steps.size(); ++I) {
        const auto M = static_cast<size_t>(Steps[I].Machine);
        const auto& Work = Schedule.Machines[M];
        size_t& Next = Taken[M][static_cast<size_t>(Steps[I].Part)];
        while (Next < Work.size() && Work[Next].Part != Steps[I].Part)
            ++Next;
        if (Next < Work.size())
            Starts[I] = Work[Next++].Start;
    }
    return Starts;
}

TShopSpace::TShopSpace(const TShopSteps& Steps, const std::vector<int>& Guide, int Lower, int Upper)
    : FStart(*this, static_cast<int>(Steps.Steps.size()), 0, Upper)
    , FMakespan(*this, Lower, Upper)
    , FOrder(*this, static_cast<int>(Steps.Pairs.size()), 0, 1)
    , FSteps(&Steps)
    , FGuide(&Guide)
{
    using namespace Gecode;
    const auto& Row = Steps.Steps;
    // Each step starts after the one before it on its route ends; the batch time ends after every route's last.
    for (size_t I = 0; I < Row.size(); ++I) {
        const bool Last = I + 1 == Row.size() || Row[I + 1].Part != Row[I].Part;
        IntVar Next = Last ? FMakespan : FStart[static_cast<int>(I + 1)];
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
    for (size_t K = 0; K < Steps.Pairs.size(); ++K) {
        const auto [A, B] = Steps.Pairs[K];
        order(*this, FStart[A], Row[static_cast<size_t>(A)].Time, FStart[B], Row[static_cast<size_t>(B)].Time,
            FOrder[static_cast<int>(K)]);
    }
    branch(*this, FOrder, BOOL_VAR_MERIT_MAX(&PairMerit), BOOL_VAL(&GuidedOrder));
    assign(*this, FStart, INT_VAR_MIN_MIN(), INT_ASSIGN_MIN());
    assign(*this, FMakespan, INT_ASSIGN_MIN());
}

TShopSpace::TShopSpace(TShopSpace& Other)
    : Space(Other)
    , FSteps(Other.FSteps)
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
    const auto [A, B] = Space.FSteps->Pairs[static_cast<size_t>(K)];
    const Gecode::IntVar& SA = Space.FStart[A];
    const Gecode::IntVar& SB = Space.FStart[B];
    return (X.afc() + SA.afc() + SB.afc()) / static_cast<double>(SA.size() + SB.size());
}

int TShopSpace::GuidedOrder(const Gecode::Space& Home, Gecode::BoolVar, int K)
{
    return (*static_cast<const TShopSpace&>(Home).FGuide)[static_cast<size_t>(K)];
}
