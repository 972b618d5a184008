// The best-schedule search on small shops drawn from the bytes (up to four parts with steps, one to four
// machines, times 0 to 9, a machine met twice on a route allowed), against trying every order of every machine.
// A shop in the tables' ten parts is searched whole and must be proven at the optimum; the same steps in a shop of
// twelve parts take the search of larger shops, mostly in neighbourhoods, which may stop at its budget but never
// returns a schedule shorter than the optimum, a bound above it or a proof of anything else. Either runs on one
// thread or as a portfolio on two.

#include "BestSearch.h"
#include "TryEveryOrder.h"

#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        std::abort();
}

// Few enough steps on each machine that every order can be tried at once: at most four on a machine, and at
// most 2,000 orders of all the machines together.
constexpr int MostOnAMachine = 4;
constexpr long MostOrders = 2000;

TShopRoutes ShopFrom(const std::uint8_t* Data, std::size_t Size, int Parts)
{
    const int Machines = Size > 1 ? 1 + Data[1] % 4 : 1;
    TShopRoutes Routes(Parts, Machines);
    std::vector<int> Load(static_cast<size_t>(Machines), 0);
    long Orders = 1;
    for (std::size_t I = 2; I + 1 < Size; I += 2) {
        const int Part = Data[I] % 4;
        const int Machine = (Data[I] >> 2) % Machines;
        int& OnMachine = Load[static_cast<size_t>(Machine)];
        if (OnMachine == MostOnAMachine || Orders * (OnMachine + 1) > MostOrders)
            continue;
        Orders *= ++OnMachine;
        Routes[static_cast<size_t>(Part)].push_back({ Machine, Data[I + 1] % 10 });
    }
    return Routes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const bool Wide = Size > 0 && (Data[0] & 1);
    const TShopRoutes Routes = ShopFrom(Data, Size, Wide ? PartCount + 2 : PartCount);
    const int Steps = std::accumulate(Routes.begin(), Routes.end(), 0,
        [](int Sum, const auto& Route) { return Sum + static_cast<int>(Route.size()); });
    const int Optimum = ShortestByTryingEveryOrder(Routes);

    TBestOptions Options;
    Options.BudgetSeconds = Wide ? 0.05 : 10;
    // One restart engine, or a portfolio of two on two threads: neither may prove anything but the optimum.
    Options.Threads = Size > 0 && (Data[0] & 2) ? 2 : 1;
    const TBestResult R = FindBestSchedule(Routes, Options);
    if (Steps == 0) {
        Check(R.Outcome == TBestOutcome::NothingToSearch);
        return 0;
    }
    Check(CheckSchedule(Routes, R.Schedule).empty());
    Check(R.Schedule.Makespan() >= Optimum);
    Check(R.LowerBound <= std::max(Optimum, 1));
    Check(R.BatchTime == std::max(R.Schedule.Makespan(), 1));
    if (R.Proven)
        Check(R.Schedule.Makespan() == Optimum);
    // A shop within the tables is searched to the end: well within its budget on so few steps.
    if (!Wide)
        Check(R.Outcome == TBestOutcome::Proven);
    else
        Check(R.Outcome == (R.Proven ? TBestOutcome::Proven : TBestOutcome::BudgetSpent));
    return 0;
}
