#include "TNeighbourhoods.h"

#include "TSequence.h"

#include <algorithm>
#include <numeric>

namespace {

// A neighbourhood frees at least this many steps, and starts with about one step in ten, within these bounds:
// small ones are searched through quickly and are mostly exhausted, so they grow until the search has work to do.
constexpr double SmallestSize = 4;
constexpr double FirstSize = 10;
constexpr double LargestFirstSize = 40;
constexpr double Growth = 1.05;
// A neighbourhood the model rules out at once is cheap, and says more about where it lay than about its size; a
// long run of them still means that the best schedule is as good as its small neighbourhoods allow.
constexpr double BarrenGrowth = 1.01;

} // namespace

TNeighbourhoods::TNeighbourhoods(const TShopRoutes& Routes, const TShopSteps& Steps, unsigned Seed)
    : FRoutes(Routes)
    , FSteps(Steps)
    , FRandom(Seed)
    , FSize(std::clamp(static_cast<double>(Steps.Steps.size()) / 10, FirstSize, LargestFirstSize))
{ }

void TNeighbourhoods::Centre(const TSchedule& Best)
{
    FOrders = FSteps.OrdersOf(Best);
    FStarts = FSteps.StartsOf(Best);
    const std::vector<int>& Starts = FStarts;
    FByStart.resize(Starts.size());
    std::iota(FByStart.begin(), FByStart.end(), 0);
    std::stable_sort(FByStart.begin(), FByStart.end(),
        [&](int A, int B) { return Starts[static_cast<size_t>(A)] < Starts[static_cast<size_t>(B)]; });
    std::vector<size_t> Position(Starts.size());
    for (size_t K = 0; K < FByStart.size(); ++K)
        Position[static_cast<size_t>(FByStart[K])] = K;
    // The critical works of the machines' orders: those that cannot start later without delaying the batch.
    const TSequenceSchedule Evaluated = EvaluateSequence(FRoutes, SequenceOf(Best));
    FCritical.clear();
    FArcs.clear();
    if (!Evaluated.Refusal.empty())
        return;
    for (size_t M = 0; M < FOrders.size(); ++M)
        for (size_t K = 0; K < FOrders[M].size(); ++K)
            if (Evaluated.Critical(static_cast<int>(M), static_cast<int>(K))) {
                const int Step = FOrders[M][K];
                FCritical.push_back(Position[static_cast<size_t>(Step)]);
                if (K + 1 < FOrders[M].size() && Evaluated.Critical(static_cast<int>(M), static_cast<int>(K + 1))) {
                    const int Next = FOrders[M][K + 1];
                    if (Starts[static_cast<size_t>(Step)] + FSteps.Steps[static_cast<size_t>(Step)].Time
                        == Starts[static_cast<size_t>(Next)])
                        FArcs.emplace_back(Step, Next);
                }
            }
}

void TNeighbourhoods::Tell(TOutcome Outcome)
{
    const double Largest = static_cast<double>(FSteps.Steps.size());
    if (Outcome == TOutcome::Exhausted)
        FSize = std::min(FSize * Growth + 1, Largest);
    else if (Outcome == TOutcome::Barren)
        FSize = std::min(FSize * BarrenGrowth, Largest);
    else if (Outcome == TOutcome::GaveUp)
        FSize = std::max(FSize / Growth, SmallestSize);
}

TNeighbourhood TNeighbourhoods::Next(int End)
{
    TNeighbourhood Near;
    Near.Free.assign(FSteps.Steps.size(), false);
    if (FByStart.empty())
        return Near;
    // One time in two around a critical step, else a stretch anywhere or a few parts whole. What ends before a
    // stretch stays where it is.
    int Settled = 0;
    const int Kind = std::uniform_int_distribution<int>(0, 3)(FRandom);
    if (Kind <= 1 && !FCritical.empty())
        Settled
            = FreeAround(Near.Free, FCritical[std::uniform_int_distribution<size_t>(0, FCritical.size() - 1)(FRandom)]);
    else if (Kind == 2 || FCritical.empty())
        Settled = FreeAround(Near.Free, std::uniform_int_distribution<size_t>(0, FByStart.size() - 1)(FRandom));
    else
        FreeParts(Near.Free);
    Near.Whole = std::find(Near.Free.begin(), Near.Free.end(), false) == Near.Free.end();
    for (const auto& [A, B] : FArcs)
        if (Near.Free[static_cast<size_t>(A)] || Near.Free[static_cast<size_t>(B)])
            Near.Turns.emplace_back(A, B);
    Keep(Near);
    Bound(Near, End, Settled);
    return Near;
}

int TNeighbourhoods::FreeAround(std::vector<bool>& Free, size_t Position) const
{
    const size_t Size = std::min(static_cast<size_t>(FSize), FByStart.size());
    const size_t First = std::min(Position - std::min(Position, Size / 2), FByStart.size() - Size);
    for (size_t K = First; K < First + Size; ++K)
        Free[static_cast<size_t>(FByStart[K])] = true;
    return FStarts[static_cast<size_t>(FByStart[First])];
}

void TNeighbourhoods::FreeParts(std::vector<bool>& Free)
{
    const size_t Size = std::min(static_cast<size_t>(FSize), FByStart.size());
    size_t Freed = 0;
    std::uniform_int_distribution<int> Part(0, FSteps.Parts - 1);
    while (Freed < Size) {
        const int P = Part(FRandom);
        for (size_t I = 0; I < FSteps.Steps.size(); ++I)
            if (FSteps.Steps[I].Part == P && !Free[I]) {
                Free[I] = true;
                ++Freed;
            }
    }
}

void TNeighbourhoods::Keep(TNeighbourhood& Near) const
{
    for (const std::vector<int>& Order : FOrders) {
        int Previous = -1;
        for (const int Step : Order)
            if (!Near.Free[static_cast<size_t>(Step)]) {
                if (Previous >= 0)
                    Near.Kept.emplace_back(Previous, Step);
                Previous = Step;
            }
    }
}

void TNeighbourhoods::Bound(TNeighbourhood& Near, int End, int Settled) const
{
    const auto& Row = FSteps.Steps;
    const size_t N = Row.size();
    // The routes and the kept orders in an order that puts every step after all that must precede it.
    std::vector<std::vector<int>> After(N);
    std::vector<int> Before(N, 0);
    const auto Link = [&](int A, int B) {
        After[static_cast<size_t>(A)].push_back(B);
        ++Before[static_cast<size_t>(B)];
    };
    for (size_t I = 0; I + 1 < N; ++I)
        if (!FSteps.LastOfRoute(I))
            Link(static_cast<int>(I), static_cast<int>(I + 1));
    for (const auto& [A, B] : Near.Kept)
        Link(A, B);
    std::vector<int> Order;
    for (size_t I = 0; I < N; ++I)
        if (Before[I] == 0)
            Order.push_back(static_cast<int>(I));
    for (size_t K = 0; K < Order.size(); ++K)
        for (const int B : After[static_cast<size_t>(Order[K])])
            if (--Before[static_cast<size_t>(B)] == 0)
                Order.push_back(B);
    Near.Earliest.assign(N, 0);
    Near.Latest.assign(N, End);
    // Zero-time steps that wait on each other in a circle at one moment leave no such order; the model's own
    // bounds then do.
    if (Order.size() < N)
        return;
    for (const int A : Order) {
        const auto I = static_cast<size_t>(A);
        if (!Near.Free[I] && FStarts[I] + Row[I].Time <= Settled)
            Near.Earliest[I] = Near.Latest[I] = FStarts[I];
        for (const int B : After[I])
            Near.Earliest[static_cast<size_t>(B)]
                = std::max(Near.Earliest[static_cast<size_t>(B)], Near.Earliest[I] + Row[I].Time);
    }
    for (auto It = Order.rbegin(); It != Order.rend(); ++It) {
        const auto I = static_cast<size_t>(*It);
        Near.Latest[I] = std::min(Near.Latest[I], End - Row[I].Time);
        for (const int B : After[I])
            Near.Latest[I] = std::min(Near.Latest[I], Near.Latest[static_cast<size_t>(B)] - Row[I].Time);
    }
}
