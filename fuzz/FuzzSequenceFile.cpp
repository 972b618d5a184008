// The sequence file's reader on arbitrary bytes, against three shops: FT06 in the tables' ten parts and ten
// machines, a small one whose parts meet a machine twice, take no time or have no step, and a generated one of
// twelve parts on eleven machines. The text is refused, naming its line in plain text, or read into a sequence
// that holds every machine's visits exactly; written out again it reads the same, and its schedule either keeps
// the routes or is refused as orders that wait in a circle.

#include "SequenceFile.h"
#include "ShownLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

TShopRoutes Ft06()
{
    const int Data[6][12] = { { 2, 1, 0, 3, 1, 6, 3, 7, 5, 3, 4, 6 }, { 1, 8, 2, 5, 4, 10, 5, 10, 0, 10, 3, 4 },
        { 2, 5, 3, 4, 5, 8, 0, 9, 1, 1, 4, 7 }, { 1, 5, 0, 5, 2, 5, 3, 3, 4, 8, 5, 9 },
        { 2, 9, 1, 3, 4, 5, 5, 4, 0, 3, 3, 1 }, { 1, 3, 3, 3, 5, 9, 0, 10, 4, 4, 2, 1 } };
    TShopRoutes Routes;
    for (int P = 0; P < 6; ++P)
        for (int K = 0; K < 6; ++K)
            Routes[static_cast<size_t>(P)].push_back({ Data[P][2 * K], Data[P][2 * K + 1] });
    return Routes;
}

// Part 1 meets machine 1 twice around a zero-time step on machine 2; part 2 has no step; part 3 one.
TShopRoutes Repeated()
{
    TShopRoutes Routes(3, 3);
    Routes[0] = { { 0, 3 }, { 1, 0 }, { 0, 3 } };
    Routes[2] = { { 0, 2 } };
    return Routes;
}

// Twelve parts on eleven machines, one more of each than the tables hold; part P has 1 + P % 11 steps, the K-th
// on machine (2P + K²) mod 11, so that some parts meet a machine twice, for (7P + 3K) mod 10, zero included.
TShopRoutes Generated()
{
    TShopRoutes Routes(12, 11);
    for (int P = 0; P < 12; ++P)
        for (int K = 0; K <= P % 11; ++K)
            Routes[static_cast<size_t>(P)].push_back({ (2 * P + K * K) % 11, (7 * P + 3 * K) % 10 });
    return Routes;
}

void CheckRead(const TShopRoutes& Routes, const std::string& Bytes)
{
    const TSequenceRead Read = ReadSequence(Routes, Bytes);
    if (!Read.Refusal.empty()) {
        Check(IsLineText(Read.Refusal, false));
        Check(Read.Refusal.starts_with("Строка ") || Read.Refusal.starts_with("Нет строки для станка "));
        Check(Read.Sequence == TSequence{});
        return;
    }
    // Every machine's order holds each part as often as its route visits the machine.
    Check(Read.Sequence.Machines.size() == static_cast<size_t>(Routes.Machines));
    for (size_t M = 0; M < Read.Sequence.Machines.size(); ++M)
        for (size_t P = 0; P < Routes.size(); ++P) {
            const auto& Order = Read.Sequence.Machines[M];
            long Visits = 0;
            for (const TRouteStep& Step : Routes[P])
                Visits += Step.Machine == static_cast<int>(M);
            Check(std::count(Order.begin(), Order.end(), static_cast<int>(P)) == Visits);
        }
    const TSequenceRead Again = ReadSequence(Routes, SequenceText(Read.Sequence));
    Check(Again.Refusal.empty() && Again.Sequence == Read.Sequence);
    const TSequenceSchedule Evaluated = EvaluateSequence(Routes, Read.Sequence);
    if (!Evaluated.Refusal.empty()) {
        Check(Evaluated.Refusal.starts_with("Станки ждут друг друга по кругу"));
        return;
    }
    Check(CheckSchedule(Routes, Evaluated.Schedule).empty());
    Check(Evaluated.BatchTime == std::max(Evaluated.Schedule.Makespan(), 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static const TShopRoutes Shops[] = { Ft06(), Repeated(), Generated() };
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
    for (const TShopRoutes& Routes : Shops)
        CheckRead(Routes, Bytes);
    return 0;
}
