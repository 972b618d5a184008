#pragma once

// The faults a machine's order can have against its routes, in the words both the sequence's evaluation and the
// sequence file's reader tell them.

#include "TSchedule.h"

#include <string>
#include <string_view>
#include <vector>

namespace SequenceFaults {

// How often each part visits each machine along its route.
struct TVisits {
    // Machine by machine, part by part.
    std::vector<std::vector<int>> Count;
    int Parts = 0;

    explicit TVisits(const TShopRoutes& Routes)
        : Count(static_cast<size_t>(Routes.Machines), std::vector<int>(Routes.size()))
        , Parts(static_cast<int>(Routes.size()))
    {
        for (int P = 0; P < Parts; ++P)
            for (const TRouteStep& Step : Routes[P])
                if (Step.Machine >= 0 && Step.Machine < Routes.Machines)
                    ++Count[Step.Machine][P];
    }

    int Machines() const { return static_cast<int>(Count.size()); }
};

inline std::string Number(int Index)
{
    return std::to_string(Index + 1);
}

// The faults a machine's order can have against the routes, worded to follow "Строка 4: " or "Порядок работ: ".
inline std::string UnknownPart(std::string_view Written)
{
    return "нет детали " + std::string(Written);
}

inline std::string ExtraWork(int Machine, int Part, const TVisits& Visits)
{
    if (Visits.Count[Machine][Part] == 0)
        return "деталь " + Number(Part) + " не работает на станке " + Number(Machine);
    return "лишняя работа детали " + Number(Part) + " на станке " + Number(Machine);
}

inline std::string MissingWork(int Machine, int Part)
{
    return "на станке " + Number(Machine) + " не хватает работы детали " + Number(Part);
}

// A machine's visits so far, part by part.
using TSeen = std::vector<int>;

// The first part that visits Machine more often than Seen counts (none seen when Seen is empty), or -1.
inline int ShortPart(const TVisits& Visits, int Machine, const TSeen& Seen)
{
    for (int P = 0; P < Visits.Parts; ++P)
        if ((Seen.empty() ? 0 : Seen[P]) < Visits.Count[Machine][P])
            return P;
    return -1;
}

} // namespace SequenceFaults
