#include "TShopSpace.h"

#include <algorithm>
#include <vector>

TShopSpace::TShopSpace(const TShopSteps& Steps, const TMachinePairs& Pairs, TRestartPlans& Plans, int Lower, int Upper)
    : TPlannedSpace(Plans)
    , FStart(*this, static_cast<int>(Steps.Steps.size()), 0, Upper)
    , FMakespan(*this, Lower, Upper)
    , FOrder(*this, static_cast<int>(Pairs.Pairs.size()), 0, 1)
    , FSteps(&Steps)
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
    if (Plan().MachinesFromStart())
        PostMachines(FStart, Steps, IPL_DEF);
    // A machine does one thing at a time: each pair on it goes one way or the other.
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
    , FSteps(Other.FSteps)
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

// Reasoning about a machine's steps together (overload, detectable precedences, not first or last, edge finding)
// finds what the pairs alone miss, at many times a node's cost. Time-tabling adds nothing to edge finding in a
// proof, and costs.
void TShopSpace::BeginProof()
{
    PostMachines(FStart, *FSteps, Gecode::IPL_ADVANCED);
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
    if (Plan().Sideways())
        TurnAnArc(Near.Turns);
}

// A schedule as long as the best, but with one of Turns the other way round: its steps' pair goes in the order
// the guide does not give.
void TShopSpace::TurnAnArc(const std::vector<std::pair<int, int>>& Turns)
{
    std::vector<int> TurnOf(static_cast<size_t>(FStart.size()), -1);
    for (const auto& [A, B] : Turns)
        TurnOf[static_cast<size_t>(A)] = B;
    const std::vector<int>& Guide = Plan().Guide();
    Gecode::BoolVarArgs Second; // pairs whose order is 1 when turned
    Gecode::BoolVarArgs First; // and those whose order is 0
    for (size_t K = 0; K < FPairs->Pairs.size(); ++K) {
        const auto [A, B] = FPairs->Pairs[K];
        if (TurnOf[static_cast<size_t>(A)] == B || TurnOf[static_cast<size_t>(B)] == A)
            (Guide[K] == 0 ? Second : First) << FOrder[static_cast<int>(K)];
    }
    Gecode::clause(*this, Gecode::BOT_OR, Second, First, 1);
}

std::vector<int> TShopSpace::Starts() const
{
    std::vector<int> Values;
    for (int I = 0; I < FStart.size(); ++I)
        Values.push_back(FStart[I].val());
    return Values;
}

namespace {

// The accumulated failures of a pair's two steps, which every pair of the steps asks for when the brancher weighs
// the pairs: summing them over each step's propagators once per choice instead of once per pair halves the
// merit's share of a proof's time (from about a tenth). A choice weighs a space's undecided pairs in order, so one that
// goes on has the same space, a later pair and every pair between decided. (On several threads the engines share the
// counts, and another engine's failures may change them during a choice: the sums from its start serve as well.)
double StepsFailures(const Gecode::Space& Home, const Gecode::BoolVarArray& Orders, int K, const Gecode::IntVar& SA,
    int A, const Gecode::IntVar& SB, int B)
{
    struct TCache {
        const Gecode::Space* Home = nullptr;
        int LastPair = 0;
        unsigned Choice = 0;
        std::vector<unsigned> Stamp;
        std::vector<double> Failures;
    };
    thread_local TCache Cache;
    bool GoesOn = &Home == Cache.Home && K > Cache.LastPair;
    for (int J = Cache.LastPair + 1; GoesOn && J < K; ++J)
        GoesOn = Orders[J].assigned();
    if (!GoesOn) {
        Cache.Home = &Home;
        ++Cache.Choice;
    }
    Cache.LastPair = K;
    const auto Of = [](int Step, const Gecode::IntVar& Start) {
        const auto I = static_cast<size_t>(Step);
        if (I >= Cache.Stamp.size()) {
            Cache.Stamp.resize(I + 1, 0);
            Cache.Failures.resize(I + 1, 0);
        }
        if (Cache.Stamp[I] != Cache.Choice) {
            Cache.Stamp[I] = Cache.Choice;
            Cache.Failures[I] = Start.afc();
        }
        return Cache.Failures[I];
    };
    return Of(A, SA) + Of(B, SB);
}

} // namespace

// A pair is worth deciding when it and its two steps failed often, relative to how much their starts may still
// move. Once a complete restart sets out to prove, relative to the room its tighter order leaves instead: deciding
// such a pair either way soon shows whether anything shorter is left there.
double TShopSpace::PairMerit(const Gecode::Space& Home, Gecode::BoolVar X, int K)
{
    const auto& Space = static_cast<const TShopSpace&>(Home);
    const auto [A, B] = Space.FPairs->Pairs[static_cast<size_t>(K)];
    const Gecode::IntVar& SA = Space.FStart[A];
    const Gecode::IntVar& SB = Space.FStart[B];
    const double Failures = X.afc() + StepsFailures(Home, Space.FOrder, K, SA, A, SB, B);
    if (!Space.Plan().LastComplete() || !Space.Plan().Proving())
        return Failures / static_cast<double>(SA.size() + SB.size());
    const auto& Row = Space.FSteps->Steps;
    const int AFirst = SB.max() - SA.min() - Row[static_cast<size_t>(A)].Time;
    const int BFirst = SA.max() - SB.min() - Row[static_cast<size_t>(B)].Time;
    return Failures / static_cast<double>(std::max(1, std::min(AFirst, BFirst) + 1));
}

int TShopSpace::GuidedOrder(const Gecode::Space& Home, Gecode::BoolVar, int K)
{
    return static_cast<const TShopSpace&>(Home).Plan().Guide()[static_cast<size_t>(K)];
}
