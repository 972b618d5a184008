/*
 * Asks the caller's predicate about each family in array order and stops at the first yes, so
 * order is preference.
 */
#include "StandInFace.h"

#include <array>

std::string StandInFace(const std::function<bool(const std::string& Family)>& IsInstalled)
{
    static constexpr std::array<const char*, 4> StandIns
        = { "Liberation Sans", "DejaVu Sans", "Noto Sans", "FreeSans" };
    for (const char* Candidate : StandIns)
        if (IsInstalled(Candidate))
            return Candidate;
    return "Sans Serif";
}
