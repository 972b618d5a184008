/*
 * Checks which font family is chosen, with a predicate over a fixed set in place of the fonts of
 * the machine.
 */
#include "StandInFace.h"

#include <gtest/gtest.h>

#include <set>

TEST(StandInFace, TakesTheBestInstalledFaceAndAGenericOneWithoutAny)
{
    struct Case {
        std::set<std::string> Installed;
        std::string Face;
    };
    // A set has no order of preference, so the ranking is StandInFace's own: Liberation Sans
    // before DejaVu Sans, and that before FreeSans. Serif faces do not count.
    const Case Cases[] = {
        { { "DejaVu Sans", "Liberation Sans", "Noto Sans" }, "Liberation Sans" },
        { { "FreeSans", "DejaVu Sans" }, "DejaVu Sans" },
        { { "FreeSans" }, "FreeSans" },
        { { "Liberation Serif", "MS Sans Serif" }, "Sans Serif" },
        { {}, "Sans Serif" },
    };
    for (const Case& C : Cases)
        EXPECT_EQ(StandInFace([&](const std::string& Family) { return C.Installed.count(Family) > 0; }), C.Face);
}
